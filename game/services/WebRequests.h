#pragma once
// The kit's web requests: GET text or a PNG texture, answered by a success or an error callback on
// the main thread on a later frame. An HTTP error status is an error. The hidden host object
// "WebRequests" is kept across scene loads, so a request in flight is always answered; callbacks that
// belong to a component are dropped once that component is gone.

#include <functional>
#include <string>

#include "engine/core/SceneState.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Quillfen::Utils {

class WebRequests {
public:
    static constexpr std::size_t MAX_TEXTURE_BYTES = 8 * 1024 * 1024;

    class WebRequestsHost : public Engine::Component {
        ROLLFIRE_COMPONENT(WebRequestsHost)
    };

    using ErrorFn = std::function<void(const std::string& error)>;

    // `asker`: when given, the callbacks run only while it is alive.
    static void Get(const std::string& url, ErrorFn onError, std::function<void(const std::string&)> onSuccess,
                    Engine::Component* asker = nullptr);
    static void GetTexture(const std::string& url, ErrorFn onError,
                           std::function<void(const Engine::TextureRef&)> onSuccess,
                           Engine::Component* asker = nullptr);

    // The host, created on first use and again whenever it has been destroyed.
    static WebRequestsHost& Host();

private:
    using ResultFn = std::function<void(const Engine::HttpResult&)>;
    static void Start(const std::string& url, const Engine::HttpLimits& limits, ErrorFn onError, ResultFn onReply,
                      Engine::Component* asker);

    static inline Engine::SessionLocal<Engine::Ref<WebRequestsHost>> webRequestsHost{nullptr};
};

}  // namespace Quillfen::Utils
