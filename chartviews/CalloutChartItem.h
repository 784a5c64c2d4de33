#pragma once

#include "platform/Window.h"

#include "vandrel/ChartProtocol.h"

#include <string>

class CAnnotation;

// The two chart messages the callout actions send to the chart that shows a callout: its
// rectangle (chart units) and its text (also the callout's own).
void SetCalloutItemRect(tvplatform::WindowHandle chart, ChartItemHandle item, ChartRect rect);
void SetCalloutText(CAnnotation& callout, const std::string& text);
