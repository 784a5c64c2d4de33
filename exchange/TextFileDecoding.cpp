#include "exchange/TextFileDecoding.h"

#include "records/values/CodePages.h"

bool DecodeTextFileBytes(std::string_view bytes, std::string& text, int (*languageOf)(std::string_view, void*),
                         void* context)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    const bool marked = bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark;
    if (marked)
        bytes.remove_prefix(kByteOrderMark.size());
    if (IsValidUtf8Text(bytes)) {
        if (!marked)
            return false;
        text.assign(bytes);
        return true;
    }
    const int language = languageOf ? languageOf(bytes, context) : 0;
    text = DecodeCodePage(bytes, CodePageOfLanguage(language));
    return true;
}
