// The HTTP client against a real local server: replies, statuses, caps on time and size, refused
// connections, file: addresses, https with a trusted and an untrusted certificate, cancelling.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "engine/net/HttpClient.h"
#include "tests/unit/net/LocalServer.h"

using Engine::HttpClient;
using Engine::HttpLimits;
using Engine::HttpRequestRef;
using Engine::HttpResult;

namespace {

// Polls until the request is done; a hang fails the test instead of the run.
bool Finish(const HttpRequestRef& request, double seconds = 20.0) {
    // A steady clock, so that a change of the system time cannot stretch or cut the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!request->IsDone() && std::chrono::steady_clock::now() < deadline) {
        HttpClient::Poll();
        // Two milliseconds between polls keep the wait from spinning; the default 20 s allow at
        // most about 10000 rounds.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Asked once more, since the loop ends either way: a request that finished in the last poll
    // counts even when the deadline has passed.
    return request->IsDone();
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& routes = server.Routes();
        routes.Get("/text",
                   [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        routes.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("<html>not here</html>", "text/html");
        });
        routes.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // The sleep blocks only the server's handler, while the test goes on polling. 1500 ms
            // lies above both the 300 ms limit of the caps test and the 1 s wait of the
            // side-by-side test; shortening it below either would empty those tests of meaning.
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("late", "text/plain");
        });
        routes.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(HUGE_BYTES, 'x'), "text/plain");
        });
        // No length announced: the cap must hold while the bytes arrive.
        routes.Get("/huge-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                // httplib calls this again and again with the bytes sent so far: 1048576 / 16384
                // gives 64 blocks, and the call after them, at offset 1048576, ends the reply.
                if (offset >= HUGE_BYTES) {
                    sink.done();
                    return true;
                }
                const std::string block(16 * 1024, 'y');
                // The write fails once the client has hung up, and passing that false on ends the
                // transfer early.
                return sink.write(block.data(), block.size());
            });
        });
        routes.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/text"); });
        // A fatal failure here makes gtest skip the test body, so no test talks to a server that
        // did not start.
        ASSERT_TRUE(server.Start());
    }

    // Static and constexpr, so that the route lambdas can use it without capturing anything. At
    // 1048576 bytes it is 16 times the 65536 named in the expected errors.
    static constexpr std::size_t HUGE_BYTES = 1024 * 1024;
    TestSupport::LocalServer server;
};

TEST_F(HttpClientTest, RepliesStatusesAndCaps) {
    struct Case {
        const char* path;
        long timeoutMs;
        bool networkError;
        long status;
        const char* body;   // the whole body on success
        const char* error;  // a part of the error text on failure
    };
    const Case cases[] = {
        {"/text", 10000, false, 200, "hello", ""},
        {"/redirect", 10000, false, 200, "hello", ""},
        {"/missing", 10000, false, 404, "<html>not here</html>", ""},  // a status is a reply, not a network error
        {"/slow", 300, true, 0, "", "timed out"},                      // the reply would come after 1.5 s
        {"/huge", 10000, true, 0, "", "larger than 65536 bytes"},
        {"/huge-chunked", 10000, true, 0, "", "larger than 65536 bytes"},
    };
    for (const Case& c : cases) {
        // Only the time limit is set, so both huge replies rest on the size cap that HttpLimits
        // starts with.
        HttpLimits limits;
        limits.timeoutMs = c.timeoutMs;
        HttpRequestRef request = HttpClient::Get(server.Url(c.path), limits);
        ASSERT_TRUE(Finish(request)) << c.path;
        const HttpResult& result = request->Result();
        EXPECT_EQ(result.networkError, c.networkError) << c.path << ": " << result.error;
        // A failed row checks the error text and the empty body; its status of 0 is not compared.
        if (c.networkError) {
            EXPECT_NE(result.error.find(c.error), std::string::npos) << c.path << ": " << result.error;
            EXPECT_TRUE(result.body.empty()) << c.path << ": no part of a failed reply is handed on";
        } else {
            EXPECT_EQ(result.status, c.status) << c.path;
            EXPECT_EQ(result.body, c.body) << c.path;
        }
    }
}

