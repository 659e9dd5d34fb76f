/*
 * Connects the panel's buttons to a Stats object and prints its amounts into the child "text".
 * SetStats binds the click functions, subscribes to the change event and fills the text once.
 * After that a click changes the Stats, and the change event leads back to UpdateStatsText; the
 * click functions do not touch the text themselves.
 */
#include "game/samples/radar/UI_TestStatsRadarChart.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/kit/Button_UI.h"

using Quillfen::Utils::Button_UI;

void UI_TestStatsRadarChart::Register() {
    Engine::ComponentRegistry::Register<UI_TestStatsRadarChart>()
        .Field("radarMaterial", &UI_TestStatsRadarChart::radarMaterial)
        .Field("baseMaterialColor", &UI_TestStatsRadarChart::baseMaterialColor);
}

void UI_TestStatsRadarChart::OnDestroy() {
    // The handler captures this, so it must not stay subscribed once the panel is gone.
    if (stats) stats->OnStatsChanged.Unsubscribe(subscription);
}

void UI_TestStatsRadarChart::SetStats(std::shared_ptr<Stats> value) {
    if (stats) stats->OnStatsChanged.Unsubscribe(subscription);
    stats = std::move(value);
    if (!stats) return;
    // The index is cast to Stats::Type below, so this order decides which statistic a row's
    // buttons change.
    static constexpr const char* ROWS[Stats::TYPE_COUNT] = {"attack", "defence", "speed", "mana", "health"};
    for (int k = 0; k < Stats::TYPE_COUNT; ++k) {
        Engine::Transform* row = GetTransform().Find(ROWS[k]);
        if (row == nullptr) {
            Engine::Log::Error("UI_TestStatsRadarChart on " + Owner().Path() + ": no child \"" + ROWS[k] + "\"");
            // A missing row costs its own two buttons; the remaining rows are still wired.
            continue;
        }
        auto type = static_cast<Stats::Type>(k);
        Stats* s = stats.get();
        // A button that is not found is skipped without a log entry, unlike a missing row.
        if (Button_UI* inc = Button_UI::FindChild(*row, "incBtn")) inc->ClickFunc = [s, type] { s->IncreaseStatAmount(type); };
        if (Button_UI* dec = Button_UI::FindChild(*row, "decBtn")) dec->ClickFunc = [s, type] { s->DecreaseStatAmount(type); };
    }
    subscription = stats->OnStatsChanged.Subscribe([this](const void*, const Engine::EventArgs&) { UpdateStatsText(); });
    // Shows the starting amounts now instead of waiting for the first change.
    UpdateStatsText();
}

std::string UI_TestStatsRadarChart::StatsText(const Stats& stats) {
    auto amount = [&stats](Stats::Type t) { return std::to_string(stats.GetStatAmount(t)); };
    return "ATTACK: " + amount(Stats::Type::Attack) + "\nDEFENCE: " + amount(Stats::Type::Defence) + "\nSPEED: " +
           amount(Stats::Type::Speed) + "\nMANA: " + amount(Stats::Type::Mana) + "\nHEALTH: " + amount(Stats::Type::Health);
}

// Dereferences stats, so it needs one to be set: SetStats returns on null before it subscribes or
// calls this.
void UI_TestStatsRadarChart::UpdateStatsText() {
    Engine::Transform* child = GetTransform().Find("text");
    Engine::Text* text = child != nullptr ? child->Owner().GetComponent<Engine::Text>() : nullptr;
    if (text == nullptr) {
        Engine::Log::Error("UI_TestStatsRadarChart on " + Owner().Path() + ": no child \"text\" with a Text");
        return;
    }
    text->text = StatsText(*stats);
}
