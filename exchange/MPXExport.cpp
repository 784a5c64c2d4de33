#include "exchange/MPXExport.h"

#include "exchange/MPXFormat.h"
#include "exchange/MPXOutput.h"
#include "exchange/MPXRecordWriters.h"
#include "fielddefs/FieldSet.h"
#include "records/ProjectRecords.h"
#include "values/CodePages.h"
#include "values/ProjectLocale.h"

#include <ostream>

namespace {

// Decimal places of durations and numbers in the file: a minute of a month (9,600 minutes at
// 8 hours and 20 days) is about 0.0001 of it, so six places always hold the exact minute.
constexpr int kExactDurationPlaces = 6;

bool HasField(const CFieldSet& fields, int field)
{
    for (int i = 0; i < fields.GetCount(); ++i)
        if (fields.GetFieldId(i) == field)
            return true;
    return false;
}

void AddField(CFieldSet& fields, int field, unsigned format)
{
    if (!HasField(fields, field))
        fields.FindField(field, format, {}, false);
}

// Switches the export number formatter to the export language and to the separators that the
// file's record 10 declares (the currency settings'), with places enough that every duration
// reads back to the minute it holds, and puts it back as it was however the export ends. The
// estimate mark and month units stay on: the format has a place for both ("2d?", "1mo", "1emo"),
// and a file written without them came back with other durations than it was written from.
class CExportFormatterScope
{
public:
    CExportFormatterScope(CNumberType& numbers, const CCurrencyType& declared, int language)
        : m_numbers(numbers), m_saved(numbers)
    {
        if (language != numbers.language)
            numbers.SetUnitLanguage(language);
        if (!declared.decimalSeparator.empty() && declared.decimalSeparator != declared.thousandsSeparator) {
            numbers.decimalSeparator = declared.decimalSeparator;
            numbers.thousandsSeparator = declared.thousandsSeparator;
        }
        numbers.digits = kExactDurationPlaces;
        numbers.showEstimated = 1;
        numbers.useMonths = 1;
    }
    ~CExportFormatterScope()
    {
        if (m_numbers.language != m_saved.language)
            m_numbers.SetUnitLanguage(m_saved.language);
        m_numbers = m_saved;
    }
    CExportFormatterScope(const CExportFormatterScope&) = delete;
    CExportFormatterScope& operator=(const CExportFormatterScope&) = delete;

private:
    CNumberType& m_numbers;
    const CNumberType m_saved;
};

} // namespace

void AddMPXDefaultFields(CFieldSet& fields)
{
    AddField(fields, FID_ID, FIELD_FORMAT_PLAIN);
    AddField(fields, FID_UNIQUE_ID, FIELD_FORMAT_PLAIN);
    AddField(fields, FID_NAME, FIELD_FORMAT_PLAIN);
    AddField(fields, FID_RESOURCE_NAMES, FIELD_FORMAT_PLAIN);
    AddField(fields, FID_DURATION, FIELD_FORMAT_PLAIN);
    AddField(fields, FID_WORK, FIELD_FORMAT_STORED);
    AddField(fields, FID_CONSTRAINT_DATE, FIELD_FORMAT_STORED);
    AddField(fields, FID_CONSTRAINT_TYPE, FIELD_FORMAT_PLAIN);
    for (int field = 0; field <= 243; ++field) {
        const FieldTypeCode type = FieldValueType(field);
        if (type == FT_COMPUTED || field == FID_RESUME_NO_EARLIER_THAN)
            continue;
        const bool stored = type == FT_DATE || type == FT_DURATION || type == FT_WORK;
        AddField(fields, field, stored ? FIELD_FORMAT_STORED : FIELD_FORMAT_PLAIN);
    }
}

void AddMPXFlatFields(CFieldSet& fields)
{
    static const int kFlatFields[] = {
        23, 86, 14, 29, 34, 85, 27, 47, 35, 36, 37, 38, 39, 40, 21, 22, 20, 32, 41, 42, 43, 44, 17, 18, 100, 101,
        93, 0, 1, 2, 5, 8, 6, 7, 10, 16, 25, 24, 92, 82, 51, 54, 57, 60, 63, 66, 67, 68, 69, 70, 106, 107, 108,
        103, 104, 105, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 71, 87, 88, 89, 90, 91, 26,
    };
    for (int field : kFlatFields)
        AddField(fields, field, FIELD_FORMAT_PLAIN);
}

bool ExportMPX(CProjectRecords& records, std::ostream& file, CFieldSet& fields, int version, int language, bool flat)
{
    // The project's own language decides the code page, also for an English file.
    const int codePage = CodePageOfLanguage(records.Settings().DisplayNumbers().language);
    CExportFormatterScope scope(records.Settings().DisplayNumbers(), records.Settings().DisplayCurrency(), language);
    char32_t delimiter = records.Settings().GetDisplayListSeparator();
    if (delimiter == 0 || delimiter == U'"' || delimiter == U'\r' || delimiter == U'\n')
        delimiter = U',';
    if (fields.IsEmpty()) {
        if (flat)
            AddMPXFlatFields(fields);
        else
            AddMPXDefaultFields(fields);
    }
    CMPXOutput output(file, delimiter, codePage);
    WriteMPXFileHeader(output, version);
    WriteMPXCurrencySettings(records, output);
    WriteMPXDefaultSettings(records, output);
    WriteMPXDateTimeSettings(records, output);
    WriteMPXBaseCalendars(records, output);
    WriteMPXProjectHeader(records, output);
    WriteMPXResources(records, output, language);
    WriteMPXTaskModel(fields, output, language);
    const std::vector<std::string> outlineNumbers = MPXOutlineNumbers(records);
    for (int index = 0; index < records.TaskList().GetTaskCount(); ++index) {
        if (flat && index > 0 && records.IsSummaryAt(index) && !records.TaskHasLinks(index))
            continue;
        WriteMPXTask(records, output, fields, index, flat, outlineNumbers[static_cast<std::size_t>(index)]);
    }
    file.flush();
    return !file.fail();
}
