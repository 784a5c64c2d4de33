/*
 * Maps the id of a refused entry to the English text shown for it.
 */
#include "records/InvalidValueMessages.h"

std::string_view InvalidValueMessageText(int messageId)
{
    // Each text is a string literal, so the returned view stays valid for the whole run and nobody
    // has to free it.
    switch (messageId) {
    case IVM_FIELD_VALUE: return "The field value is invalid";
    case IVM_DEPENDENCY: return "Invalid Dependency";
    case IVM_RESOURCE_NAME:
        return "Resource does not exist.\n\nThe Resource must exist before you can assign it here.\n\n"
               "Chose the Project tab and select Resources to create your list of Resources.";
    case IVM_RESOURCE_INITIALS:
        return "Invalid Resource Initials.\n\nChose the Project tab and select Resources to check your list of "
               "Resources and Resource Initials.";
    case IVM_FLAG: return "Invalid Flag value";
    case IVM_DATE: return "Invalid Date or Time";
    case IVM_DURATION: return "Invalid Duration";
    case IVM_CURRENCY: return "Invalid Currency Value";
    case IVM_NUMBER: return "Invalid Number";
    case IVM_PERCENT: return "Invalid Percentage";
    case IVM_VALUE_LIST:
        return "The value is not valid.\n\nEither the value must match the mask defined for the field or the field "
               "may only contain values from the value list.";
    // IVM_ACTIVITY_TEXT30 has no case of its own and ends here together with unknown ids, so a
    // caller cannot tell the two apart by the empty text.
    default: return {};
    }
}
