#pragma once

// The test program's operator new can be told to fail: after `count` more allocations the next
// one throws std::bad_alloc, once. A negative count lets every allocation through (the default).
void FailAllocationAfter(long count);
// True when the failure asked for has happened (or none was asked for).
bool AllocationFailureSpent();
