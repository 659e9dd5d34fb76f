// The desktop transport: libcurl. The browser build has HttpClientWeb.cpp.
#if !defined(__EMSCRIPTEN__)
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include "engine/core/Time.h"

namespace Engine {
namespace {

static_assert(CURL_ERROR_SIZE <= 256, "the request's error buffer must hold libcurl's messages");

// One multi handle for the process, made on first use and kept to the end: requests held by other
// statics may still be released after this file's statics would be gone.
struct Multi {
    Multi() {
        // Runs before any other libcurl call here, since Get and Poll both reach libcurl through
        // TheMulti(). If curl_multi_init fails, handle stays null and both check for that.
        curl_global_init(CURL_GLOBAL_DEFAULT);
        handle = curl_multi_init();
    }
    CURLM* handle = nullptr;
    std::string caFile;
    long lastPolledFrame = -1;
    int running = 0;
};

Multi& TheMulti() {
    static Multi* multi = new Multi();
    return *multi;
}

}  // namespace

// What libcurl calls back into, on the main thread inside Poll().
struct HttpTransfer {
    // The size cap is checked as bytes arrive, so a huge reply never fills memory.
    static std::size_t Body(char* data, std::size_t size, std::size_t count, void* user) {
        auto* request = static_cast<HttpRequest*>(user);
        const std::size_t bytes = size * count;
        // A body of exactly maxBytes still passes. With a cap of 65536 and 65000 bytes held, a
        // chunk of 600 would make 65600 and is refused whole.
        if (request->result.body.size() + bytes > request->limits.maxBytes) {
            request->tooLarge = true;
            return 0;  // anything but `bytes` ends the transfer
        }
        request->result.body.append(data, bytes);
        return bytes;
    }

    static void Finish(HttpRequest& request, CURLcode code) {
        HttpResult& result = request.result;
        // Tested before the general case because a refusal in Body reaches here as libcurl's write
        // error, whose message would hide the real cause. CURLE_FILESIZE_EXCEEDED is the same cap,
        // hit through the size the server announced.
        if (request.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            result.networkError = true;
            result.error = "reply larger than " + std::to_string(request.limits.maxBytes) + " bytes";
        } else if (code != CURLE_OK) {
            result.networkError = true;
            // libcurl does not fill the buffer for every failure, so an empty one falls back to
            // the generic text for the code.
            result.error = request.errorBuffer[0] != '\0' ? request.errorBuffer : curl_easy_strerror(code);
        }
        // Part of a body may have arrived before the failure; the asker gets none of it.
        if (result.networkError) result.body.clear();
        request.done = true;
    }
};

HttpRequest::~HttpRequest() {
    // Non-null only while the transfer is attached to the multi handle. Detaching it here is what
    // cancels the request, and it must come before the cleanup, as libcurl still holds raw
    // pointers into this object.
    if (easy == nullptr) return;
    curl_multi_remove_handle(TheMulti().handle, static_cast<CURL*>(easy));
    curl_easy_cleanup(static_cast<CURL*>(easy));
}

HttpRequestRef HttpClient::Get(const std::string& url, const HttpLimits& limits) {
    Multi& multi = TheMulti();
    HttpRequestRef request(new HttpRequest());
    request->url = url;
    request->limits = limits;
    CURL* easy = multi.handle != nullptr ? curl_easy_init() : nullptr;
    if (easy == nullptr) {
        request->result = {true, "the HTTP client could not start", 0, {}};
        request->done = true;
        return request;
    }
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // Narrower than the list above: a redirect from a server cannot lead to a local file.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits.timeoutMs);
    // Refuses early when the size is known in advance; Body covers replies that do not announce
    // one.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!multi.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, multi.caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpTransfer::Body);
    // libcurl gets plain pointers and no share of ownership, so dropping the last HttpRequestRef
    // still runs the destructor during a transfer.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
    if (curl_multi_add_handle(multi.handle, easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        request->result = {true, "the HTTP client could not start the request", 0, {}};
        request->done = true;
        return request;
    }
    // Set only after the add succeeded, so the destructor never detaches a handle that was not
    // attached.
    request->easy = easy;
    return request;
}

void HttpClient::Poll() {
    Multi& multi = TheMulti();
    if (multi.handle == nullptr) return;
    curl_multi_perform(multi.handle, &multi.running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi.handle, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        // Copied out now, because the message is no longer valid once its handle is removed from
        // the multi handle.
        const CURLcode code = message->data.result;
        char* owner = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &owner);
        auto* request = reinterpret_cast<HttpRequest*>(owner);
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &request->result.status);
        curl_multi_remove_handle(multi.handle, easy);
        curl_easy_cleanup(easy);
        // Cleared so that the destructor does not remove and free the handle a second time.
        request->easy = nullptr;
        HttpTransfer::Finish(*request, code);
    }
}

void HttpClient::PollOncePerFrame() {
    Multi& multi = TheMulti();
    if (multi.lastPolledFrame == Time::FrameCount()) return;
    multi.lastPolledFrame = Time::FrameCount();
    Poll();
}

// The count comes from the last curl_multi_perform, so a request started since then is not in it
// until the next Poll.
int HttpClient::Running() { return TheMulti().running; }

// Read when Get sets up a transfer; requests already started keep the bundle they had.
void HttpClient::SetCaFile(const std::string& path) { TheMulti().caFile = path; }

}  // namespace Engine
#endif
