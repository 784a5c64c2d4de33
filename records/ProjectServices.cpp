#include "records/ProjectServices.h"

CProjectServices::CProjectServices()
    : m_ui(&tvplatform::SilentUiServices()), m_app(&tvplatform::NoAppServices())
{
}

CProjectServices::CProjectServices(IScheduleCalculator* scheduler, tvplatform::IUiServices& ui,
                                   tvplatform::IAppServices& app)
    : m_scheduler(scheduler), m_ui(&ui), m_app(&app)
{
}
