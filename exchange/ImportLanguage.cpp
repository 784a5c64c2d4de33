/*
 * Hands out a fixed table of language ids and its length; callers must not free it.
 */
#include "exchange/ImportLanguage.h"

#include <iterator>

namespace {

constexpr int kImportLanguageIds[] = {9, 10, 7, 20, 16, 12, 22, 41, 13, 6, 29, 19, 17, 18, 31748, 4, 25, 5, 21};

} // namespace

const int* ImportLanguageIds(int& count)
{
    count = static_cast<int>(std::size(kImportLanguageIds));
    return kImportLanguageIds;
}
