/*
 * Looks up an attribute, converts its text and stores the result only after every check has
 * passed, returning whether it did.
 */
#include "viewstyles/ViewXmlReaders.h"

#include "values/FieldIds.h"
#include "values/ProjectLocale.h"
#include "viewstyles/DecimalText.h"

bool ReadFieldAttribute(CXMLInputStream& input, std::string_view name, int& field)
{
    const char* text = input.FindAttribute(name);
    if (!text)
        return false;
    const int id = FieldIndexFromName(text);
    // FID_BLANK alone is ambiguous: it is accepted only when the text is the blank field's own
    // name, otherwise the name is unknown.
    if (id == FID_BLANK && FieldNameFromIndex(FID_BLANK) != text)
        return false;
    field = id;
    return true;
}

bool ReadDecimalAttribute(CXMLInputStream& input, std::string_view name, int& value, int minimum, int maximum)
{
    const char* text = input.FindAttribute(name);
    int parsed = 0;
    if (!text || !ParseWholeDecimal(text, parsed) || parsed < minimum || parsed > maximum)
        return false;
    value = parsed;
    return true;
}
