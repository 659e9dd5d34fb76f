#pragma once
// Implemented by UI components that set their object's rectangle from the screen's shape: the UI
// system calls them, parents first, just before it lays out that rectangle.

namespace Engine {

class Canvas;

class LayoutController {
public:
    virtual ~LayoutController() = default;
    virtual void ControlLayout(const Canvas& canvas) = 0;
};

}  // namespace Engine
