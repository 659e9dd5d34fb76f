#pragma once
// The one gate every flash of the game passes (muzzle flashes, tint flashes, pulsing aim lines):
// with the player's reduce-flashing setting on, at most MAX_PER_SECOND flashes start within any
// second of real time and those that do are softened; with it off every flash shows in full.

namespace FlashLimit {

inline constexpr int MAX_PER_SECOND = 3;
// The strength of a flash that shows while flashing is reduced (size or opacity).
inline constexpr float SOFTENED = 0.5f;

// Asks to start a flash now: 0 when it must not show, otherwise the strength to show it at.
float Request();
// Whether flashing is reduced (steady looks instead of pulses).
bool Reduced();

}  // namespace FlashLimit
