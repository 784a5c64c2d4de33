#include "chartviews/LineTracker.h"
#include "chartviews/Tracker.h"

bool CTracker::TrackMoveInChart(IGanttTrackPane& /*pane*/, tvplatform::PointI /*point*/)
{
    return false;
}

bool CTracker::TrackInChart(IGanttTrackPane& /*pane*/, int /*handle*/, tvplatform::PointI /*point*/)
{
    return false;
}

bool CLineTracker::TrackInGanttChart(IGanttTrackPane& /*pane*/)
{
    return false;
}
