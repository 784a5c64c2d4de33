/*
 * Checks that symbol, digits and sign patterns survive being written as XML attributes and read
 * back. WrittenElement produces a single empty element in memory, and ReadElement parses such
 * bytes with a reader that passes the element's attributes to the currency type. Separators stay
 * out of the XML, so the reading object keeps its own.
 */
#include "values/CurrencyType.h"

#include "xml/XMLInput.h"
#include "xml/XMLOutput.h"

#include <gtest/gtest.h>

namespace {

// Reads the currency attributes of the document's root element into a currency type.
class CCurrencyReader : public CXMLObject
{
public:
    explicit CCurrencyReader(CCurrencyType& target) : m_target(target) {}
    int OnStartElement(CXMLInputStream& input, std::string_view) override
    {
        // The attributes are read during the start callback, while the input stands on that
        // element.
        m_target.ReadXmlAttributes(input);
        return 0;
    }

private:
    CCurrencyType& m_target;
};

std::string WrittenElement(const CCurrencyType& currency)
{
    std::string bytes;
    CXMLOutputStream out(bytes);
    out.BeginElement("project");
    // Attributes belong between opening the element and closing it.
    EXPECT_TRUE(currency.WriteXmlAttributes(out));
    out.EndEmptyElement();
    return bytes;
}

void ReadElement(const std::string& bytes, CCurrencyType& target)
{
    CCurrencyReader reader(target);
    CXMLInputStream input;
    ASSERT_TRUE(input.ParseBuffer(bytes, reader)) << input.GetErrorText();
}

} // namespace

TEST(CurrencyTypeXml, AttributesRoundTrip)
{
    CCurrencyType written;
    written.symbol = "€";
    written.digits = 3;
    written.positiveOrder = 2;
    written.negativeOrder = 14;
    std::string bytes = WrittenElement(written);
    // Pins the order of the attributes and the euro sign as a numeric character reference.
    EXPECT_NE(bytes.find("symbol=\"&#8364;\" digits=\"3\" positiveOrder=\"2\" negativeOrder=\"14\""), std::string::npos)
        << bytes;

    CCurrencyType read;
    read.decimalSeparator = ",";
    ReadElement(bytes, read);
    EXPECT_EQ(read.symbol, "€");
    EXPECT_EQ(read.digits, 3);
    EXPECT_EQ(read.positiveOrder, 2);
    EXPECT_EQ(read.negativeOrder, 14);
    EXPECT_EQ(read.decimalSeparator, ","); // separators are not stored
}

TEST(CurrencyTypeXml, LongSymbolIsCutAndMissingAttributesKeepOrClear)
{
    CCurrencyType written;
    written.symbol = "ABCDEFGHIJ";
    CCurrencyType read;
    ReadElement(WrittenElement(written), read);
    EXPECT_EQ(read.symbol, "ABCDEFG");

    read.symbol = "$";
    read.digits = 2;
    read.negativeOrder = 5;
    ReadElement("<project digits=\"1\"/>", read);
    // A missing symbol clears the old one, while a missing pattern keeps its value.
    EXPECT_EQ(read.symbol, "");
    EXPECT_EQ(read.digits, 1);
    EXPECT_EQ(read.negativeOrder, 5);
}
