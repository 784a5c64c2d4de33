#pragma once

#include <cstdint>

// A task's key: its Unique ID. Bits 22-31 hold the subproject number (0 for the project's own
// tasks), bits 0-21 the task number within its plan. Keys from 0x7FC00000 up are dummy keys of
// group-header and duplicate rows of a grouped working set.
using TaskKey = std::uint32_t;
constexpr TaskKey kFirstDummyTaskKey = 0x7FC00000u;
constexpr TaskKey kNoTaskKey = 0xFFFFFFFFu;
constexpr int kSubprojectKeyShift = 22;

// True for the dummy keys that name group-header and duplicate rows, never a task.
constexpr bool IsDummyTaskKey(TaskKey key) { return (key & 0xFFC00000u) == kFirstDummyTaskKey; }
