/*
 * Turns raw clipboard bytes into checked text or a refusal with a message for the user.
 */
#include "values/ClipboardText.h"

#include "platform/ClipboardReader.h"
#include "values/Utf8.h"

SClipboardText CheckClipboardText(std::string bytes)
{
    SClipboardText result;
    // Cutting comes before the size check, so bytes behind the first zero never count towards the
    // limit.
    const std::size_t end = bytes.find('\0');
    if (end != std::string::npos)
        bytes.resize(end);
    // Exactly 64 MB still passes; one byte more is refused.
    if (bytes.size() > kMaxClipboardTextBytes) {
        result.status = ClipboardTextStatus::TooLarge;
        result.message = "The text on the Clipboard is larger than 64 MB. Nothing was pasted.";
        return result;
    }
    if (!IsValidUtf8Text(bytes)) {
        result.status = ClipboardTextStatus::NotUtf8;
        result.message = "The text on the Clipboard is not valid UTF-8 text. Nothing was pasted.";
        return result;
    }
    result.status = ClipboardTextStatus::Read;
    result.text = std::move(bytes);
    return result;
}

SClipboardText ReadClipboardText(const tvplatform::IClipboardReader& reader, unsigned format)
{
    std::string bytes;
    // The default result has status Absent and no message.
    if (!reader.ReadFormat(format, bytes))
        return {};
    return CheckClipboardText(std::move(bytes));
}
