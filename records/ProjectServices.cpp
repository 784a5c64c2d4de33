/*
 * Fills the service pointers; an empty set takes the platform's do-nothing objects, so only the
 * scheduler can be null and the reference getters need no check.
 */
#include "records/ProjectServices.h"

CProjectServices::CProjectServices()
    : m_ui(&tvplatform::SilentUiServices()), m_app(&tvplatform::NoAppServices()),
      m_drawing(&tvplatform::NoDrawingServices())
{
}

CProjectServices::CProjectServices(IScheduleCalculator* scheduler, tvplatform::IUiServices& ui,
                                   tvplatform::IAppServices& app, tvplatform::IDrawingServices& drawing)
    : m_scheduler(scheduler), m_ui(&ui), m_app(&app), m_drawing(&drawing)
{
}
