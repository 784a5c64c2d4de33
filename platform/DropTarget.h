#pragma once

#include "platform/GdiTypes.h"

// A window that takes drops: the toolkit's drop target of the window (platform/ui) calls it as a
// drag enters, moves over, leaves or drops, and a scripted drag (ScriptedClipboardWriter) does
// the same in tests. Points are client pixels of the window; the key state holds the buttons and
// keys of Window.h (kMouseLeft, kMouseRight, kMouseShift, kMouseControl); effects are the drop
// effects of ClipboardWriter.h (kDropNone, kDropCopy, kDropMove).
namespace tvplatform {

class IClipboardReader;

class IDropTarget
{
public:
    virtual ~IDropTarget() = default;
    // A drag enters the window with its data; the effect the window would take there.
    virtual int OnDragEnter(const IClipboardReader& data, unsigned keyState, PointI point) = 0;
    // The drag moves over the window; the effect the window would take at the point.
    virtual int OnDragOver(const IClipboardReader& data, unsigned keyState, PointI point) = 0;
    // The drag leaves the window, or ends over it without a drop.
    virtual void OnDragLeave() = 0;
    // The drop: the effect the last move answered (dropDefault) and the effects the source
    // allows (dropList); answers the effect performed (kDropNone when nothing was done).
    virtual int OnDrop(const IClipboardReader& data, int dropDefault, int dropList, PointI point) = 0;
};

} // namespace tvplatform
