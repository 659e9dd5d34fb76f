#pragma once
// Collects keys on contact and opens key doors of a held colour, using the key up.

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/encounters/Key.h"

class KeyHolder : public Engine::Component {
    ROLLFIRE_COMPONENT(KeyHolder)
public:
    // Sender: this holder.
    Engine::Event<> OnKeysChanged;

    void OnTriggerEnter(Engine::Collider2D& other) override;
    void WriteReport(nlohmann::json& out) const override;

    const std::vector<Key::KeyType>& GetKeyList() const { return keyList; }
    void AddKey(Key::KeyType keyType);
    // Removes the first key of that type if any; raises OnKeysChanged either way.
    void RemoveKey(Key::KeyType keyType);
    bool ContainsKey(Key::KeyType keyType) const;

private:
    std::vector<Key::KeyType> keyList;
};
