#pragma once
// Game time. The time scale is global: 0 while paused, 0.2 in slow motion, 1 otherwise.
#include <cstdint>

struct Time {
    static inline float timeScale = 1.0f;
    static inline float fixedDeltaTime = 0.02f;
    static inline float maximumDeltaTime = 0.3333333f;
    static inline float deltaTime = 0;           // scaled, capped
    static inline float unscaledDeltaTime = 0;   // real
    static inline double time = 0;               // scaled time since start
    static inline double unscaledTime = 0;       // real time since start (frame start)
    static inline double fixedTime = 0;
    static inline uint64_t frameCount = 0;
    static inline bool inFixedStep = false;
    static double realtimeSinceStartup() { return unscaledTime; }
    static void Reset() {
        timeScale = 1.0f;
        fixedDeltaTime = 0.02f;
        deltaTime = unscaledDeltaTime = 0;
        time = unscaledTime = fixedTime = 0;
        frameCount = 0;
        inFixedStep = false;
    }
};
