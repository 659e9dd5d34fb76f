#pragma once
// Base of everything that lives in a scene (scene objects and components): an identity that
// handles (Engine::Ref) can check, so that a reference to a destroyed object reads as none.

#include <cstdint>
#include <vector>

namespace Engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint32_t SlotIndex() const { return slotIndex; }
    std::uint32_t SlotGeneration() const { return slotGeneration; }
    // True once destruction was asked for; the object stays readable until the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested; }

protected:
    bool destroyRequested = false;

private:
    std::uint32_t slotIndex;
    std::uint32_t slotGeneration;
};

// Slots of all live objects. A slot's generation grows when its object dies, so a handle made
// for an earlier object of that slot no longer matches.
class ObjectTable {
public:
    static Object* Lookup(std::uint32_t index, std::uint32_t generation);
    static std::size_t LiveCount();

private:
    friend class Object;
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    static std::vector<Slot>& Slots();
    static std::vector<std::uint32_t>& FreeSlots();
};

}  // namespace Engine
