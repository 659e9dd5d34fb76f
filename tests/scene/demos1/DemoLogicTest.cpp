// The kit demos' rules on their own: the job queue's order and cancellation, the inventory's
// stacking and saved form, the ability bar's cool-downs, the combo's timeout, where a tooltip goes
// and where the portrait draws.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/samples/abilities/AbilityBar.h"
#include "game/samples/hitcounter/ComboCounter.h"
#include "game/samples/inventory/Inventory.h"
#include "game/samples/portrait/CharacterPortraitDemo.h"
#include "game/samples/windows/Tooltip.h"
#include "game/samples/workers/TaskQueue.h"

namespace {

// Gives the waiting jobs' ids in the order Pending lists them, so a test can compare the whole
// order at once.
std::vector<int> Ids(const TaskQueue& queue) {
    std::vector<int> ids;
    for (const WorkTask& t : queue.Pending()) ids.push_back(t.id);
    return ids;
}

TEST(TaskQueue, HigherPriorityFirstEqualOnesInArrivalOrderCancelledOnesNever) {
    TaskQueue queue;
    struct {
        const char* name;
        int priority;
    } jobs[] = {{"a", 1}, {"b", 1}, {"c", 3}, {"d", 2}, {"e", 3}, {"f", 1}};
    // Ids count up from 1 in the order of the calls, so "a" is 1 and "f" is 6.
    for (const auto& j : jobs) queue.Enqueue(j.name, j.priority, 0, 1.0f);
    // Priority 3 comes first with c (3) and e (5), then d (4) with priority 2, then a, b and f in
    // the order they arrived.
    EXPECT_EQ(Ids(queue), (std::vector<int>{3, 5, 4, 1, 2, 6}));
    // Id 4 is "d", which is why that name is absent from the jobs taken below.
    EXPECT_TRUE(queue.Cancel(4));
    EXPECT_FALSE(queue.Cancel(4)) << "already gone";
    EXPECT_FALSE(queue.Cancel(99));
    std::vector<std::string> taken;
    while (auto t = queue.TakeNext()) taken.push_back(t->name);
    EXPECT_EQ(taken, (std::vector<std::string>{"c", "e", "a", "b", "f"}));
    EXPECT_FALSE(queue.TakeNext());
    EXPECT_FALSE(queue.Cancel(3)) << "a taken job is no longer the queue's";
}

TEST(TaskQueue, AFullQueueRefusesMore) {
    TaskQueue queue;
    // Enqueue answers with the new job's id, and 0 is kept for a refusal, so no accepted job may
    // get 0.
    for (std::size_t i = 0; i < TaskQueue::MAX_PENDING; ++i) EXPECT_NE(queue.Enqueue("job", 1, 0, 1.0f), 0);
    EXPECT_EQ(queue.Enqueue("one too many", 9, 0, 1.0f), 0);
    EXPECT_EQ(queue.Pending().size(), TaskQueue::MAX_PENDING);
    EXPECT_EQ(queue.Pending().front().name, "job") << "the refused urgent job did not push in";
}

TEST(Inventory, AddFillsStacksOfTheSameItemFirstThenEmptySlots) {
    Inventory inv;
    struct Step {
        ItemType type;
        int amount;
        int left;
    } steps[] = {
        {ItemType::Coin, 30, 0},    // slot 0: 30
        {ItemType::Potion, 4, 0},   // slot 1: 4
        {ItemType::Coin, 35, 0},    // slot 0 to 50, slot 2: 15
        {ItemType::Potion, 3, 0},   // slot 1 to 5, slot 3: 2
        {ItemType::Sword, 1, 0},    // slot 4
        {ItemType::Sword, 2, 0},    // slots 5, 6: swords do not stack
        {ItemType::Coin, 0, 0},     // nothing
        {ItemType::Coin, -5, 0},    // nothing
    };
    // Add returns the amount that found no room. In the third step 35 coins meet a stack of 30: 20
    // bring it to its limit of 50 and 15 open a new slot, so nothing is left over.
    for (const Step& s : steps) EXPECT_EQ(inv.Add(s.type, s.amount), s.left);
    const struct {
        ItemType type;
        int amount;
    } expected[] = {{ItemType::Coin, 50}, {ItemType::Potion, 5}, {ItemType::Coin, 15}, {ItemType::Potion, 2},
                    {ItemType::Sword, 1}, {ItemType::Sword, 1}, {ItemType::Sword, 1}};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(inv.Slot(i).type, expected[i].type) << i;
        EXPECT_EQ(inv.Slot(i).amount, expected[i].amount) << i;
    }
    for (int i = 7; i < Inventory::SLOTS; ++i) EXPECT_TRUE(inv.Slot(i).Empty()) << i;
    EXPECT_EQ(inv.Total(ItemType::Coin), 65);

