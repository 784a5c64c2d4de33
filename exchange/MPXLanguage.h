#pragma once

#include "platform/Locale.h"

#include <string>

class CProjectRecords;

// The language of an MPX file: the program knows 19 languages by their Windows primary language
// ids (9 English, 12 French, 10 Spanish, 22 Portuguese, 41 Brazilian Portuguese, 16 Italian,
// 7 German, 13 Hebrew, 6 Danish, 29 Swedish, 19 Dutch, 17 Japanese, 18 Korean, 31748
// Traditional Chinese, 4 Simplified Chinese, 25 Russian, 20 Norwegian, 5 Czech, 21 Polish).

// The Windows locale id of a language: L | 0x400, 1046 for Brazilian Portuguese (41); 0 gives
// the user's default locale 0x400.
int LocaleIdOfLanguage(int language);
// The date conventions of a language's locale: the installed POSIX locale of that language when
// there is one, else the user's locale with the language's primary language id.
tvplatform::LocaleInfo LocaleOfLanguage(int language);

// Looks at the open MPX file's raw bytes from its start (the task model's names, then the
// first task's Summary or Critical value and its Constraint Type) and answers the file's
// language, 0 when undecided. The project header's calendar name comes back in its raw bytes,
// to be decoded with the language's code page. The caller restores the file position.
int DetectMPXLanguage(CProjectRecords& records, std::string& rawCalendarName);
int DetectMPXLanguage(CProjectRecords& records);
