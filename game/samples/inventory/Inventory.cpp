/*
 * Keeps items in a fixed row of slots with a stack limit per item type, and converts the row to
 * and from JSON. Add spreads an amount over the slots and Take empties one. An item's name is its
 * identity in the JSON, and FromJson applies the same stack limits as Add, so a loaded row obeys
 * the rules of a filled one.
 */
#include "game/samples/inventory/Inventory.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {
// Both tables are indexed by the ItemType value, so their entries must keep the order of that
// type.
constexpr const char* NAMES[Inventory::ITEM_TYPES] = {"Coin", "Potion", "Gem", "Sword", "Key"};
constexpr int MAX_STACKS[Inventory::ITEM_TYPES] = {50, 5, 10, 1, 1};
}  // namespace

int Inventory::MaxStack(ItemType type) { return MAX_STACKS[static_cast<int>(type)]; }

const char* Inventory::Name(ItemType type) { return NAMES[static_cast<int>(type)]; }

std::optional<ItemType> Inventory::FromName(const std::string& name) {
    for (int k = 0; k < ITEM_TYPES; ++k)
        if (name == NAMES[k]) return static_cast<ItemType>(k);
    return std::nullopt;
}

// Returns what did not fit, 0 when everything did. Adding 9 potions (limit 5) to a row with one
// stack of 3 puts 2 on that stack, 5 in the first empty slot and 2 in the next.
int Inventory::Add(ItemType type, int amount) {
    if (amount <= 0) return 0;
    int limit = MaxStack(type);
    // Started stacks are topped up before an empty slot is opened, which keeps slots free; a full
    // stack takes 0 and is passed over.
    for (ItemStack& s : slots) {
        if (s.Empty() || s.type != type) continue;
        int moved = std::min(amount, limit - s.amount);
        s.amount += moved;
        amount -= moved;
        if (amount == 0) return 0;
    }
    for (ItemStack& s : slots) {
        if (!s.Empty()) continue;
        s.type = type;
        s.amount = std::min(amount, limit);
        amount -= s.amount;
        if (amount == 0) return 0;
    }
    return amount;
}

ItemStack Inventory::Take(int slot) {
    // A slot number outside the row gives back a default stack and changes nothing.
    if (slot < 0 || slot >= SLOTS) return {};
    ItemStack taken = slots[static_cast<std::size_t>(slot)];
    slots[static_cast<std::size_t>(slot)] = {};
    return taken;
}

int Inventory::Total(ItemType type) const {
    int total = 0;
    for (const ItemStack& s : slots)
        if (!s.Empty() && s.type == type) total += s.amount;
    return total;
}

nlohmann::json Inventory::ToJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const ItemStack& s : slots) {
        // Empty slots are written as null so that each stack keeps its position in the list.
        if (s.Empty()) list.push_back(nullptr);
        else list.push_back({{"item", Name(s.type)}, {"amount", s.amount}});
    }
    return {{"slots", list}};
}

bool Inventory::FromJson(const nlohmann::json& document, std::string& error) {
    if (!document.is_object() || !document.contains("slots") || !document["slots"].is_array() ||
        document["slots"].size() != SLOTS) {
        error = "\"slots\" must be a list of " + std::to_string(SLOTS) + " entries";
        return false;
    }
    // Entries are read into a local row that replaces `slots` at the very end, so a bad entry
    // leaves the inventory unchanged.
    std::array<ItemStack, SLOTS> loaded{};
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        const nlohmann::json& entry = document["slots"][i];
        if (entry.is_null()) continue;
        std::string where = "slots[" + std::to_string(i) + "]";
        if (!entry.is_object() || !entry.contains("item") || !entry["item"].is_string() || !entry.contains("amount") ||
            !entry["amount"].is_number_integer()) {
            error = where + " must be null or {\"item\": name, \"amount\": whole number}";
            return false;
        }
        std::optional<ItemType> type = FromName(entry["item"].get<std::string>());
        if (!type) {
            error = where + ": unknown item \"" + entry["item"].get<std::string>() + "\"";
            return false;
        }
        long long amount = entry["amount"].get<long long>();
        // The limit depends on the item, so the type is resolved first: 5 potions pass, 5 swords
        // do not. Comparing before the cast keeps a huge number from wrapping into range.
        if (amount < 1 || amount > MaxStack(*type)) {
            error = where + ": amount " + std::to_string(amount) + " outside 1…" + std::to_string(MaxStack(*type));
            return false;
        }
        loaded[i] = {*type, static_cast<int>(amount)};
    }
    slots = loaded;
    return true;
}
