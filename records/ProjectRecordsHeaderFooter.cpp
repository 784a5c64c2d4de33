/*
 * Builds a header or footer line in one pass over the entries of a field set. Each entry yields a
 * label and the value of its field, and tabs separate the entries. Values come from the page
 * arguments, the project settings or the project's own text getters, and the entry's key says
 * which field, format and label side apply.
 */
#include "records/ProjectRecords.h"

#include "fielddefs/FieldSet.h"
#include "values/TextHelpers.h"

// The text of one page header or footer line, made of page fields (page number, file names) and
// project fields (texts and summary values).

std::string CProjectRecords::BuildHeaderFooterText(const CFieldSet& fields, int page, int pageCount,
                                                   int firstPageNumber, const std::string& documentPath) const
{
    // The value of one field; the style or format is the entry's sub-id.
    const auto value = [&](int field, int format) -> std::string {
        // Only some cases pass the format on; for the others the format in the key has no effect.
        // A field with no case gives an empty value, but the loop still writes its label and tab.
        switch (field) {
        case FID_BLANK: return " ";
        case FID_PAGE_NUMBER:
            return FormatPageNumber(page, pageCount, firstPageNumber, format);
        case FID_FILENAME: return FormatFileName(documentPath, format);
        case FID_DATASOURCE_FILENAME: return FormatFileName(Settings().GetDataSourcePath(), format);
        case FID_PROJECT_NAME: return Settings().GetProjectName();
        case FID_PROJECT_COMPANY: return Settings().GetCompany();
        case FID_PROJECT_MANAGER: return Settings().GetManager();
        case FID_PROJECT_CALENDAR: return Calendars().StoredProjectCalendarName();
        case FID_PROJECT_CURRENT_DATE: return GetCurrentDateText(format);
        case FID_PROJECT_START: return GetProjectStartText(format);
        case FID_PROJECT_FINISH: return GetProjectFinishText(format);
        case FID_PROJECT_BASELINE_START: return GetBaselineStartText(format);
        case FID_PROJECT_BASELINE_FINISH: return GetBaselineFinishText(format);
        case FID_PROJECT_ACTUAL_START: return GetActualStartText(format);
        case FID_PROJECT_ACTUAL_FINISH: return GetActualFinishText(format);
        case FID_PROJECT_SUBJECT: return Settings().GetSubject();
        case FID_PROJECT_AUTHOR: return Settings().GetAuthor();
        case FID_PROJECT_KEYWORDS: return Settings().GetKeywords();
        case FID_PROJECT_PERCENT_COMPLETE: return GetPercentCompleteText();
        case FID_PROJECT_PERCENT_WORK_COMPLETE: return GetWorkPercentText();
        case FID_PROJECT_WORK: return GetProjectWorkText(format);
        case FID_PROJECT_BASELINE_WORK: return GetBaselineWorkText();
        case FID_PROJECT_ACTUAL_WORK: return GetActualWorkText();
        case FID_PROJECT_DURATION: return GetProjectDurationText(format);
        case FID_PROJECT_BASELINE_DURATION: return GetBaselineDurationText();
        case FID_PROJECT_ACTUAL_DURATION: return GetActualDurationText();
        case FID_PROJECT_START_VARIANCE: return GetStartVarianceText();
        case FID_PROJECT_FINISH_VARIANCE: return GetFinishVarianceText();
        case FID_PROJECT_COST: return GetProjectCostText();
        case FID_PROJECT_BASELINE_COST: return GetBaselineCostText();
        case FID_PROJECT_ACTUAL_COST: return GetActualCostText();
        case FID_PROJECT_TITLE: return Settings().GetTitle();
        case FID_PROJECT_COMMENTS: return Settings().GetComments();
        default: return {};
        }
    };

    std::string text;
    const std::vector<std::uint32_t>& keys = fields.GetKeys();
    const std::vector<std::string>& labels = fields.GetLabels();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::uint32_t key = keys[i];
        static const std::string kNoLabel;
        // Labels pair with keys by position, and a label list shorter than the key list leaves the
        // remaining entries unlabelled. The fallback is a static string, so the reference binds to
        // a lasting object without a copy.
        const std::string& label = i < labels.size() ? labels[i] : kNoLabel;
        // The tab depends on position and not on content, so an empty entry still holds its place:
        // texts A, empty and C give A, two tabs, C.
        if (i > 0)
            text += '\t';
        // Nothing is inserted between label and value, so any spacing must be part of the label:
        // "Page " before a value of 3 gives "Page 3", and " pages" after it gives "3 pages".
        const bool labelAfter = CFieldSet::KeyLabelAfter(key);
        if (!labelAfter)
            text += label;
        text += value(CFieldSet::KeyField(key), static_cast<int>(CFieldSet::KeyFormat(key)));
        if (labelAfter)
            text += label;
    }
    return text;
}
