#pragma once

#include "platform/Window.h"

#include <string>

// Reads the end report an in-place editor sends its parent (kMsgNotify with the editor's
// control id): the edited text and the key that ended the edit. False for any other
// notification, so that windows which do not know the grid's records can tell the two apart.
bool ReadEditorEndReport(const tvplatform::NotifyHeader& header, tvplatform::LParam record, std::string& text,
                         unsigned& key);
