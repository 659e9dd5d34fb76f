/*
 * Turns an HTTP request into callbacks: Start launches it and gives the hidden host a routine that
 * looks again each frame until the reply is there, then runs either the error or the reply
 * callback. Get and GetTexture wrap Start and differ in the size limit and in what they make of
 * the body. Because the host runs the routine, a request outlives the component that asked.
 */
#include "game/services/WebRequests.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace Quillfen::Utils {
namespace {

// A callback that fails is reported; the request is released either way.
template <typename Fn>
void RunGuarded(const Fn& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("[WebRequests] a callback failed: ") + e.what());
    }
}

}  // namespace

WebRequests::WebRequestsHost& WebRequests::Host() {
    if (WebRequestsHost* host = webRequestsHost->Get()) return *host;
    Engine::SceneObject* object = Engine::SceneObject::Create("WebRequests");
    object->KeepAcrossLoads();
    WebRequestsHost* host = object->AddComponent<WebRequestsHost>();
    *webRequestsHost = host;
    return *host;
}

void WebRequests::Start(const std::string& url, const Engine::HttpLimits& limits, ErrorFn onError, ResultFn onReply,
                        Engine::Component* asker) {
    Engine::HttpRequestRef request = Engine::HttpClient::Get(url, limits);
    Engine::Ref<Engine::Component> owner(asker);
    // Kept apart from `owner`, whose null could mean either that no asker was given or that the
    // asker has since been destroyed; only the second drops the callbacks.
    const bool owned = asker != nullptr;
    Host().StartRoutine([request, owner, owned, onError = std::move(onError), onReply = std::move(onReply)]() mutable {
        Engine::HttpClient::PollOncePerFrame();
        if (!request->IsDone()) return Engine::Wait::NextFrame();
        // A copy, so it stays valid after the request is released on the next line.
        const Engine::HttpResult result = request->Result();
        request.reset();
        if (owned && !owner) return Engine::Wait::Done();
        if (result.networkError) {
            if (onError) RunGuarded([&] { onError(result.error); });
        } else if (result.status >= 400) {
            // A completed transfer can still be an error: status 404 is reported as "HTTP error
            // 404".
            if (onError) RunGuarded([&] { onError("HTTP error " + std::to_string(result.status)); });
        } else {
            // Not checked for null as onError is, because Get and GetTexture both pass a lambda
            // that tests onSuccess itself.
            RunGuarded([&] { onReply(result); });
        }
        return Engine::Wait::Done();
    });
}

void WebRequests::Get(const std::string& url, ErrorFn onError, std::function<void(const std::string&)> onSuccess,
                      Engine::Component* asker) {
    Start(
        url, {}, onError,
        [onSuccess = std::move(onSuccess)](const Engine::HttpResult& result) {
            if (onSuccess) onSuccess(result.body);
        },
        asker);
}

void WebRequests::GetTexture(const std::string& url, ErrorFn onError,
                             std::function<void(const Engine::TextureRef&)> onSuccess, Engine::Component* asker) {
    Engine::HttpLimits limits;
    limits.maxBytes = MAX_TEXTURE_BYTES;
    // onError is copied into both places, since a transfer that succeeds can still fail at
    // decoding.
    Start(
        url, limits, onError,
        [onError, onSuccess = std::move(onSuccess)](const Engine::HttpResult& result) {
            std::string why;
            Engine::TextureRef texture = Engine::Texture::DecodePng(
                reinterpret_cast<const std::uint8_t*>(result.body.data()), result.body.size(), &why);
            if (!texture) {
                if (onError) onError("the reply is not a PNG image" + (why.empty() ? std::string() : ": " + why));
                return;
            }
            if (onSuccess) onSuccess(texture);
        },
        asker);
}

}  // namespace Quillfen::Utils
