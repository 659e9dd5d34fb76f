#pragma once
// A grid inventory of item stacks: adding fills the stacks of the same item first, then empty slots
// in order, each stack up to its item's limit; a slot is taken out whole. Saved as JSON.

#include <array>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

enum class ItemType { Coin, Potion, Gem, Sword, Key };

struct ItemStack {
    ItemType type = ItemType::Coin;
    int amount = 0;
    bool Empty() const { return amount <= 0; }
};

class Inventory {
public:
    static constexpr int COLUMNS = 4;
    static constexpr int ROWS = 3;
    static constexpr int SLOTS = COLUMNS * ROWS;
    static constexpr int ITEM_TYPES = 5;

    static int MaxStack(ItemType type);
    static const char* Name(ItemType type);
    static std::optional<ItemType> FromName(const std::string& name);

    // What did not fit (0 when everything went in).
    int Add(ItemType type, int amount);
    // The slot's stack, leaving it empty; an empty stack for a slot out of range.
    ItemStack Take(int slot);
    const ItemStack& Slot(int slot) const { return slots[static_cast<std::size_t>(slot)]; }
    int Total(ItemType type) const;

    // {"slots": [{"item": "Coin", "amount": 12} or null, … one per slot]}.
    nlohmann::json ToJson() const;
    // Replaces the contents with a saved document; on a bad one (wrong shape, unknown item, an
    // amount outside 1…its limit) nothing changes and `error` says what was wrong.
    bool FromJson(const nlohmann::json& document, std::string& error);

private:
    std::array<ItemStack, SLOTS> slots{};
};
