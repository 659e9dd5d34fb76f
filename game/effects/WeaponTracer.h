#pragma once
// A bullet tracer: a quad 6 units wide along the shot, as long as the shot, showing the four
// 16-pixel columns of the tracer texture one after the other (one per 0.016 s of game time) while
// sliding 2 units a frame along the shot; gone after the fourth.

#include "engine/core/Vector3.h"

class WeaponTracer {
public:
    static constexpr float MESH_WIDTH = 6.0f;
    static constexpr float TEXTURE_HEIGHT = 256.0f;
    static constexpr int COLUMN_WIDTH = 16;
    static constexpr int FRAME_COUNT = 4;
    static constexpr float FRAME_RATE = 0.016f;
    static constexpr int SORTING_ORDER_OFFSET = 10000;

    static void Create(Engine::Vector3 fromPosition, Engine::Vector3 targetPosition);
};