    // Taking a slot empties it; the next coins fill the remaining coin stack before the gap.
    ItemStack taken = inv.Take(0);
    EXPECT_EQ(taken.amount, 50);
    EXPECT_TRUE(inv.Slot(0).Empty());
    // Slot 2 holds 15 coins and takes 35 of the 40. The other 5 go to slot 0, the first empty one.
    EXPECT_EQ(inv.Add(ItemType::Coin, 40), 0);
    EXPECT_EQ(inv.Slot(2).amount, 50);
    EXPECT_EQ(inv.Slot(0).amount, 5);
    // An index outside the bag, on either side, yields an empty stack.
    EXPECT_TRUE(inv.Take(-1).Empty());
    EXPECT_TRUE(inv.Take(Inventory::SLOTS).Empty());
}

TEST(Inventory, AFullBagGivesBackWhatDidNotFit) {
    Inventory inv;
    // Keys do not stack, so each one fills a slot and the last 3 are handed back. With no coin
    // stack and no free slot, all 7 coins come back too.
    EXPECT_EQ(inv.Add(ItemType::Key, Inventory::SLOTS + 3), 3);
    EXPECT_EQ(inv.Add(ItemType::Coin, 7), 7);
}

TEST(Inventory, SavedFormRoundTripsAndBadDocumentsChangeNothing) {
    Inventory inv;
    inv.Add(ItemType::Gem, 14);
    inv.Add(ItemType::Key, 1);
    nlohmann::json saved = inv.ToJson();
    Inventory copy;
    std::string error;
    ASSERT_TRUE(copy.FromJson(saved, error)) << error;
    EXPECT_EQ(copy.ToJson(), saved);
    EXPECT_EQ(copy.Total(ItemType::Gem), 14);

    // Swaps one entry in a copy of a valid document, so that entry alone can be the reason for the
    // refusal.
    auto withSlot = [&](nlohmann::json entry) {
        nlohmann::json d = saved;
        d["slots"][5] = std::move(entry);
        return d;
    };
    // The fraction would pass as 1 if it were simply cut to an integer, and the huge value is the
    // largest unsigned 64-bit number, which turns into -1 when squeezed into a signed one. Both
    // have to be caught before any conversion.
    struct Case {
        const char* name;
        nlohmann::json document;
        const char* error;
    } cases[] = {
        {"not an object", nlohmann::json::array(), "\"slots\" must be a list"},
        {"too few slots", {{"slots", nlohmann::json::array()}}, "\"slots\" must be a list"},
        {"unknown item", withSlot({{"item", "Dragon"}, {"amount", 1}}), "unknown item \"Dragon\""},
        {"over the stack limit", withSlot({{"item", "Potion"}, {"amount", 6}}), "amount 6 outside"},
        {"zero", withSlot({{"item", "Coin"}, {"amount", 0}}), "amount 0 outside"},
        {"fraction", withSlot({{"item", "Coin"}, {"amount", 1.5}}), "whole number"},
        {"huge", withSlot({{"item", "Coin"}, {"amount", 18446744073709551615ull}}), "outside"},
        {"a string", withSlot("Coin"), "must be null or"},
    };
    // All cases load into the same copy, which still holds the gems and the key, so a load that
    // fails halfway shows up as a difference from the saved form.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_FALSE(copy.FromJson(c.document, why));
        EXPECT_NE(why.find(c.error), std::string::npos) << why;
        EXPECT_EQ(copy.ToJson(), saved) << "unchanged";
    }
}

