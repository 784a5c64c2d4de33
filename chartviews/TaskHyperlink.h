#pragma once

#include <functional>
#include <string>

class CProjectDocument;

// The hyperlink of a task as its indicator opens it. The target comes from the project file,
// so it is never run through a shell: web and mail links open at once; anything else (a local
// file, another scheme), which the desktop's opener could start as a program or script the file
// chose, opens only after the user confirms it. A relative path is taken against the
// document's folder.

// The row's hyperlink target (field 130), empty when the task has none.
std::string GetTaskHyperlink(CProjectDocument& document, int row);
// The target as it is handed to the opener: a relative local path made absolute against the
// document's folder (when the document has one); other targets unchanged.
std::string ResolveHyperlinkTarget(const std::string& target, const std::string& documentPath);
// Whether the target opens without asking: http, https or mailto.
bool IsWebOrMailTarget(const std::string& target);
// Opens the row's hyperlink once through the opener (which answers whether it could); asks
// "Open '%s'?" (Yes, No) first unless IsWebOrMailTarget; "Cannot open the specified file." when
// the opener fails. False when nothing was opened.
bool OpenTaskHyperlink(CProjectDocument& document, int row, const std::function<bool(const std::string&)>& open);
