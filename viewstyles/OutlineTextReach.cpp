/*
 * Reduces the fields a box shows to one value, the widest reach among them; a link field ends the
 * scan, because nothing reaches further.
 */
#include "viewstyles/OutlineTextReach.h"

#include "fielddefs/FieldSet.h"
#include "values/FieldIds.h"

#include <algorithm>

OutlineTexts OutlineTextsOf(const CFieldSet& fields)
{
    OutlineTexts reach = OutlineTexts::None;
    for (int i = 0; i < fields.GetCount(); ++i) {
        switch (fields.GetFieldId(i)) {
        case FID_ID:
        case FID_WBS:
        case FID_OUTLINE_NUMBER:
        case FID_OUTLINE_LEVEL:
            // std::max works because the enumerators are declared from narrowest to widest reach.
            reach = std::max(reach, OutlineTexts::FromFirstMoved);
            break;
        case FID_PREDECESSORS:
        case FID_SUCCESSORS:
        case FID_WBS_PREDECESSORS:
        case FID_WBS_SUCCESSORS:
            return OutlineTexts::Everywhere;
        default:
            break;
        }
    }
    return reach;
}
