#pragma once

#include <string>

class CNumberType;
class CProjectResourceSet;
class IEditControl;
namespace tvplatform {
class IUiServices;
}

// The message shown when a typed resource name names no resource.
extern const char* const kResourceMissingMessage;
// The message shown when typed initials name no resource.
extern const char* const kInvalidInitialsMessage;

// Data exchange of a task's assignment edit box. Loading shows the assignment as names; saving
// reads the box's whole text as names separated by the set's display separator: an unknown name
// shows the missing-resource message through ui and answers false with the assignment unchanged.
bool DDX_ResourceAssignment(tvplatform::IUiServices& ui, bool saveAndValidate, IEditControl& edit,
                            const CProjectResourceSet& resources, std::string& assignments, const CNumberType& numbers);
