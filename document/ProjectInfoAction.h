#pragma once

#include "document/Action.h"
#include "values/ValueTypes.h"

#include <array>
#include <string>

class CProjectRecords;

// The project information and settings that the project's property sheet edits, before and
// after, applied as one step. The creator fills the after state from the sheet and the before
// state from the records (CaptureBefore), then hands the action to the action manager.
class CProjectInfoAction : public CAction
{
public:
    // The seven project texts, in this order.
    enum ProjectText : int { TEXT_TITLE, TEXT_SUBJECT, TEXT_AUTHOR, TEXT_MANAGER, TEXT_COMPANY, TEXT_KEYWORDS,
                             TEXT_COMMENTS, TEXT_COUNT };
    using Texts = std::array<std::string, TEXT_COUNT>;

    // What the settings pages edit.
    struct Settings {
        DateValue defaultStartTime{};
        DateValue defaultFinishTime{};
        std::string currencySymbol;
        int currencyPlacement = 0;
        int durationUnits = 0;         // unit codes as in PackedDuration
        int workUnits = 0;
        int displayLanguage = 0;       // 0 automatic, 1 English
        int progressFieldOption = 0;   // 0, 1 or 2 for fields 32, 33 or 239
        int currencyDigits = 0;
        double hoursPerDay = 0;
        double hoursPerWeek = 0;
        double daysPerMonth = 0;
        int scheduleFromStart = 0;
        std::string unknownDateText;
        DateValue projectStart{};
        DateValue projectFinish{};
        int calculateActualCosts = 0;
        int multipleCriticalPaths = 0;
        int criticalSlack = 0;
        std::string calendarName;
        int permitViewSwitch = 0;
        int permitOutlining = 0;
        int permitHyperlinks = 0;
        int permitTaskInfo = 0;
    };

    CProjectInfoAction() = default;

    // Fills the before state from the records and copies it into the after state, which the
    // creator then changes.
    void CaptureBefore(const CProjectRecords& records);

    void Do(CProjectDocument* document) override;
    void Undo(CProjectDocument* document) override;
    const char* GetName() override { return "Project Information"; }

    Texts m_after;
    Texts m_before;
    int m_settingsFlag = 0; // 0: only the texts are applied
    Settings m_afterSettings;
    Settings m_beforeSettings;

private:
    static void Apply(CProjectDocument* document, int settingsFlag, const Texts& texts, const Settings& state,
                      const Settings& other);
};
