#include "records/ProjectRecords.h"

#include "filters/definitions/FieldSet.h"
#include "records/values/TextHelpers.h"

// The text of one page header or footer line, made of page fields (page number, file names) and
// project fields (texts and summary values).

std::string CProjectRecords::BuildHeaderFooterText(const CFieldSet& fields, int page, int pageCount,
                                                   int firstPageNumber, const std::string& documentPath) const
{
    // The value of one field; the style or format is the entry's sub-id.
    const auto value = [&](int field, int format) -> std::string {
        switch (field) {
        case 244: return " ";
        case 245:
            return FormatPageNumber(page, pageCount, firstPageNumber, format);
        case 246: return FormatFileName(documentPath, format);
        case 247: return FormatFileName(m_dataSourcePath, format);
        case 251: return m_projectName;
        case 252: return m_company;
        case 253: return m_manager;
        case 254: return m_projectCalendarName;
        case 255: return GetCurrentDateText(format);
        case 256: return GetProjectStartText(format);
        case 257: return GetProjectFinishText(format);
        case 258: return GetBaselineStartText(format);
        case 259: return GetBaselineFinishText(format);
        case 260: return GetActualStartText(format);
        case 261: return GetActualFinishText(format);
        case 262: return m_subject;
        case 263: return m_author;
        case 264: return m_keywords;
        case 265: return GetPercentCompleteText();
        case 266: return GetWorkPercentText();
        case 267: return GetProjectWorkText(format);
        case 268: return GetBaselineWorkText();
        case 269: return GetActualWorkText();
        case 270: return GetProjectDurationText(format);
        case 271: return GetBaselineDurationText();
        case 272: return GetActualDurationText();
        case 273: return GetStartVarianceText();
        case 274: return GetFinishVarianceText();
        case 275: return GetProjectCostText();
        case 276: return GetBaselineCostText();
        case 277: return GetActualCostText();
        case 278: return m_title;
        case 281: return m_comments;
        default: return {};
        }
    };

    std::string text;
    const std::vector<std::uint32_t>& keys = fields.GetKeys();
    const std::vector<std::string>& labels = fields.GetLabels();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::uint32_t key = keys[i];
        static const std::string kNoLabel;
        const std::string& label = i < labels.size() ? labels[i] : kNoLabel;
        if (i > 0)
            text += '\t';
        const bool labelAfter = CFieldSet::KeyLabelAfter(key);
        if (!labelAfter)
            text += label;
        text += value(CFieldSet::KeyField(key), static_cast<int>(CFieldSet::KeyFormat(key)));
        if (labelAfter)
            text += label;
    }
    return text;
}
