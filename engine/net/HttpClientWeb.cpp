// The browser's transport: http(s) through emscripten's fetch (the page's XMLHttpRequest, so the
// browser checks certificates and applies its own origin rules), file: from the page's packaged
// files. The same contract as the desktop's libcurl client: replies are capped in time and size, a
// request reads as done only after a Poll, and dropping it cancels the transfer.
#if defined(__EMSCRIPTEN__)
#include <emscripten/fetch.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"

namespace Engine {
namespace {

struct Transfers {
    std::vector<HttpRequest*> open;  // started, not yet done
    long lastPolledFrame = -1;
};

Transfers& TheTransfers() {
    static Transfers* transfers = new Transfers();  // kept to the end, as requests may outlive statics
    return *transfers;
}

}  // namespace

// What the fetch calls back into (between frames, on the main thread), and the file: reader.
struct HttpTransfer {
    static HttpRequest* Owner(emscripten_fetch_t* fetch) { return static_cast<HttpRequest*>(fetch->userData); }

    static void SetError(HttpRequest& request, const std::string& why) {
        std::snprintf(request.errorBuffer, sizeof(request.errorBuffer), "%s", why.c_str());
    }

    static void Failed(HttpRequest& request, const std::string& why) {
        request.result.networkError = true;
        request.result.error = why;
        request.result.body.clear();
    }

    static std::string TooLarge(const HttpRequest& request) {
        return "reply larger than " + std::to_string(request.limits.maxBytes) + " bytes";
    }

    static void Succeeded(emscripten_fetch_t* fetch) {
        HttpRequest* request = Owner(fetch);
        if (request == nullptr) return;
        request->result.status = fetch->status;
        if (fetch->numBytes > request->limits.maxBytes) request->tooLarge = true;
        else request->result.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        request->ended = true;
    }

    // Also reached for replies with an error status: the browser's fetch reports those here.
    static void Errored(emscripten_fetch_t* fetch) {
        HttpRequest* request = Owner(fetch);
        if (request == nullptr) return;
        if (fetch->status >= 100) {  // a reply, if an unwelcome one: like a 404 over libcurl
            Succeeded(fetch);
            return;
        }
        SetError(*request, fetch->status == 0 ? "no reply (refused, unreachable, blocked or timed out)" : fetch->statusText);
        request->ended = true;
    }

    static void Progress(emscripten_fetch_t* fetch) {
        HttpRequest* request = Owner(fetch);
        if (request == nullptr) return;
        // The cap is checked as bytes arrive; the transfer is ended at the next Poll.
        if (fetch->totalBytes > request->limits.maxBytes || fetch->dataOffset + fetch->numBytes > request->limits.maxBytes)
            request->tooLarge = true;
    }

    static void Close(HttpRequest& request) {
        auto* fetch = static_cast<emscripten_fetch_t*>(request.easy);
        request.easy = nullptr;
        if (fetch == nullptr) return;
        fetch->userData = nullptr;  // closing an open fetch calls its error handler at once
        emscripten_fetch_close(fetch);
    }

    // file: (and file://) addresses name a file of the page's file system, the packaged content.
    static void ReadFile(HttpRequest& request) {
        const std::string& url = request.url;
        std::string path = url.substr(url.rfind("file://", 0) == 0 ? 7 : 5);
        struct stat info {};
        std::FILE* file = nullptr;
        if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || (file = std::fopen(path.c_str(), "rb")) == nullptr) {
            SetError(request, "couldn't read file " + path);
        } else if (static_cast<std::size_t>(info.st_size) > request.limits.maxBytes) {
            request.tooLarge = true;
        } else {
            request.result.body.resize(static_cast<std::size_t>(info.st_size));
            if (std::fread(request.result.body.data(), 1, request.result.body.size(), file) != request.result.body.size())
                SetError(request, "couldn't read file " + path);
        }
        if (file != nullptr) std::fclose(file);
        request.ended = true;
    }

    static void Finish(HttpRequest& request) {
        Close(request);
        if (request.tooLarge) Failed(request, TooLarge(request));
        else if (request.errorBuffer[0] != '\0') Failed(request, request.errorBuffer);
        request.done = true;
    }
};

HttpRequest::~HttpRequest() {
    HttpTransfer::Close(*this);
    auto& open = TheTransfers().open;
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
}

HttpRequestRef HttpClient::Get(const std::string& url, const HttpLimits& limits) {
    HttpRequestRef request(new HttpRequest());
    request->url = url;
    request->limits = limits;
    const bool file = url.rfind("file:", 0) == 0;
    if (!file && url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        request->result = {true, "unsupported protocol in " + url, 0, {}};
        request->done = true;
        return request;
    }
    if (!file) {
        emscripten_fetch_attr_t attributes;
        emscripten_fetch_attr_init(&attributes);
        std::strcpy(attributes.requestMethod, "GET");
        attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attributes.timeoutMSecs = static_cast<unsigned>(std::max(1L, limits.timeoutMs));
        attributes.userData = request.get();
        attributes.onsuccess = &HttpTransfer::Succeeded;
        attributes.onerror = &HttpTransfer::Errored;
        attributes.onprogress = &HttpTransfer::Progress;
        request->easy = emscripten_fetch(&attributes, url.c_str());
        if (request->easy == nullptr) {
            request->result = {true, "the HTTP client could not start the request", 0, {}};
            request->done = true;
            return request;
        }
    }
    TheTransfers().open.push_back(request.get());
    return request;
}

void HttpClient::Poll() {
    auto& open = TheTransfers().open;
    // Finishing never starts or drops requests, so the list holds still while it is walked.
    for (HttpRequest* request : open) {
        if (request->easy == nullptr && !request->ended) HttpTransfer::ReadFile(*request);
        if (request->ended || request->tooLarge) HttpTransfer::Finish(*request);
    }
    open.erase(std::remove_if(open.begin(), open.end(), [](HttpRequest* r) { return r->done; }), open.end());
}

void HttpClient::PollOncePerFrame() {
    Transfers& transfers = TheTransfers();
    if (transfers.lastPolledFrame == Time::FrameCount()) return;
    transfers.lastPolledFrame = Time::FrameCount();
    Poll();
}

int HttpClient::Running() { return static_cast<int>(TheTransfers().open.size()); }

// The browser checks certificates against its own store.
void HttpClient::SetCaFile(const std::string&) {}

}  // namespace Engine
#endif
