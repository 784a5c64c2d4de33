// The filter prompt: asks the value of a prompt test when its filter is applied.
#include "filters/FilterSpecification.h"

#include "platform/UiServices.h"
#include "records/ProjectRecords.h"

bool PromptForTestValue(const std::string& filterName, const CProjectRecords& records, CFilterTest& test)
{
    if (test.m_valueKind != FVK_PROMPT)
        return true;
    const std::string caption = filterName.empty() ? std::string("Filter Prompt") : "Filter: " + filterName;
    const std::string question = test.m_promptText.empty() ? std::string("Enter a value:") : test.m_promptText;
    // One dialog for the whole loop: after a refused answer it shows the refused text again.
    std::string answer;
    for (;;) {
        if (!records.Services().Ui().PromptFilterValue(caption, question, answer))
            return false;
        std::string normalised;
        if (ParseFilterValue(records, test.m_field, test.m_operator, answer, normalised, &test))
            return true;
        records.Services().Ui().MessageBox(
            "The data entered is not valid.\n\nThe data must be compatible with the field being tested (" +
                records.FieldDisplayTitle(test.m_field, true) + ")",
            "Torvanel", tvplatform::MB_OK | tvplatform::MB_ICONWARNING);
    }
}
