/*
 * Checks two things the program sets up for itself: the registry that creates objects from class
 * names, and the default field lists. Class names must match exactly, including case, and a name
 * that isn't registered gives null.
 */
#include "shell/StartupGlobals.h"

#include "calendars/Calendar.h"
#include "fielddefs/FieldSet.h"
#include "fielddefs/GroupSpec.h"
#include "records/FontSet.h"
#include "values/ProgramFieldLists.h"

#include <gtest/gtest.h>

TEST(StartupGlobals, EveryRegisteredClassIsCreatedByNameAndAnUnknownNameGivesNone)
{
    auto& classes = ProgramClasses();
    EXPECT_NE(classes.CreateAs<CFontSet>("CFontSet"), nullptr);
    EXPECT_NE(classes.CreateAs<CCalendar>("CCalendar"), nullptr);
    EXPECT_NE(classes.CreateAs<CFieldSet>("CFieldSet"), nullptr);
    EXPECT_NE(classes.CreateAs<CGroupSpec>("CGroupSpec"), nullptr);
    // Goes through the registry itself, so a class added later is covered without a change here.
    // Each must be creatable by its own name and have schema 0.
    for (const auto& entry : classes.Entries()) {
        SCOPED_TRACE(entry.name);
        EXPECT_NE(classes.Create(entry.name), nullptr);
        EXPECT_EQ(entry.schema, 0u);
    }
    EXPECT_EQ(classes.Create("CNoSuchClass"), nullptr);
    EXPECT_EQ(classes.Create("cfontset"), nullptr);
    // A second request registers nothing twice.
    EXPECT_EQ(ProgramClasses().Entries().size(), classes.Entries().size());
}

TEST(StartupGlobals, FieldListDefaults)
{
    EXPECT_EQ(DefaultCustomTaskFields(), (std::vector<int>{51, 54}));
    // The spot checks fit 7 listed numbers, then 66 to 70 at indexes 7 to 11, then 199 to 218 at
    // indexes 12 to 31: 7 + 5 + 20 = 32.
    const std::vector<int> spelling = DefaultSpellcheckFields();
    ASSERT_EQ(spelling.size(), 32u);
    EXPECT_EQ(std::vector<int>(spelling.begin(), spelling.begin() + 7), (std::vector<int>{14, 15, 51, 54, 57, 60, 63}));
    EXPECT_EQ(spelling[7], 66);
    EXPECT_EQ(spelling[11], 70);
    EXPECT_EQ(spelling[12], 199);
    EXPECT_EQ(spelling.back(), 218);
}
