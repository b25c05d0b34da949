#pragma once
// The game's fixed-step arithmetic: the game screen's 20 ms timer hands over
// the time since its reference, and the game runs whole 16 ms steps for it.
// What is left under 16 ms is dropped (the next call counts from the time it
// read at its start), a long frame is capped at ten steps, and when the steps
// themselves took longer than 64 ms that time is not charged to the next call.
#include <cstdint>
#include <functional>

constexpr uint32_t kGameStepMs = 16;
constexpr uint32_t kMaxElapsedMs = 160;
constexpr uint32_t kSlowStepsMs = 64;

// Runs the steps owed since `last` (reading `clock` before and after them);
// answers the new reference time.
uint32_t RunFixedSteps(uint32_t last, const std::function<uint32_t()>& clock, const std::function<void()>& step);