TEST(AbilityBar, AnAbilityIsRefusedUntilItsCooldownHasRunOut) {
    AbilityBar bar({{"Fireball", 3}, {"Blink", 0}});
    EXPECT_TRUE(bar.TryUse(0));
    EXPECT_FLOAT_EQ(bar.CooldownFraction(0), 1.0f);
    EXPECT_FALSE(bar.TryUse(0));
    // Half of the 3 second cool-down has passed, so the fraction left falls from 1 to 0.5.
    bar.Tick(1.5f);
    EXPECT_FLOAT_EQ(bar.CooldownFraction(0), 0.5f);
    EXPECT_FALSE(bar.Ready(0));
    bar.Tick(1.5f);
    EXPECT_TRUE(bar.Ready(0));
    EXPECT_FLOAT_EQ(bar.CooldownFraction(0), 0.0f);
    EXPECT_TRUE(bar.TryUse(0));
    // Only successful uses count: the refused attempt in between adds nothing.
    EXPECT_EQ(bar.Uses(0), 2);
    // No cool-down: every use goes through and the dial stays clear.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(bar.TryUse(1));
    EXPECT_FLOAT_EQ(bar.CooldownFraction(1), 0.0f);
    // The bar holds two abilities, so 2 is the first index past the end.
    for (int slot : {-1, 2, 9}) {
        EXPECT_FALSE(bar.TryUse(slot)) << slot;
        EXPECT_EQ(bar.Uses(slot), 0);
    }
}

TEST(AbilityBar, KeepsNineAbilitiesAtMost) {
    // Surplus abilities are dropped; building the bar still succeeds.
    std::vector<Ability> many(12, Ability{"x", 1});
    EXPECT_EQ(AbilityBar(many).Count(), AbilityBar::MAX_SLOTS);
}

TEST(ComboCounter, HitsWithinTheTimeoutAddUpAndTheFirstMomentPastItEndsTheCombo) {
    ComboCounter combo(1.5f);
    std::vector<int> ended;
    combo.onComboEnded = [&](int n) { ended.push_back(n); };
    for (float t : {0.0f, 1.0f, 2.4f}) combo.Hit(t);  // gaps of 1 and 1.4 s
    EXPECT_EQ(combo.Count(), 3);
    // The time left is counted from the last hit, as a share of the timeout: 3.15 is 0.75 s after
    // 2.4, half of 1.5.
    EXPECT_NEAR(combo.Remaining(3.15f), 0.5f, 1e-5f);
    combo.Update(3.9f);
    EXPECT_EQ(combo.Count(), 3) << "exactly at the timeout it still runs";
    combo.Update(3.91f);
    EXPECT_EQ(combo.Count(), 0);
    EXPECT_EQ(ended, (std::vector<int>{3}));
    combo.Update(10.0f);
    EXPECT_EQ(ended.size(), 1u) << "ended once";
    // A late hit without an update in between still ends the old combo first.
    combo.Hit(20.0f);
    combo.Hit(21.0f);
    // The hits at 20 and 21 make a combo of 2. This one comes 9 s later, so it reports that combo
    // through the callback and then starts a new one at 1. The best stays 3.
    combo.Hit(30.0f);
    EXPECT_EQ(combo.Count(), 1);
    EXPECT_EQ(ended, (std::vector<int>{3, 2}));
    EXPECT_EQ(combo.Best(), 3);
    EXPECT_EQ(combo.LastCombo(), 2);
    // With no hit yet there is no combo running, so nothing remains.
    EXPECT_FLOAT_EQ(ComboCounter(1.0f).Remaining(0.0f), 0.0f);
}

