/*
 * Moves a task's assignment between its stored text and an edit box, in the direction
 * saveAndValidate gives. The resource set does the conversion both ways, with the same separator
 * for showing and for reading back.
 */
#include "structure/ResourceAssignmentExchange.h"

#include "structure/ProjectResourceSet.h"

#include "values/TextHelpers.h"

#include "platform/UiServices.h"

const char* const kResourceMissingMessage =
    "Resource does not exist.\n\nThe Resource must exist before you can assign it here.\n\nChose the Project tab and "
    "select Resources to create your list of Resources.";
const char* const kInvalidInitialsMessage =
    "Invalid Resource Initials.\n\nChose the Project tab and select Resources to check your list of Resources and "
    "Resource Initials.";

bool DDX_ResourceAssignment(tvplatform::IUiServices& ui, bool saveAndValidate, IEditControl& edit,
                            const CProjectResourceSet& resources, std::string& assignments, const CNumberType& numbers)
{
    if (!saveAndValidate) {
        edit.SetText(resources.FormatAssignment(assignments, 0, numbers));
        return true;
    }
    std::string parsed;
    // Refused units, such as a percentage that is not positive, end here too and show the same
    // message as an unknown name.
    if (!resources.ParseResourceNames(edit.GetText(), parsed, numbers, resources.DisplaySeparator())) {
        ui.MessageBox(kResourceMissingMessage, "Torvanel", tvplatform::MB_OK);
        return false;
    }
    assignments = std::move(parsed);
    return true;
}
