#include "engine/scene/Object.h"

namespace Engine {

// The table is never destroyed: handles held by other statics (template pools, registries) are still
// looked up while the program's statics are destroyed at exit, in an order no file controls.
std::vector<ObjectTable::Slot>& ObjectTable::Slots() {
    static auto* slots = new std::vector<Slot>;
    return *slots;
}

std::vector<std::uint32_t>& ObjectTable::FreeSlots() {
    static auto* free = new std::vector<std::uint32_t>;
    return *free;
}

Object* ObjectTable::Lookup(std::uint32_t index, std::uint32_t generation) {
    const auto& slots = Slots();
    if (index >= slots.size()) return nullptr;
    const Slot& slot = slots[index];
    return slot.generation == generation ? slot.object : nullptr;
}

std::size_t ObjectTable::LiveCount() { return Slots().size() - FreeSlots().size(); }

Object::Object() {
    auto& slots = ObjectTable::Slots();
    auto& free = ObjectTable::FreeSlots();
    if (!free.empty()) {
        slotIndex = free.back();
        free.pop_back();
    } else {
        slotIndex = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[slotIndex].object = this;
    slotGeneration = slots[slotIndex].generation;
}

Object::~Object() {
    auto& slot = ObjectTable::Slots()[slotIndex];
    slot.object = nullptr;
    ++slot.generation;
    ObjectTable::FreeSlots().push_back(slotIndex);
}

}  // namespace Engine
