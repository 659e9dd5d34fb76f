#pragma once
// The start scene: fetches the ad-unit configuration from `url` (a content path such as the shipped
// "config/AdUnits.json", or a file:, http: or https: address), fills idsholder, initialises the ads and
// loads build index 1. On a network error, or a reply that is not a JSON object of strings, it stays
// and shows `errorPanel` (a short message for the player and a "Retry" button that fetches again); the
// details go to the log.

#include <optional>
#include <string>

#include "engine/net/HttpClient.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class load_ids : public Engine::Component {
    ROLLFIRE_COMPONENT(load_ids)
public:
    struct adunit {
        std::string banner_admob, inter_admob, reword_admob, sdk_key, banner_applovin, inter_applovin, reword_applovin,
            game_id, banner_zephyr, inter_zephyr, reword_zephyr, banner_fan, inter_fan, reword_fan;
    };

    std::string url = "config/AdUnits.json";
    Engine::Ref<Engine::SceneObject> errorPanel;

    void OnStart() override;
    // Starts a fetch (the Retry button); nothing while one runs.
    void Fetch();
    bool Fetching() const { return request != nullptr; }

    // The address curl is given: content paths become file: addresses of the content root.
    static std::optional<std::string> ResolveAddress(const std::string& url);
    // The reply as a record; none (with `why`) when it is not a JSON object whose values are strings.
    static std::optional<adunit> Parse(const std::string& body, std::string& why);

private:
    void Fail(const std::string& error);
    void Apply(const adunit& units);

    Engine::HttpRequestRef request;
};
