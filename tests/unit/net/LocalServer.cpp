/*
 * Runs an httplib server on a background thread, on a loopback port the system picks, with plain
 * HTTP or with a certificate made by the openssl tool. Starting binds the port before the thread
 * begins to listen, so addresses can be built as soon as it returns. Stopping ends the listening
 * and joins the thread, and destruction does the same.
 */
#include "tests/unit/net/LocalServer.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace TestSupport {

bool TestCertificate::Make(TestCertificate& out) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "rollfire-cert-XXXXXX").string();
    // mkdtemp writes the real folder name over the X's in place, so `pattern` names the new folder
    // from here on.
    if (mkdtemp(pattern.data()) == nullptr) return false;
    out.certFile = pattern + "/cert.pem";
    out.keyFile = pattern + "/key.pem";
    const std::string command =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
        "-addext subjectAltName=IP:127.0.0.1 -keyout " +
        out.keyFile + " -out " + out.certFile + " 2>/dev/null";
    if (std::system(command.c_str()) != 0 || !fs::exists(out.certFile)) {
        std::cerr << "openssl could not make a test certificate: " << command << "\n";
        return false;
    }
    return true;
}

LocalServer::LocalServer() : server(std::make_unique<httplib::Server>()) {}

LocalServer::LocalServer(const TestCertificate& certificate)
    : server(std::make_unique<httplib::SSLServer>(certificate.certFile.c_str(), certificate.keyFile.c_str())),
      https(true) {}

LocalServer::~LocalServer() { Stop(); }

bool LocalServer::Start() {
    // For HTTPS this is where a certificate or key that could not be loaded shows up.
    if (!server->is_valid()) return false;
    server->set_keep_alive_max_count(1);  // one request a connection, so that Stop() need not wait
    port = server->bind_to_any_port("127.0.0.1");
    if (port <= 0) return false;
    thread = std::thread([this] { server->listen_after_bind(); });
    // stop() only ends a server that runs: wait for it, so that a quick Stop() cannot be lost.
    for (int waited = 0; waited < 5000 && !server->is_running(); ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return server->is_running();
}

void LocalServer::Stop() {
    // Nothing to join before a start or after an earlier stop, so the destructor may follow an
    // explicit Stop().
    if (!thread.joinable()) return;
    server->stop();
    thread.join();
}

std::string LocalServer::Url(const std::string& path) const {
    return std::string(https ? "https" : "http") + "://127.0.0.1:" + std::to_string(port) + path;
}

int LocalServer::UnusedPort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose; getsockname then reads the choice back, and `port` stays 0 if
    // either call fails.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(probe);  // never listened on: connections to it are refused
    return port;
}

}  // namespace TestSupport