TEST_F(HttpClientTest, AnUnreachablePortIsANetworkError) {
    HttpRequestRef request =
        HttpClient::Get("http://127.0.0.1:" + std::to_string(TestSupport::LocalServer::UnusedPort()) + "/");
    ASSERT_TRUE(Finish(request));
    EXPECT_TRUE(request->Result().networkError);
    EXPECT_FALSE(request->Result().error.empty());
}

TEST_F(HttpClientTest, RequestsRunSideBySideAndDroppingOneCancelsIt) {
    HttpRequestRef slow = HttpClient::Get(server.Url("/slow"));
    HttpRequestRef fast = HttpClient::Get(server.Url("/text"));
    // The limit of 1 s is shorter than the 1.5 s of the slow reply: were the requests served one
    // after the other, this one could not finish in time.
    ASSERT_TRUE(Finish(fast, 1.0)) << "a slow request holds up another";
    EXPECT_FALSE(slow->IsDone());
    // The finished request no longer counts, although `fast` still holds it.
    EXPECT_EQ(HttpClient::Running(), 1);
    // This was the test's only reference; the poll that follows gives the client its chance to
    // clear the transfer away.
    slow.reset();
    HttpClient::Poll();
    EXPECT_EQ(HttpClient::Running(), 0) << "the dropped request's transfer still runs";
}

TEST(HttpClientFile, FileAddressesAndTheirErrors) {
    const std::string path = ::testing::TempDir() + "rollfire-net-file.txt";
    // The unnamed stream is closed at the end of the statement, so the text is in the file before
    // the request reads it.
    std::ofstream(path) << "from a file";
    HttpRequestRef found = HttpClient::Get("file://" + path);
    ASSERT_TRUE(Finish(found));
    EXPECT_FALSE(found->Result().networkError) << found->Result().error;
    EXPECT_EQ(found->Result().body, "from a file");

    HttpRequestRef missing = HttpClient::Get("file://" + path + ".missing");
    ASSERT_TRUE(Finish(missing));
    EXPECT_TRUE(missing->Result().networkError);

    HttpRequestRef otherScheme = HttpClient::Get("ftp://127.0.0.1/x");
    ASSERT_TRUE(Finish(otherScheme));
    EXPECT_TRUE(otherScheme->Result().networkError) << "only http, https and file are spoken";
    std::remove(path.c_str());
}

TEST(HttpClientHttps, CertificatesAreVerifiedAgainstTheTrustedAuthority) {
    TestSupport::TestCertificate served, other;
    ASSERT_TRUE(TestSupport::TestCertificate::Make(served));
    ASSERT_TRUE(TestSupport::TestCertificate::Make(other));
    TestSupport::LocalServer server(served);
    server.Routes().Get(
        "/secret", [](const httplib::Request&, httplib::Response& res) { res.set_content("sealed", "text/plain"); });
    ASSERT_TRUE(server.Start());

    // A self-signed certificate is its own authority, so the served file itself can act as the CA
    // file.
    HttpClient::SetCaFile(served.certFile);
    HttpRequestRef trusted = HttpClient::Get(server.Url("/secret"));
    ASSERT_TRUE(Finish(trusted));
    EXPECT_FALSE(trusted->Result().networkError) << trusted->Result().error;
    EXPECT_EQ(trusted->Result().body, "sealed");

    // Server, route and address stay the same; the trusted authority is all that changes between
    // the two requests.
    HttpClient::SetCaFile(other.certFile);
    HttpRequestRef untrusted = HttpClient::Get(server.Url("/secret"));
    ASSERT_TRUE(Finish(untrusted));
    EXPECT_TRUE(untrusted->Result().networkError) << "a certificate nobody vouches for was accepted";
    EXPECT_TRUE(untrusted->Result().body.empty());
    // The CA file is set through a static call and outlasts this test, so other.certFile must not
    // stay in force for the next one.
    HttpClient::SetCaFile("");
}

}  // namespace
