#pragma once

#include "values/ValueTypes.h"

#include <string>
#include <string_view>

class CXMLInputStream;
class CXMLOutputStream;
class IEditControl;
namespace tvplatform {
class IUiServices;
}

// Text forms of currency amounts: the symbol placed by the locale's positive and negative
// patterns, a number of decimal digits and the two separators. Texts are UTF-8.
class CCurrencyType
{
public:
    CCurrencyType();
    CCurrencyType(const CCurrencyType& source);
    virtual ~CCurrencyType();
    // Copies all seven members; a null source or the object itself is an internal error.
    virtual void CopyFrom(const CCurrencyType* source);
    virtual void Assign(const CCurrencyType& source);
    CCurrencyType& operator=(const CCurrencyType& source);

    void SetDefaults();
    void LoadUserLocale();
    // Re-reads the negative pattern and the separators; true when any changed.
    bool RefreshFromUserLocale();

    // The empty text for a value that is not valid.
    std::string FormatCurrency(const CostValue& value) const;
    // False (value untouched) for a text that is no amount, has two decimal separators or
    // does not fit the 64-bit count.
    bool ParseCurrency(std::string_view text, CostValue& value) const;
    // The amount as a whole number of the smallest unit (10 to the power -digits).
    std::string FormatScaledInteger(const CostValue& value) const;
    // Reads a whole number of the smallest unit; a text that already holds a decimal point is
    // read as that number of smallest units.
    bool ParseScaledInteger(std::string_view text, CostValue& value) const;

    // The attributes "symbol", "digits", "positiveOrder" and "negativeOrder" (CurrencyTypeXml.cpp).
    bool WriteXmlAttributes(CXMLOutputStream& stream) const;
    void ReadXmlAttributes(CXMLInputStream& stream);

    // A copy of the symbol.
    std::string GetSymbol() const { return symbol; }

    int digits;
    int negativeOrder;      // 0-15, the negative-currency patterns
    int positiveOrder;      // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
    std::string symbol;     // at most 7 characters
    std::string decimalSeparator;
    std::string thousandsSeparator;
    std::string negativeSign;
};

// Longest symbol kept, in characters.
constexpr std::size_t kMaxCurrencySymbolChars = 7;

// The locale's international currency code, at most 9 characters; "USD" when it gives none.
std::string GetLocaleCurrencyCode();
// Dialog data exchange of the currency edit: an empty or unreadable text fails with
// "Invalid Currency Value".
bool DDX_Currency(tvplatform::IUiServices& ui, CostValue& value, bool saveAndValidate, IEditControl& edit, const CCurrencyType& currencyType);
// Spin-button step: delta whole currency units; the old value stays when the sum does not fit.
void SpinCurrency(IEditControl& edit, const CCurrencyType& currencyType, int delta);
