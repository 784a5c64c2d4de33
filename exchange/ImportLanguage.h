#pragma once

// The language ids the text import offers, in the order of their catalogue: 9 English, 10
// Spanish, 7 German, 20 Norwegian, 16 Italian, 12 French, 22 Portuguese, 41 Brazilian
// Portuguese, 13 Hebrew, 6 Danish, 29 Swedish, 19 Dutch, 17 Japanese, 18 Korean, 31748
// Traditional Chinese, 4 Simplified Chinese, 25 Russian, 5 Czech, 21 Polish.
const int* ImportLanguageIds(int& count);
