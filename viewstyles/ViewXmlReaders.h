#pragma once

#include "xml/XMLInput.h"

#include <string_view>

// Attribute readers of the view-style elements: a missing attribute or a text that is no value
// of the kind leaves the member as it was.

// A field by its key text (FieldNameFromIndex); a name that is no field changes nothing.
bool ReadFieldAttribute(CXMLInputStream& input, std::string_view name, int& field);
// A whole decimal number (ParseWholeDecimal) within minimum-maximum.
bool ReadDecimalAttribute(CXMLInputStream& input, std::string_view name, int& value, int minimum, int maximum);
