#pragma once
// A test fixture for the whole game drawn by the GL backend (on the X display when there is one, else
// on SDL's offscreen driver): loads a scene, runs frames, and reads back the frame's pixels by screen
// or world position.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/render/CameraView.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Runtime.h"

namespace TestSupport {

struct Rgb {
    int r, g, b;
};

class RenderedGame : public ::testing::Test {
protected:
    static constexpr int WIDTH = 1280;
    static constexpr int HEIGHT = 720;

    // Installs the engine with a window of WIDTH × HEIGHT, registers the game and loads the scene;
    // fails the test when no GL window can be made.
    void StartScene(const std::string& sceneName);
    void Frames(int count);
    // Keeps the drawn frame (and the main camera's view of it) for the pixel readers below; writes it
    // as a PNG too when the environment variable ROLLFIRE_SHOT names a file.
    void ReadFrame();

    // The pixel at screen (x, y) from the lower-left, clamped to the frame.
    Rgb Pixel(int x, int y) const;
    Rgb At(Engine::Vector3 world) const;
    // World-space samples (every half unit) of a rectangle that pass `test`.
    template <typename Test>
    int CountWorld(Engine::Vector3 from, Engine::Vector3 to, Test test) const {
        int n = 0;
        for (float y = from.y; y <= to.y; y += 0.5f)
            for (float x = from.x; x <= to.x; x += 0.5f) n += test(At({x, y, 0})) ? 1 : 0;
        return n;
    }
    template <typename Test>
    int CountScreen(int x0, int y0, int x1, int y1, Test test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(Pixel(x, y)) ? 1 : 0;
        return n;
    }

    Engine::Runtime runtime;
    Engine::RenderSystem* render = nullptr;
    Engine::CameraView camera;
    std::vector<std::uint8_t> pixels;
    int width = 0;
    int height = 0;
};

}  // namespace TestSupport
