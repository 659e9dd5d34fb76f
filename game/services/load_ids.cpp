/*
 * Brings the ad-unit identifiers from a configuration file into idsholder: Fetch resolves the
 * address and polls the request from a routine, Parse checks the body into an adunit, and Apply
 * copies that to the holders, initialises the ads and changes scene. A failure on the way goes to
 * Fail, which shows the panel, and its Retry button starts again at Fetch. `request` is the shared
 * state: it is set just while a fetch runs.
 */
#include "game/services/load_ids.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/kit/Button_UI.h"
#include "game/services/AdMediation.h"
#include "game/services/idsholder.h"

namespace {

// Ties one JSON name to its adunit field and its session holder. Parse uses the name and field,
// Apply the field and holder, so an identifier without a row is never read.
struct Key {
    const char* name;
    std::string load_ids::adunit::*field;
    Engine::SessionLocal<std::string>* holder;
};

const Key KEYS[] = {
    {"banner_admob", &load_ids::adunit::banner_admob, &idsholder::banner_admob},
    {"inter_admob", &load_ids::adunit::inter_admob, &idsholder::inter_admob},
    {"reword_admob", &load_ids::adunit::reword_admob, &idsholder::reword_admob},
    {"sdk_key", &load_ids::adunit::sdk_key, &idsholder::sdk_key},
    {"banner_applovin", &load_ids::adunit::banner_applovin, &idsholder::banner_applovin},
    {"inter_applovin", &load_ids::adunit::inter_applovin, &idsholder::inter_applovin},
    {"reword_applovin", &load_ids::adunit::reword_applovin, &idsholder::reword_applovin},
    {"game_id", &load_ids::adunit::game_id, &idsholder::game_id},
    {"banner_zephyr", &load_ids::adunit::banner_zephyr, &idsholder::banner_zephyr},
    {"inter_zephyr", &load_ids::adunit::inter_zephyr, &idsholder::inter_zephyr},
    {"reword_zephyr", &load_ids::adunit::reword_zephyr, &idsholder::reword_zephyr},
    {"banner_fan", &load_ids::adunit::banner_fan, &idsholder::banner_fan},
    {"inter_fan", &load_ids::adunit::inter_fan, &idsholder::inter_fan},
    {"reword_fan", &load_ids::adunit::reword_fan, &idsholder::reword_fan},
};

}  // namespace

std::optional<std::string> load_ids::ResolveAddress(const std::string& url) {
    if (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0 || url.rfind("file:", 0) == 0) return url;
    // A colon left at this point means some other scheme, such as ftp:, and is refused; a path
    // like "config/AdUnits.json" goes on to become a file address.
    if (url.find(':') != std::string::npos || !Engine::Resources::IsSafePath(url)) return std::nullopt;
    return "file://" + Engine::Resources::FullPath(url);
}

std::optional<load_ids::adunit> load_ids::Parse(const std::string& body, std::string& why) {
    // The false turns exceptions off: a malformed body comes back as a discarded value, tested
    // next.
    const nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        why = "the reply is not a JSON object";
        return std::nullopt;
    }
    // Looks at unknown names too: a reply with "version": 3 is refused whole, not partly read.
    for (const auto& [name, value] : json.items()) {
        if (!value.is_string()) {
            why = "the reply's \"" + name + "\" is not a string";
            return std::nullopt;
        }
    }
    adunit units;
    // A name missing from the reply is no error; its field stays empty.
    for (const Key& key : KEYS)
        if (auto it = json.find(key.name); it != json.end()) units.*key.field = it->get<std::string>();
    return units;
}

void load_ids::OnStart() {
    if (auto* panel = errorPanel.Get()) {
        if (auto* retry = Quillfen::Utils::Button_UI::FindChild(panel->GetTransform(), "Retry"))
            retry->ClickFunc = [this] { Fetch(); };
    }
    Fetch();
}

void load_ids::Fetch() {
    if (request) return;
    if (auto* panel = errorPanel.Get()) panel->SetActive(false);
    const std::optional<std::string> address = ResolveAddress(url);
    if (!address) {
        Fail("the address \"" + url + "\" is neither a web address nor a content path");
        return;
    }
    request = Engine::HttpClient::Get(*address);
    StartRoutine([this] {
        Engine::HttpClient::PollOncePerFrame();
        if (!request->IsDone()) return Engine::Wait::NextFrame();
        const Engine::HttpResult result = request->Result();
        // Cleared before the outcome is handled, or Retry would find a request still set and do
        // nothing.
        request.reset();
        std::string why;
        if (result.networkError) {
            Fail(url + ": " + result.error);
        } else if (std::optional<adunit> units = Parse(result.body, why)) {
            Apply(*units);
        } else {
            Fail(url + ": " + why);
        }
        return Engine::Wait::Done();
    });
}

void load_ids::Fail(const std::string& error) {
    Engine::Log::Error("[LoadIds] Error: " + error);
    if (auto* panel = errorPanel.Get()) panel->SetActive(true);
}

void load_ids::Apply(const adunit& units) {
    // Filled before Initialize, so that the identifiers are in place when it runs. Fields the
    // reply lacked overwrite their holder with an empty string.
    for (const Key& key : KEYS) **key.holder = units.*key.field;
    Ads::Mediation::Initialize();
    Engine::Log::Info(*idsholder::inter_admob);
    Engine::Log::Info("<color=green>[LoadIds] Ad units loaded successfully from server.</color>");
    Engine::SceneManager::LoadScene(1);
}
