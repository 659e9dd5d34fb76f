#pragma once
// The hidden per-frame driver of a timed callback: calls its bound step once per frame.

#include <functional>

#include "engine/scene/Component.h"

namespace Quillfen::Utils {

class UpdateHook : public Engine::Component {
    ROLLFIRE_COMPONENT(UpdateHook)
public:
    std::function<void()> onUpdate;

    void OnUpdate() override {
        if (onUpdate) onUpdate();
    }
};

}  // namespace Quillfen::Utils
