#pragma once
// A runtime with a UI system (no renderer) and helpers that build canvases and rectangles.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Vector2.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace UiTest {

struct ScreenBox {
    Engine::Vector2 min;
    Engine::Vector2 max;
};

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A root overlay canvas with the default scaler.
    Engine::Canvas& MakeCanvas(const std::string& name = "Canvas");
    Engine::RectTransform& MakeRect(Engine::Transform& parent, const std::string& name, Engine::Vector2 anchorMin,
                                    Engine::Vector2 anchorMax, Engine::Vector2 pivot, Engine::Vector2 anchoredPosition,
                                    Engine::Vector2 sizeDelta);
    // A centred rectangle of that size at that anchored position.
    Engine::RectTransform& MakeBox(Engine::Transform& parent, const std::string& name, Engine::Vector2 position,
                                   Engine::Vector2 size);
    // The axis-aligned screen box of a rectangle (its canvas is an overlay or follows a camera).
    ScreenBox ScreenBoxOf(const Engine::RectTransform& rect, const Engine::Canvas& canvas) const;

    // One frame of 1/60 s with the input set by `input` after the frame's input was cleared.
    template <typename F>
    void Frame(F&& input) {
        Engine::Input::BeginFrame();
        input();
        runtime->Frame(1.0f / 60.0f);
    }
    void Frame() {
        Frame([] {});
    }
    void PressAt(Engine::Vector2 screen);
    void MoveTo(Engine::Vector2 screen);
    void Release();

    std::unique_ptr<Engine::Runtime> runtime;
    Engine::UiSystem* ui = nullptr;
};

}  // namespace UiTest