TEST(TooltipPlacement, BesideThePointerTurnedBackOntoTheScreen) {
    const Engine::Vector2 canvas{1920, 1080};
    const Engine::Vector2 size{300, 100};
    // The centres are written out as pointer, a gap of 24, then half the tooltip's size (150 by
    // 50). Y grows upwards, so "below" subtracts. At x 1850 the right edge would reach 1850 + 24 +
    // 300 = 2174, beyond 1920, so the tooltip turns to the left. Each axis turns on its own, and
    // clamping settles what turning cannot.
    struct Case {
        const char* name;
        Engine::Vector2 pointer;
        Engine::Vector2 centre;
    } cases[] = {
        {"below right", {500, 500}, {500 + 24 + 150, 500 - 24 - 50}},
        {"right edge: to the left", {1850, 500}, {1850 - 24 - 150, 500 - 24 - 50}},
        {"bottom edge: above", {500, 40}, {500 + 24 + 150, 40 + 24 + 50}},
        {"bottom right corner: above left", {1900, 10}, {1900 - 24 - 150, 10 + 24 + 50}},
        {"pointer off the top: clamped down", {500, 1200}, {500 + 24 + 150, 1080 - 50}},
        {"pointer off the left: clamped right", {-400, 500}, {150, 500 - 24 - 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Vector2 at = KitDemos::Tooltip::Placement(c.pointer, size, canvas);
        EXPECT_NEAR(at.x, c.centre.x, 1e-3f);
        EXPECT_NEAR(at.y, c.centre.y, 1e-3f);
    }
    // Wider than the screen: its left and top edges stay visible.
    Engine::Vector2 wide = KitDemos::Tooltip::Placement({900, 500}, {2400, 100}, canvas);
    // Half the width is 1200, so this checks that the left edge sits at 0.
    EXPECT_NEAR(wide.x - 1200, 0.0f, 1e-3f);
}

TEST(PortraitOpening, TheFramesOpenCentreInScreenPartsClippedToTheScreen) {
    using KitDemos::CharacterPortraitDemo;
    // A 400 × 460 px window at (1000, 100) on a 1600 × 900 screen: the opening runs 23…377 and 23…377 px in.
    Engine::ViewportRect r = CharacterPortraitDemo::Opening({1000, 100}, {1400, 560}, {1600, 900});
    // The window's corner plus the 23 px frame gives 1023 and 123. Each is divided by the screen's
    // size on its axis, since a viewport is stated in parts of the screen.
    EXPECT_NEAR(r.x, 1023.0f / 1600, 1e-5f);
    EXPECT_NEAR(r.y, 123.0f / 900, 1e-5f);
    EXPECT_NEAR(r.width, 354.0f / 1600, 1e-5f);
    EXPECT_NEAR(r.height, 354.0f / 900, 1e-5f);
    // Dragged half off the right edge: the viewport stops at the screen's border.
    Engine::ViewportRect off = CharacterPortraitDemo::Opening({1400, 100}, {1800, 560}, {1600, 900});
    EXPECT_NEAR(off.x + off.width, 1.0f, 1e-5f);
    // The opening would run from 1423 to 1777; cut at 1600, 177 px of its 354 remain.
    EXPECT_NEAR(off.width, 177.0f / 1600, 1e-5f);
    // Wholly off screen: nothing left to draw into.
    Engine::ViewportRect gone = CharacterPortraitDemo::Opening({2000, 100}, {2400, 560}, {1600, 900});
    EXPECT_EQ(gone.width, 0.0f);
    // A screen without any size gives an empty opening too, although the parts are found by
    // dividing by that size.
    EXPECT_EQ(CharacterPortraitDemo::Opening({0, 0}, {400, 460}, {0, 0}).width, 0.0f);
}

}  // namespace
