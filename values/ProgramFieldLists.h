#pragma once

#include <vector>

// Program-wide lists of field ids kept with the settings: the fields the task information
// sheet offers as custom fields, and the fields whose texts the spelling check covers. Empty
// until the settings load fills them.
std::vector<int>& CustomTaskFields();
std::vector<int>& SpellcheckFields();

// The lists a first start gives: Text1 and Text2; Name, Notes, Text1 to Text30.
std::vector<int> DefaultCustomTaskFields();
std::vector<int> DefaultSpellcheckFields();
