// The currency format as four attributes of the element that holds it in the native document.
#include "values/CurrencyType.h"

#include "values/Utf8.h"

#include "xml/XMLInput.h"
#include "xml/XMLOutput.h"

bool CCurrencyType::WriteXmlAttributes(CXMLOutputStream& stream) const
{
    return stream.WriteAttribute("symbol", symbol) && stream.WriteIntAttribute("digits", digits) &&
           stream.WriteIntAttribute("positiveOrder", positiveOrder) &&
           stream.WriteIntAttribute("negativeOrder", negativeOrder);
}

void CCurrencyType::ReadXmlAttributes(CXMLInputStream& stream)
{
    const char* text = stream.FindAttribute("symbol");
    symbol = text ? Utf8Left(text, kMaxCurrencySymbolChars) : std::string();
    stream.GetIntAttribute("digits", digits);
    stream.GetIntAttribute("positiveOrder", positiveOrder);
    stream.GetIntAttribute("negativeOrder", negativeOrder);
}
