#include "shell/StartupGlobals.h"

#include "calendars/Calendar.h"
#include "fielddefs/FieldSet.h"
#include "fielddefs/GroupSpec.h"
#include "records/FontSet.h"

namespace {

// The creatable classes of the program's own subsystems; later subsystems add theirs here.
void RegisterProgramClasses(tvplatform::RuntimeClassRegistry& registry)
{
    registry.Register<CFontSet>("CFontSet");
    registry.Register<CCalendar>("CCalendar");
    registry.Register<CFieldSet>("CFieldSet");
    registry.Register<CGroupSpec>("CGroupSpec");
}

} // namespace

tvplatform::RuntimeClassRegistry& ProgramClasses()
{
    static const bool registered = (RegisterProgramClasses(tvplatform::RuntimeClasses()), true);
    (void)registered;
    return tvplatform::RuntimeClasses();
}
