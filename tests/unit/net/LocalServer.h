#pragma once
// A real HTTP or HTTPS server on the loopback interface, on a free port, for the tests of everything
// that fetches: routes are set before Start(); the server runs on its own thread until Stop().
// HTTPS uses a self-signed certificate for 127.0.0.1 made with openssl at test time.

#include <httplib.h>

#include <memory>
#include <string>
#include <thread>

namespace TestSupport {

// A self-signed certificate and key in a fresh temporary folder.
struct TestCertificate {
    std::string certFile;
    std::string keyFile;
    // False when openssl is missing or failed (the reason goes to stderr).
    static bool Make(TestCertificate& out);
};

class LocalServer {
public:
    LocalServer();
    explicit LocalServer(const TestCertificate& certificate);
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    httplib::Server& Routes() { return *server; }
    // Binds a free port on 127.0.0.1 and serves; false when that failed.
    bool Start();
    void Stop();
    int Port() const { return port; }
    std::string Url(const std::string& path) const;

    // A port on 127.0.0.1 that nothing listens on (bound, then released).
    static int UnusedPort();

private:
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = 0;
    bool https = false;
};

}  // namespace TestSupport
