// The start scene fetches the ad configuration and loads build index 1, or stays with a message and
// a Retry button; Retry after the server came up reaches the menu.

#include <thread>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/services/idsholder.h"
#include "game/services/load_ids.h"
#include "tests/scene/services/ServicesFixture.h"
#include "tests/unit/net/LocalServer.h"

using Engine::SceneManager;
using Engine::SceneObject;

namespace {

// Each test points the scene's load_ids at an address, runs frames until the menu or the error
// panel appears, and then reads the scene name, the static idsholder values and the log.
class StartScene : public TestSupport::ServicesFixture {
protected:
    // Registers one route per kind of reply before the server starts. An ASSERT that fails in here
    // returns from Serve only, not from the test that called it.
    void Serve() {
        auto& routes = server.Routes();
        routes.Get("/full", [](const httplib::Request&, httplib::Response& res) {
            std::string body = "{";
            // The body holds just the opening brace before the first key, so its size is 1 and no
            // comma is written; each later key finds a longer body and puts a comma first.
            for (const char* key : KEYS)
                body += std::string(body.size() > 1 ? "," : "") + "\"" + key + "\":\"id-" + key + "\"";
            res.set_content(body + "}", "application/json");
        });
        // Two of the fourteen keys: the others must end up empty, not block the start.
        routes.Get("/partial", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"inter_admob": "only-inter", "sdk_key": "only-key"})", "application/json");
        });
        // The same error status as /missing-page but with readable JSON, so the pair shows that
        // the body decides the outcome, not the status.
        routes.Get("/missing-json", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content(R"({"inter_admob": "from-a-404"})", "application/json");
        });
        routes.Get("/missing-page", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("<html>Not Found</html>", "text/html");
        });
        // The object is cut off after a comma, so parsing has to fail although the first pair is
        // complete.
        routes.Get("/malformed", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"inter_admob": "x",)", "application/json");
        });
        // Well-formed JSON with a known key; what sets it apart from /partial is the value of
        // 200000 characters.
        routes.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"inter_admob\":\"" + std::string(200000, 'x') + "\"}", "application/json");
        });
        ASSERT_TRUE(server.Start());
    }

    // Loads the start scene with another address (set before its first frame) and runs until the
    // fetch ended.
    void StartWith(const std::string& url) {
        ASSERT_TRUE(session->Load("Start"));
        auto* loader = SceneObject::Find("Start")->GetComponent<load_ids>();
        ASSERT_NE(loader, nullptr);
        loader->url = url;
        // At most 600 frames, 10 seconds of game time at 1/60 each. The result is dropped because
        // the callers check which of the two ends was reached.
        FramesUntil([] { return SceneManager::ActiveSceneName() == "MainMenu" || ErrorShown(); }, 600);
    }
    static bool ErrorShown() { return SceneObject::Find("ErrorPanel") != nullptr; }
    // Empty when there is no panel, so that it can be streamed into a failure message in either
    // outcome.
    static std::string Message() {
        SceneObject* message = SceneObject::Find("/Canvas/ErrorPanel/Message");
        return message != nullptr ? message->GetComponent<Engine::Text>()->text : "";
    }

    static constexpr const char* KEYS[] = {"banner_admob",    "inter_admob",    "reword_admob",    "sdk_key",
                                           "banner_applovin", "inter_applovin", "reword_applovin", "game_id",
                                           "banner_zephyr",   "inter_zephyr",   "reword_zephyr",   "banner_fan",
                                           "inter_fan",       "reword_fan"};
    // A member of the derived class, so it is destroyed before the session and the data folder of
    // the base.
    TestSupport::LocalServer server;
};

// The scene keeps its own address here and no server runs; a single frame must be enough to fetch
// and change the scene.
TEST_F(StartScene, TheShippedConfigurationStartsTheGameOffline) {
    Engine::LogCapture log;
    ASSERT_TRUE(session->Load("Start"));
    session->Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenu");
    EXPECT_EQ(*idsholder::inter_admob, "house-interstitial");
    EXPECT_TRUE(log.Contains("<color=green>[LoadIds] Ad units loaded successfully from server.</color>"));
}

