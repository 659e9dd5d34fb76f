#pragma once
// GET requests over http, https (certificates verified) and file:, capped in time and size. Requests
// run inside libcurl's multi interface, which never blocks: Poll() (at most once a frame) moves every
// transfer on, and a request reads as done on the main thread once its transfer has ended. Dropping
// the last handle of a request cancels it, so nothing is ever delivered to an asker that is gone.

#include <cstddef>
#include <memory>
#include <string>

namespace Engine {

struct HttpLimits {
    static constexpr long DEFAULT_TIMEOUT_MS = 10000;
    static constexpr std::size_t DEFAULT_MAX_BYTES = 64 * 1024;

    long timeoutMs = DEFAULT_TIMEOUT_MS;       // the whole transfer, connection included
    std::size_t maxBytes = DEFAULT_MAX_BYTES;  // body bytes accepted before the transfer is refused
};

struct HttpResult {
    bool networkError = false;  // no reply: bad address, refused, timed out, too large, bad certificate
    std::string error;          // why, when networkError
    long status = 0;            // the HTTP status (0 for file:)
    std::string body;
};

class HttpRequest {
public:
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    bool IsDone() const { return done; }
    const HttpResult& Result() const { return result; }
    const std::string& Url() const { return url; }

private:
    friend class HttpClient;
    friend struct HttpTransfer;
    HttpRequest() = default;

    std::string url;
    HttpLimits limits;
    HttpResult result;
    bool done = false;
    bool tooLarge = false;
    void* easy = nullptr;  // the transfer while it runs
    bool ended = false;    // browser: the transfer has ended; the next Poll delivers it
    char errorBuffer[256] = {};
};

using HttpRequestRef = std::shared_ptr<HttpRequest>;

class HttpClient {
public:
    // Starts a GET; the request is done at once (with a network error) when it cannot be started.
    static HttpRequestRef Get(const std::string& url, const HttpLimits& limits = {});
    // Moves every transfer on without blocking and marks the finished ones done.
    static void Poll();
    // The same, at most once per frame of the frame loop (every waiting asker may call it).
    static void PollOncePerFrame();
    // Transfers still running.
    static int Running();
    // Certificates of https servers are checked against this bundle instead of the system's ("" for
    // the system's); tests trust their own authority this way.
    static void SetCaFile(const std::string& path);
};

}  // namespace Engine
