/*
 * Holds two program-wide field id lists as function-local statics, built empty on the first call
 * and handed out by mutable reference, and builds their default contents separately.
 */
#include "values/ProgramFieldLists.h"

#include "values/FieldIds.h"

std::vector<int>& CustomTaskFields()
{
    static std::vector<int> fields;
    return fields;
}

std::vector<int>& SpellcheckFields()
{
    static std::vector<int> fields;
    return fields;
}

std::vector<int> DefaultCustomTaskFields() { return {FID_TEXT1, FID_TEXT2}; }

std::vector<int> DefaultSpellcheckFields()
{
    std::vector<int> fields = {FID_NAME, FID_NOTES, FID_TEXT1, FID_TEXT2, FID_TEXT3, FID_TEXT4, FID_TEXT5};
    // Each loop needs the ids of its range to be consecutive.
    for (int id = FID_TEXT6; id <= FID_TEXT10; ++id)
        fields.push_back(id);
    for (int id = FID_TEXT11; id <= FID_TEXT30; ++id)
        fields.push_back(id);
    return fields;
}
