#pragma once
// A handle to a scene object or component that reads as none once its target has been destroyed.

#include <cstdint>
#include <type_traits>

#include "engine/scene/Object.h"

namespace Engine {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: a null handle converts like a null pointer
    Ref(T* target) { Set(target); }  // NOLINT: handles are made from pointers everywhere

    template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) {  // NOLINT: derived handles convert to base handles
        Set(other.Get());
    }

    T* Get() const {
        if (generation == 0) return nullptr;
        return static_cast<T*>(ObjectTable::Lookup(index, generation));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { generation = 0; }

private:
    void Set(T* target) {
        if (target == nullptr) {
            generation = 0;
            return;
        }
        index = target->SlotIndex();
        generation = target->SlotGeneration();
    }

    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: never set
};

}  // namespace Engine
