#pragma once

#include "platform/AppServices.h"
#include "platform/DrawingServices.h"
#include "platform/UiServices.h"

class IScheduleCalculator;

// What a project is given by whoever owns it: the scheduler that computes its dates, the user
// interface it reports to and asks (status text, message boxes, the wait cursor, dialogs, the
// ribbon and panes), the application's profile values and data files, and the drawing layer that
// measures texts and paints pictures. The program builds
// one set and hands it to every document it makes; a document hands it to its records and to
// what it creates. The objects named stay with their owner and must outlive every project given
// them. A set built empty has no scheduler, a user interface that shows nothing (every box
// answers its first button), no profile (reads give their defaults, no data files) and a drawing
// layer that measures and draws nothing.
class CProjectServices
{
public:
    CProjectServices();
    CProjectServices(IScheduleCalculator* scheduler, tvplatform::IUiServices& ui, tvplatform::IAppServices& app,
                     tvplatform::IDrawingServices& drawing = tvplatform::NoDrawingServices());

    // The scheduler; null when the project is not to be scheduled.
    IScheduleCalculator* Scheduler() const { return m_scheduler; }
    tvplatform::IUiServices& Ui() const { return *m_ui; }
    tvplatform::IAppServices& App() const { return *m_app; }
    tvplatform::IDrawingServices& Drawing() const { return *m_drawing; }

private:
    IScheduleCalculator* m_scheduler = nullptr;
    tvplatform::IUiServices* m_ui;
    tvplatform::IAppServices* m_app;
    tvplatform::IDrawingServices* m_drawing;
};
