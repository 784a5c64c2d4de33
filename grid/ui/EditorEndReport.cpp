/*
 * Copies the text and ending key out of a GRN_ENDEDIT record; both outputs stay untouched when it
 * returns false.
 */
#include "grid/ui/EditorEndReport.h"

#include "grid/GridDefs.h"

bool ReadEditorEndReport(const tvplatform::NotifyHeader& header, tvplatform::LParam record, std::string& text,
                         unsigned& key)
{
    if (header.code != GRN_ENDEDIT || record == 0)
        return false;
    const auto& info = *reinterpret_cast<const GridDispInfo*>(record);
    text = info.item.text;
    key = static_cast<unsigned>(info.item.data);
    return true;
}
