#pragma once

#include "platform/RuntimeClass.h"

// What the program sets up before it starts: the classes that documents and settings create by
// name, and the words the updater reports its progress with.

// The program's class registry with every creatable class registered (on the first call).
tvplatform::RuntimeClassRegistry& ProgramClasses();

// The report words of the updater, one per line of its output (see UpdateCheck.h).
constexpr const char* kUpdaterDownloadStart = "TorvanelDownloadStart";
constexpr const char* kUpdaterDownloadProgress = "TorvanelDownloadProgress";
constexpr const char* kUpdaterUpdateFailed = "TorvanelUpdateFailed";
constexpr const char* kUpdaterUpdateComplete = "TorvanelUpdateComplete";
