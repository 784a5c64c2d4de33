#pragma once

#include "platform/GdiTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The clipboard and drag source as the program writes to them. Formats have numbers as the
// program's callers know them (plain text 1, a bitmap 8, registered names from 0xC000) and a
// MIME type under which the desktop offers them. The program owns the toolkit's writer and hands
// it to the views that copy and drag; tests hand in ScriptedClipboardWriter. The clipboard is
// read through ClipboardReader.h.
namespace tvplatform {

class IDropTarget;

constexpr unsigned kClipboardText = 1;  // UTF-8 text
constexpr unsigned kClipboardDib = 8;   // a picture of a view, offered as PNG

// The number of a named format: the same name always gets the same number (from 0xC000); an
// empty name gets 0.
unsigned RegisterClipboardFormat(const std::string& name);
// The name of a registered format ("" for an unknown number; the two standard formats answer
// "CF_TEXT" and "CF_DIB").
std::string ClipboardFormatName(unsigned format);
// What the desktop calls a format: "text/plain;charset=utf-8", "image/png", "text/csv" for
// "Csv", "text/rtf" for "Rich Text Format", "HTML Format" "text/html", and the program's own
// names as "application/x-torvanel-" with the name in lower case, blanks as hyphens
// ("Task Data": "application/x-torvanel-task-data"). Empty for an unknown number.
std::string ClipboardMimeType(unsigned format);
// The formats the program knows: the two standard ones and every registered name, in order.
std::vector<unsigned> KnownClipboardFormats();

// One offered format: its bytes (no final zero byte), or, for delayed rendering, a renderer
// asked each time a receiver wants them (false: nothing to give).
struct ClipboardFormatData
{
    unsigned format = 0;
    std::string bytes;
    std::function<bool(std::string&)> render;
};

// Drop effects of a drag.
enum : int { kDropNone = 0, kDropCopy = 1, kDropMove = 2, kDropLink = 4 };

class IClipboardWriter
{
public:
    virtual ~IClipboardWriter() = default;
    // Replaces the clipboard's contents with these formats (none: an empty clipboard owned by
    // the program). False when the clipboard could not be taken.
    virtual bool SetClipboard(std::vector<ClipboardFormatData> formats) = 0;
    // Runs a drag with these formats; answers the drop effect (kDropNone when cancelled).
    virtual int DoDragDrop(std::vector<ClipboardFormatData> formats, int allowedEffects) = 0;
};

// The writer that keeps nothing and answers false: what a holder without a clipboard uses.
IClipboardWriter& NoClipboardWriter();

// A writer for tests: keeps the last contents and asks delayed renderers when a test requests a
// format, as a receiving program would. A drag answers dropEffect; with a drop target and a path
// it is carried out over the target as the toolkit would: entered at the path's first point,
// moved over each point, then dropped at the last with the effect the last move answered (or
// left, when that was none), the target reading the formats as they are offered.
class ScriptedClipboardWriter : public IClipboardWriter
{
public:
    bool SetClipboard(std::vector<ClipboardFormatData> formats) override;
    int DoDragDrop(std::vector<ClipboardFormatData> formats, int allowedEffects) override;

    // The formats offered, in order.
    std::vector<unsigned> OfferedFormats() const;
    // What a receiver gets for a format: immediate bytes, or the renderer's answer now; false
    // when the format is not offered or the renderer gives nothing.
    bool Request(unsigned format, std::string& bytes) const;

    std::vector<ClipboardFormatData> contents;
    int setCount = 0;
    int dropEffect = kDropCopy;  // what the next drag answers without a drop target
    int lastAllowedEffects = 0;
    int dragCount = 0;
    IDropTarget* dropTarget = nullptr;   // not owned
    std::vector<PointI> dragPath;        // client points of the drop target
    unsigned dragKeys = 0x1;             // the key state of the scripted drag (left button)
    int lastOverEffect = kDropNone;      // what the target answered at the last point
};

} // namespace tvplatform
