#pragma once

#include "platform/ClipboardWriter.h"

#include <string>
#include <utility>
#include <vector>

// The clipboard, and the data of a drag, as the program reads them: the formats offered (their
// numbers as ClipboardWriter.h gives them; formats the program has no number for are left out)
// and the bytes of one. The program owns the toolkit's reader of the clipboard and hands it to
// the views that paste; a drop target gets a reader over the drag's data. Tests hand in
// ScriptedClipboardReader. What is read is outside input: ClipboardText.h (values/) checks a
// text before it is used.
namespace tvplatform {

class IClipboardReader
{
public:
    virtual ~IClipboardReader() = default;
    // The formats offered, in the order the source gave them.
    virtual std::vector<unsigned> OfferedFormats() const = 0;
    virtual bool IsFormatOffered(unsigned format) const;
    // The bytes of one format as the source gave them (no final zero byte added); false when the
    // format is not offered or its bytes could not be had.
    virtual bool ReadFormat(unsigned format, std::string& bytes) const = 0;
};

// The reader of an empty clipboard: what a holder without a clipboard uses.
const IClipboardReader& NoClipboardReader();

// A reader over formats as a writer offers them (ClipboardFormatData): immediate bytes as they
// are, a delayed format rendered each time it is read. The list must outlive the reader. A drag
// inside the program reads its own formats this way.
class ClipboardDataReader : public IClipboardReader
{
public:
    explicit ClipboardDataReader(const std::vector<ClipboardFormatData>& formats) : m_formats(formats) {}
    std::vector<unsigned> OfferedFormats() const override;
    bool ReadFormat(unsigned format, std::string& bytes) const override;

private:
    const std::vector<ClipboardFormatData>& m_formats;
};

// A clipboard for tests: the formats set, in order; what a scripted writer holds can be taken
// over, as another program would read it. Counts the reads.
class ScriptedClipboardReader : public IClipboardReader
{
public:
    // Offers a format with these bytes (replacing an earlier entry of the format).
    void Set(unsigned format, std::string bytes);
    void Clear() { formats.clear(); }
    // Every format the writer holds, delayed ones rendered now; false when one gave nothing
    // (it is then left out).
    bool TakeFrom(const ScriptedClipboardWriter& writer);

    std::vector<unsigned> OfferedFormats() const override;
    bool ReadFormat(unsigned format, std::string& bytes) const override;

    std::vector<std::pair<unsigned, std::string>> formats;
    mutable int readCount = 0;
};

} // namespace tvplatform
