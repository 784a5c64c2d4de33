/*
 * Classifies a file's bytes by trying UTF-8 first and falling back to a code page only when that
 * fails, so the language callback runs only for bytes that are not UTF-8.
 */
#include "exchange/TextFileDecoding.h"

#include "values/CodePages.h"

TextFileBytes DecodeTextFileBytes(std::string_view bytes, std::string& text,
                                  int (*languageOf)(std::string_view, void*), void* context)
{
    if (bytes.find('\0') != std::string_view::npos)
        return TextFileBytes::NotText;
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    const bool marked = bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark;
    if (marked)
        bytes.remove_prefix(kByteOrderMark.size());
    if (IsValidUtf8Text(bytes)) {
        // Here text is left untouched, so the caller must go on with its own bytes.
        if (!marked)
            return TextFileBytes::AsTheyAre;
        text.assign(bytes);
        return TextFileBytes::Decoded;
    }
    const int language = languageOf ? languageOf(bytes, context) : 0;
    bool allDefined = true;
    text = DecodeCodePage(bytes, CodePageOfLanguage(language), &allDefined);
    return allDefined ? TextFileBytes::Decoded : TextFileBytes::NotText;
}