TEST_F(StartScene, RepliesThatReachTheMenu) {
    Serve();
    struct Case {
        const char* path;
        const char* inter;  // idsholder.inter_admob afterwards
        const char* key;    // idsholder.sdk_key afterwards
    };
    const Case cases[] = {
        {"/full", "id-inter_admob", "id-sdk_key"},
        {"/partial", "only-inter", "only-key"},
        {"/missing-json", "from-a-404", ""},  // an error status is still a reply
    };
    for (const Case& c : cases) {
        // The holder is static, and the third case expects an empty sdk_key after the second one
        // filled it with "only-key": no value may survive into the next case.
        Restart();
        StartWith(server.Url(c.path));
        EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenu") << c.path << ": " << Message();
        EXPECT_EQ(*idsholder::inter_admob, c.inter) << c.path;
        EXPECT_EQ(*idsholder::sdk_key, c.key) << c.path;
        // Of these replies only /full carries banner_fan. The path is made a std::string so that
        // the text is compared, not the pointers.
        EXPECT_EQ(*idsholder::banner_fan, std::string(c.path) == "/full" ? "id-banner_fan" : "") << c.path;
    }
}

TEST_F(StartScene, NetworkErrorsAndBadRepliesStayWithAMessageAndRetry) {
    Serve();
    const std::string unreachable = "http://127.0.0.1:" + std::to_string(TestSupport::LocalServer::UnusedPort()) + "/";
    // Four http addresses, then two paths without a scheme: a file that does not exist and one
    // that climbs out of its folder.
    const std::string cases[] = {unreachable,         server.Url("/missing-page"), server.Url("/malformed"),
                                 server.Url("/huge"), "config/NoSuchFile.json",    "../outside.json"};
    for (const std::string& url : cases) {
        Restart();
        // Made anew for each address, before the load, so that an error logged for an earlier one
        // cannot satisfy the checks.
        Engine::LogCapture log;
        StartWith(url);
        EXPECT_EQ(SceneManager::ActiveSceneName(), "Start") << url;
        EXPECT_TRUE(ErrorShown()) << url;
        EXPECT_TRUE(log.Contains("[LoadIds] Error: ")) << url;
        EXPECT_TRUE(log.Contains(url)) << url << ": the logged error does not name the address";
        EXPECT_NE(Message().find("Could not reach the game server."), std::string::npos) << url;
        EXPECT_NE(SceneObject::Find("/Canvas/ErrorPanel/Retry"), nullptr) << url;
        EXPECT_EQ(*idsholder::inter_admob, "") << url << ": a failed fetch filled the holder";
    }
}

TEST_F(StartScene, RetryAfterTheServerComesUpReachesTheMenu) {
    // The port is chosen first and left without a listener, so the first fetch fails and a server
    // can be bound to the same address later.
    const int port = TestSupport::LocalServer::UnusedPort();
    StartWith("http://127.0.0.1:" + std::to_string(port) + "/full");
    ASSERT_TRUE(ErrorShown());
    session->Frames(30);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Start") << "the start scene is left only after a fetch";

    // The server comes up on that port.
    httplib::Server late;
    // One request per connection, so that no idle kept-alive connection holds up the stop at the
    // end.
    late.set_keep_alive_max_count(1);
    late.Get("/full", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"inter_admob": "late"})", "application/json");
    });
    // Bound on the test's thread, so a port that cannot be had fails here, before a thread exists.
    ASSERT_TRUE(late.bind_to_port("127.0.0.1", port));
    // listen_after_bind blocks until stop, hence the thread. The loop below waits until the server
    // runs, so that Retry does not come too early.
    std::thread serving([&] { late.listen_after_bind(); });
    while (!late.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    ASSERT_TRUE(session->Click("Retry"));
    // Waits for the menu alone: the panel of the first failure could still be up and would end a
    // wait like the one in StartWith at once.
    FramesUntil([] { return SceneManager::ActiveSceneName() == "MainMenu"; }, 600);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenu");
    EXPECT_EQ(*idsholder::inter_admob, "late");
    // The thread uses the local server by reference, so it has to be stopped and joined before
    // that goes out of scope.
    late.stop();
    serving.join();
}

}  // namespace
