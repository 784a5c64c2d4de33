#pragma once

#include "platform/AppServices.h"
#include "platform/UiServices.h"

class IScheduleCalculator;

// What a project is given by whoever owns it: the scheduler that computes its dates, the user
// interface it reports to and asks (status text, message boxes, the wait cursor, dialogs, the
// ribbon and panes), and the application's profile values and data files. The program builds
// one set and hands it to every document it makes; a document hands it to its records and to
// what it creates. The objects named stay with their owner and must outlive every project given
// them. A set built empty has no scheduler, a user interface that shows nothing (every box
// answers its first button) and no profile (reads give their defaults, no data files).
class CProjectServices
{
public:
    CProjectServices();
    CProjectServices(IScheduleCalculator* scheduler, tvplatform::IUiServices& ui, tvplatform::IAppServices& app);

    // The scheduler; null when the project is not to be scheduled.
    IScheduleCalculator* Scheduler() const { return m_scheduler; }
    tvplatform::IUiServices& Ui() const { return *m_ui; }
    tvplatform::IAppServices& App() const { return *m_app; }

private:
    IScheduleCalculator* m_scheduler = nullptr;
    tvplatform::IUiServices* m_ui;
    tvplatform::IAppServices* m_app;
};
