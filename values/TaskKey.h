#pragma once

#include <cstdint>

// A task's key: its Unique ID. Bits 22-31 hold the subproject number (0 for the project's own
// tasks), bits 0-21 the task number within its plan. Keys from 0x7FC00000 up are dummy keys of
// group-header and duplicate rows of a grouped working set.
using TaskKey = std::uint32_t;
constexpr TaskKey kFirstDummyTaskKey = 0x7FC00000u;
constexpr TaskKey kNoTaskKey = 0xFFFFFFFFu;
constexpr int kSubprojectKeyShift = 22;
// The subproject number's bits of a key (its plan's key prefix) and the task number's bits.
constexpr TaskKey kSubprojectMask = 0xFFC00000u;
constexpr TaskKey kPlanNumberMask = 0x3FFFFFu;

// True for the dummy keys that name group-header and duplicate rows, never a task.
constexpr bool IsDummyTaskKey(TaskKey key) { return (key & kSubprojectMask) == kFirstDummyTaskKey; }
