#pragma once

#include "platform/core/Locale.h"

// The locales that belong to the language ids of the exchange formats (9 English, 7 German,
// 12 French, ..., 41 Brazilian Portuguese).

// The locale's values for a language id: the language's usual POSIX locale when the system
// has it, else the en-US values with the language id as primary language.
tvplatform::LocaleInfo LocaleForLanguage(int language);
// The language ids the text import offers, in the order of their catalogue.
const int* ImportLanguageIds(int& count);
