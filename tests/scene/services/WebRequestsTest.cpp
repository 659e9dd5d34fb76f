// Web requests in the running game: text and textures, an HTTP error status as an error, requests
// that outlive a scene load, callbacks of a component that is gone, a callback that fails.

#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/services/WebRequests.h"
#include "tests/scene/services/ServicesFixture.h"
#include "tests/unit/net/LocalServer.h"

using Quillfen::Utils::WebRequests;

namespace {

// Counts instead of flags, so that a request answered twice shows up as 2. The callbacks write
// into it by reference, so it must outlive its request.
struct Outcome {
    int errors = 0;
    int successes = 0;
    std::string text;
    Engine::TextureRef texture;
    bool Answered() const { return errors + successes > 0; }
};

// Each test sends requests to a local server and collects the answers in an Outcome while frames
// run; the server answers on threads of its own, so waiting takes real time.
class WebRequestsTest : public TestSupport::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // Read as raw bytes, since text mode may translate line ends on some platforms and spoil
        // the image.
        std::ifstream png(Engine::Resources::FullPath("Textures/Tracer.png"), std::ios::binary);
        std::stringstream bytes;
        bytes << png.rdbuf();
        pngBytes = bytes.str();
        ASSERT_FALSE(pngBytes.empty()) << "the built content holds Textures/Tracer.png";
        auto& routes = server.Routes();
        routes.Get("/text",
                   [](const httplib::Request&, httplib::Response& res) { res.set_content("some text", "text/plain"); });
        routes.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content(R"({"looks": "like json"})", "application/json");
        });
        // Reads pngBytes on a server thread, so the bytes are filled in before the server starts
        // and not changed afterwards.
        routes.Get("/image.png",
                   [this](const httplib::Request&, httplib::Response& res) { res.set_content(pngBytes, "image/png"); });
        // The 300 ms leave a test time to load another scene or destroy the asker while the
        // request is still open.
        routes.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            res.set_content("after a while", "text/plain");
        });
        // 1 << 20 is 1048576 characters, enough to run into the size limit that
        // TextRepliesAndErrors expects.
        routes.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(1 << 20, 'x'), "text/plain");
        });
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(session->Load("MainMenu"));
    }

    // Both callbacks store into the same text, so the counts tell whether it is a reply or an
    // error. Without an asker the request is tied to no component.
    void GetText(const std::string& path, Outcome& out, Engine::Component* asker = nullptr) {
        WebRequests::Get(
            server.Url(path), [&out](const std::string& error) { ++out.errors, out.text = error; },
            [&out](const std::string& text) { ++out.successes, out.text = text; }, asker);
    }
    // Frames in real time, so that a local reply has time to arrive.
    bool WaitReal(const Outcome& out, int limit = 600) {
        // Each pass runs one frame and sleeps 5 ms, so 600 passes give a reply at least 3 seconds.
        // An answer that is already there costs no frame.
        for (int i = 0; i < limit && !out.Answered(); ++i) {
            session->Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return out.Answered();
    }

    std::string pngBytes;
    TestSupport::LocalServer server;
};

TEST_F(WebRequestsTest, TextRepliesAndErrors) {
    struct Case {
        const char* path;
        bool success;
        const char* text;  // the reply, or a part of the error
    };
    const Case cases[] = {
        {"/text", true, "some text"},
        {"/missing", false, "HTTP error 404"},  // a status of 400 or more is an error here
        {"/huge", false, "larger than"},
    };
    for (const Case& c : cases) {
        Outcome out;
        GetText(c.path, out);
        // No frame has run since the request was made, so an answer at this point could only have
        // come from inside Get.
        EXPECT_FALSE(out.Answered()) << c.path << ": answered inside the call";
        ASSERT_TRUE(WaitReal(out)) << c.path;
        // A few frames more, in which a second answer to the same request would be counted.
        session->Frames(3);
        EXPECT_EQ(out.successes + out.errors, 1) << c.path << ": one answer per request";
        EXPECT_EQ(out.successes, c.success ? 1 : 0) << c.path << ": " << out.text;
        EXPECT_NE(out.text.find(c.text), std::string::npos) << c.path << ": " << out.text;
    }
    // Nothing listens on this port: the failure comes from the connection itself, not from a
    // reply.
    Outcome refused;
    WebRequests::Get(
        "http://127.0.0.1:" + std::to_string(TestSupport::LocalServer::UnusedPort()) + "/",
        [&](const std::string& e) { ++refused.errors, refused.text = e; },
        [&](const std::string&) { ++refused.successes; });
    ASSERT_TRUE(WaitReal(refused));
    EXPECT_EQ(refused.errors, 1);
}

