#pragma once

#include "values/ValueTypes.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tvplatform {
class IAppServices;
}

// Number of task field ids that carry a roll-up rule (0..243).
constexpr int kRollupFieldCount = 244;

// Program-wide defaults that new projects copy.
std::vector<std::uint16_t>& DefaultAliasFieldIds();
std::vector<std::string>& DefaultAliasTexts();
std::vector<std::uint16_t>& DefaultCategoryIds();
std::vector<std::string>& DefaultCategoryTexts();
std::array<std::uint8_t, kRollupFieldCount>& DefaultRollupRules();

// Settings written by the option dialogs to the application's profile as the defaults of new
// projects.
void WriteCalendarOptions(tvplatform::IAppServices& app, int calculateCostProgress, const std::string& projectCalendar,
                          PackedDuration criticalSlack, const std::string& noDateText, int multipleCriticalPaths,
                          int durationUnit, int workUnit, int scheduleDisplayLanguage, int progressFieldOption);
void WriteViewerOptions(tvplatform::IAppServices& app, int viewSwitch, int outlining, int hyperlinks, int taskInfo);
std::string GetPlanDisplayName(const std::string& path);

// Default titles and aliases of fields and style categories, program-wide.
std::string GetDefaultFieldTitle(int field);
std::string GetDefaultFieldAlias(int field);
void SetDefaultFieldAlias(int field, const std::string& text);
std::string GetGlobalStyleCategoryTitle(int category);
void SetGlobalStyleCategoryTitle(const std::string& text, int category);
void ResetGlobalStyleCategoryTitles();
