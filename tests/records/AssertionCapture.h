#pragma once

#include "support/TestSupport.h"

// Sends the log to a private temporary file while it lives, so that a test can see which
// assertion lines a call wrote; the previous target comes back afterwards.
using CAssertionCapture = tvtest::LogCapture;