TEST_F(WebRequestsTest, GetTextureDecodesAPngAndRefusesOtherReplies) {
    // Both requests are open at once and may be answered in either order; if the second is done
    // during the first wait, its own wait returns immediately.
    Outcome image, notImage;
    WebRequests::GetTexture(
        server.Url("/image.png"), [&](const std::string& e) { ++image.errors, image.text = e; },
        [&](const Engine::TextureRef& t) { ++image.successes, image.texture = t; });
    WebRequests::GetTexture(
        server.Url("/text"), [&](const std::string& e) { ++notImage.errors, notImage.text = e; },
        [&](const Engine::TextureRef& t) { ++notImage.successes, notImage.texture = t; });
    ASSERT_TRUE(WaitReal(image));
    ASSERT_TRUE(WaitReal(notImage));
    ASSERT_EQ(image.successes, 1) << image.text;
    // The server sent the bytes of this very file, so loading it directly gives the size and the
    // pixel to compare with.
    Engine::TextureRef expected = Engine::Texture::LoadPng("Textures/Tracer.png");
    ASSERT_TRUE(expected);
    EXPECT_EQ(image.texture->Width(), expected->Width());
    EXPECT_EQ(image.texture->Height(), expected->Height());
    EXPECT_EQ(image.texture->GetPixel(3, 3).r, expected->GetPixel(3, 3).r);
    EXPECT_EQ(notImage.errors, 1);
    EXPECT_NE(notImage.text.find("not a PNG image"), std::string::npos) << notImage.text;
}

TEST_F(WebRequestsTest, ARequestInFlightIsAnsweredAfterASceneLoad) {
    Outcome out;
    GetText("/slow", out);
    // Lets the request get under way; its reply is held back for 300 ms, so the scene changes
    // before it arrives.
    session->Frames(1);
    Engine::SceneManager::LoadScene("AdsDemo");
    session->Frames(2);
    ASSERT_EQ(Engine::SceneManager::ActiveSceneName(), "AdsDemo");
    EXPECT_NE(Engine::SceneObject::Find("WebRequests"), nullptr) << "the host went with the scene";
    ASSERT_TRUE(WaitReal(out));
    EXPECT_EQ(out.successes, 1) << out.text;
    EXPECT_EQ(out.text, "after a while");
}

TEST_F(WebRequestsTest, AnswersForAComponentThatIsGoneAreDropped) {
    Engine::SceneObject* asker = Engine::SceneObject::Create("Asker");
    // Serves only as a component to pass as the asker; the requests do not depend on this object
    // otherwise.
    auto* component = asker->AddComponent<WebRequests::WebRequestsHost>();
    Outcome dropped, kept;
    // Two requests for the same slow reply, one tied to the asker and one not. The answer to the
    // second shows that the first had time to come back too.
    GetText("/slow", dropped, component);
    GetText("/slow", kept);
    Engine::World::Current()->Destroy(asker);
    ASSERT_TRUE(WaitReal(kept));
    // The replies need not arrive in the order of the requests, so the dropped one gets ten more
    // frames.
    session->Frames(10);
    EXPECT_FALSE(dropped.Answered()) << "a callback reached a component that is gone";
}

TEST_F(WebRequestsTest, ACallbackThatFailsIsLoggedAndTheNextRequestsWork) {
    Engine::LogCapture log;
    bool thrown = false;
    WebRequests::Get(
        server.Url("/text"), [](const std::string&) {},
        [&](const std::string&) {
            // Set before the throw, as nothing after it runs. The exception must be caught before
            // it leaves Frames, or it would end the test.
            thrown = true;
            throw std::runtime_error("the caller's fault");
        });
    for (int i = 0; i < 600 && !thrown; ++i) {
        session->Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(thrown);
    EXPECT_TRUE(log.Contains("[WebRequests] a callback failed: the caller's fault"));
    // The failed callback must not leave the requests stuck: a further one is sent and answered as
    // usual.
    Outcome next;
    GetText("/text", next);
    ASSERT_TRUE(WaitReal(next));
    EXPECT_EQ(next.successes, 1);
}

}  // namespace
