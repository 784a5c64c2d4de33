/*
 * Checks how the source of an import is chosen, an open project or a file on disk, and what is
 * then copied from it. The choice is set up first, then changed by picking a file or a project,
 * and the import calls fetch the source through an opener. FakeOpener stands in for real files, so
 * the tests can hand over a prepared project or a failure and see whether the source was closed.
 * The language list of the text import options is checked separately at the end.
 */
#include "exchange/ImportSourceChoice.h"
#include "exchange/TextImportOptions.h"

#include "records/ProjectRecordsFixture.h"
#include "structure/ValueList.h"
#include "values/FieldIds.h"

namespace {

// Opens the one prepared project, or nothing (an unreadable file), and counts the closings.
class FakeOpener : public IImportSourceOpener
{
public:
    CProjectRecords* Open(const std::string& path) override
    {
        opened.push_back(path);
        return source;
    }
    void Close() override { ++closed; }
    // Null plays the file that cannot be read. The project is borrowed from the test, which must
    // keep it alive.
    CProjectRecords* source = nullptr;
    std::vector<std::string> opened;
    int closed = 0;
};

using ImportSourceChoice = ProjectRecordsTest;

TEST_F(ImportSourceChoice, ListAndChoice)
{
    int own = 0, b = 0, a = 0;
    CImportSourceChoice alone;
    // The importing project cannot be its own source, so with no other project open only the file
    // is left to choose.
    alone.SetUp({{"Mine", &own, nullptr}}, &own);
    EXPECT_FALSE(alone.m_listEnabled);
    EXPECT_EQ(alone.m_choice, CImportSourceChoice::CHOICE_EXTERNAL_FILE);
    std::string message;
    EXPECT_FALSE(alone.Confirm(message));
    EXPECT_EQ(message, "You must select a file to import.");

    CImportSourceChoice choice;
    // The importing project drops out and the other two are sorted by title, so Alpha comes first
    // although it was given last.
    choice.SetUp({{"beta", &b, nullptr}, {"Mine", &own, nullptr}, {"Alpha", &a, nullptr}}, &own);
    ASSERT_EQ(choice.m_projects.size(), 2u);
    EXPECT_EQ(choice.m_projects[0].title, "Alpha");
    EXPECT_EQ(choice.m_choice, CImportSourceChoice::CHOICE_OPEN_PROJECT);
    choice.FileChosen("/x/y/plan.mpx");
    EXPECT_EQ(choice.m_choice, CImportSourceChoice::CHOICE_EXTERNAL_FILE);
    EXPECT_EQ(choice.FileTitle(), "plan");
    // Picking a project takes the choice back from the file, and Confirm then passes.
    choice.ProjectSelected(1);
    EXPECT_EQ(choice.m_choice, CImportSourceChoice::CHOICE_OPEN_PROJECT);
    EXPECT_TRUE(choice.Confirm(message));
}

TEST_F(ImportSourceChoice, ResourcesAndValueListsFromAFile)
{
    CProjectRecords& source = MakeRecords();
    // Emptied first so that the names expected below are exactly Ann and Bob.
    source.Resources().RemoveAll();
    std::string assignments;
    source.Resources().ParseResourceNamesAddingNew("Ann,Bob", nullptr, assignments, source.Settings().TransferNumbers(), U',');
    CProjectRecords target{CProjectServices()};

    FakeOpener unreadable;
    CImportSourceChoice choice;
    choice.SetUp({}, nullptr);
    choice.FileChosen("/x/plan.mpx");
    // The old name shows both outcomes: a failed import leaves it in place, a successful one
    // replaces the list instead of adding to it.
    std::vector<std::string> names{"old"}, initials, groups;
    EXPECT_FALSE(choice.ImportResources(unreadable, names, initials, groups));
    EXPECT_EQ(names, std::vector<std::string>{"old"});
    // Close is due even when Open gave nothing.
    EXPECT_EQ(unreadable.closed, 1);

    FakeOpener opener;
    opener.source = &source;
    ASSERT_TRUE(choice.ImportResources(opener, names, initials, groups));
    EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(initials.size(), 2u);
    EXPECT_EQ(groups.size(), 2u);
    EXPECT_EQ(opener.closed, 1);

    // A source without the list, or no source: the target stays as it was.
    CValueList list(FID_TEXT1);
    list.SetDefaultValue("kept");
    source.RemoveValueList(FID_TEXT1);
    // The first opener yields a project without a Text1 list, the second yields no project.
    for (FakeOpener* which : {&opener, &unreadable}) {
        EXPECT_FALSE(choice.ImportValueList(*which, list));
        EXPECT_EQ(list.GetFieldId(), FID_TEXT1);
        EXPECT_EQ(list.GetDefaultValue(), "kept");
    }
    source.GetOrCreateValueList(FID_TEXT1)->SetDefaultValue("copied");
    EXPECT_TRUE(choice.ImportValueList(opener, list));
    EXPECT_EQ(list.GetDefaultValue(), "copied");
}

TEST(TextImportOptions, LanguagesSortedByName)
{
    const std::vector<SImportLanguageEntry> entries = TextImportLanguageEntries();
    ASSERT_EQ(entries.size(), 19u);
    EXPECT_EQ(entries.front().name, "Brazilian Portuguese");
    EXPECT_EQ(entries.back().name, "Traditional Chinese");
    struct Case {
        int language;
        const char* name;
    };
    // 77 falls back to English, as 0 does.
    for (const Case& c : {Case{41, "Brazilian Portuguese"}, Case{0, "English"}, Case{77, "English"},
                          Case{31748, "Traditional Chinese"}}) {
        SCOPED_TRACE(c.language);
        const int index = FindImportLanguageEntry(entries, c.language);
        ASSERT_GE(index, 0);
        EXPECT_EQ(entries[static_cast<std::size_t>(index)].name, c.name);
    }
    // An index of -1, no entry selected, gives language 9.
    EXPECT_EQ(ChosenImportLanguage(entries, -1), 9);
    EXPECT_EQ(DateOrderTexts().size(), 3u);
}

} // namespace
