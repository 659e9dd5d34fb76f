/*
 * Pins down how a health value reacts to damage, healing and a changed maximum, and which events
 * it raises in which order. A recorder subscribes to the five events and turns each call into a
 * name, so a test compares whole sequences. Tests attach it only after the preparatory damage when
 * that damage should not appear in the list.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "game/kit/HealthSystem.h"

namespace {

// Records the order of the five events and checks each is raised with the system as sender.
struct EventLog {
    // The subscribed lambdas hold `this` and a reference to the system, so a log must stay where
    // it was built and outlive the last event raised.
    std::vector<std::string> names;
    explicit EventLog(HealthSystem& h) {
        auto add = [&](Engine::Event<>& e, const char* name) {
            e.Subscribe([this, &h, name](const void* sender, const Engine::EventArgs&) {
                names.push_back(sender == &h ? name : "wrong sender");
            });
        };
        add(h.OnHealthChanged, "changed");
        add(h.OnHealthMaxChanged, "maxChanged");
        add(h.OnDamaged, "damaged");
        add(h.OnHealed, "healed");
        add(h.OnDead, "dead");
    }
};

using Names = std::vector<std::string>;

TEST(HealthSystem, DamageClampsAtZeroAndRaisesDeadOnEveryHitAtZero) {
    HealthSystem h(100);
    // Leaves 20 health, so the 30 that follows would reach -10 without the clamp.
    h.Damage(80);
    EventLog log(h);
    h.Damage(30);
    EXPECT_EQ(h.GetHealth(), 0);
    EXPECT_TRUE(h.IsDead());
    EXPECT_EQ(log.names, (Names{"changed", "damaged", "dead"}));
    log.names.clear();
    h.Damage(5);
    EXPECT_EQ(h.GetHealth(), 0);
    EXPECT_EQ(log.names, (Names{"changed", "damaged", "dead"}));
    log.names.clear();
    // Zero damage is not ignored as negative damage is: on a dead system it raises the full
    // sequence again.
    h.Damage(0);
    EXPECT_EQ(log.names, (Names{"changed", "damaged", "dead"}));
}

TEST(HealthSystem, HealClampsAtTheMaximumAndRevivesADeadSystem) {
    HealthSystem h(100);
    h.Damage(20);
    EventLog log(h);
    // 80 + 50 would be 130; the surplus over the maximum is dropped.
    h.Heal(50);
    EXPECT_EQ(h.GetHealth(), 100);
    EXPECT_EQ(log.names, (Names{"changed", "healed"}));
    h.Damage(100);
    h.Heal(1);
    EXPECT_FALSE(h.IsDead());
    EXPECT_EQ(h.GetHealth(), 1);
}

TEST(HealthSystem, SetHealthMaxWithAndWithoutFullHealth) {
    HealthSystem h(100);
    EventLog log(h);
    h.SetHealthMax(120, true);
    EXPECT_EQ(h.GetHealthMax(), 120);
    EXPECT_EQ(h.GetHealth(), 120);
    EXPECT_EQ(log.names, (Names{"maxChanged", "changed"}));
    HealthSystem g(100);
    g.Damage(20);
    // Lowering the maximum without the full-health flag leaves health alone, even above the new
    // maximum: 80 of 50 gives a fraction of 1.6.
    g.SetHealthMax(50, false);
    EXPECT_EQ(g.GetHealth(), 80);
    EXPECT_FLOAT_EQ(g.GetHealthNormalized(), 1.6f);
}

TEST(HealthSystem, DeadIsBelowOneAndNegativeDamageIsIgnored) {
    HealthSystem h(10);
    h.Damage(9);
    EXPECT_FALSE(h.IsDead());
    h.Damage(1);
    EXPECT_TRUE(h.IsDead());
    EventLog log(h);
    h.Damage(-25);
    EXPECT_EQ(h.GetHealth(), 0) << "negative damage is no heal";
    EXPECT_TRUE(h.IsDead());
    EXPECT_TRUE(log.names.empty()) << "nothing happened, so nothing is announced";
}

TEST(HealthSystem, WithoutAPositiveMaximumTheFractionIsZero) {
    struct Case {
        int health, max;
    };
    for (Case c : {Case{0, 0}, Case{5, 0}, Case{3, -10}}) {
        SCOPED_TRACE(std::to_string(c.health) + " of " + std::to_string(c.max));
        // The maximum is replaced after construction, leaving the health as given. A plain
        // division would yield NaN for 0 of 0, infinity for 5 of 0 and -0.3 for 3 of -10.
        HealthSystem h(c.health);
        h.SetHealthMax(c.max, false);
        EXPECT_EQ(h.GetHealth(), c.health);
        EXPECT_FLOAT_EQ(h.GetHealthNormalized(), 0.0f);
    }
}

}  // namespace
