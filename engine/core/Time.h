#pragma once
// Frame time as game code reads it. The frame loop writes it once per frame (and per fixed step).

namespace Engine {

class Time {
public:
    // Scaled frame time: 0 while paused. Inside a fixed step, the fixed step length.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    // Game time: the sum of scaled frame times.
    static float GameTime();
    // Real seconds since start-up (in headless runs: the sum of unscaled frame times).
    static float RealtimeSinceStartup();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float step);
    // Frames begun since start-up; the first frame is 1.
    static long FrameCount();
    static bool InFixedStep();

    // Written by the frame loop only.
    struct State {
        float deltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        float gameTime = 0.0f;
        double realtime = 0.0;
        float timeScale = 1.0f;
        float fixedDeltaTime = 1.0f / 60.0f;
        long frameCount = 0;
        bool inFixedStep = false;
        float frameDeltaTime = 0.0f;  // kept while a fixed step reports its own delta
    };
    static State& Mutable();
    static void Reset();
};

}  // namespace Engine
