#pragma once

// What the program's start hands to its frame library: the start decides alone, without the
// toolkit, whether another Torvanel already runs; only a start that opens a window loads the
// library (lib/libtorvanel_frame.so beside the program's folder) and calls its entry.
extern "C" {

struct TorvanelFrameStart {
    int argc;
    char** argv;
    // The names of the command line: files made absolute, the live link's names as they stand.
    const char* const* names;
    int nameCount;
    // The instance socket's folder and, for a primary, its election lock and listening
    // socket (-1 each otherwise); the frame owns them from here on.
    const char* instanceFolder;
    int instanceLock;
    int instanceListen;
};

// The frame's entry: runs the program and answers its exit code.
int TorvanelFrameMain(const TorvanelFrameStart* start);
using TorvanelFrameMainFunction = int (*)(const TorvanelFrameStart*);

}

// The library's file name, beside the program's folder: <program folder>/../lib/<name>.
inline constexpr const char* kTorvanelFrameLibrary = "libtorvanel_frame.so";
