#pragma once

// String 103: the question a paste asks once when a pasted value is invalid (OK skips it and
// every later one, Cancel pastes nothing).
extern const char* const kPasteErrorText;
