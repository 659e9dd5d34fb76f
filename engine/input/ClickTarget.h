#pragma once
// Implemented by components that act on a click with the primary pointer button (UI buttons).

namespace Engine {

class ClickTarget {
public:
    virtual ~ClickTarget() = default;
    virtual void OnClick() = 0;
};

}  // namespace Engine
