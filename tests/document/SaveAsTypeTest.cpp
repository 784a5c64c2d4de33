/*
 * Scripted dialog answers drive DoSave with an empty path, and the tests then examine the folder,
 * the start of the written file, the message boxes and the document's path. One test runs pairs of
 * typed name and type, each in its own folder; the other has the target name already taken.
 * Answers must be queued before the DoSave that uses them.
 */
#include "PlanDocumentFixture.h"

#include "platform/UiServices.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

// The Save As dialog's file type decides the written file's extension.

class SaveAsTypeTest : public DocumentTest
{
protected:
    SaveAsTypeTest() { m_ui.openState = {}; }
    tvplatform::ScriptedUiServices& Ui() { return m_ui; }
    std::string Path(const std::string& name) const { return (m_dir / name).string(); }
};

// Before, the name the dialog gave was written as it stood: "x.tvs" with the type MPX wrote
// MPX into x.tvs, over the open document's own file.
TEST_F(SaveAsTypeTest, TheFileNameTakesTheExtensionOfTheChosenType)
{
    struct SCase {
        const char* typed;
        int format;
        const char* written;
        const char* start; // of the written file's bytes
    };
    // A known extension that does not fit the type is replaced, a fitting one stays in its own
    // letter case, and an unknown one counts as part of the name: "x.v2" as type 1 becomes
    // "x.v2.xml".
    const SCase kCases[] = {
        {"x.tvs", 2, "x.mpx", "MPX,"},
        {"x.tvs", 1, "x.xml", "<?xml"},
        {"x.mpx", 0, "x.tvs", "<?xml"},
        {"x.xml", 2, "x.mpx", "MPX,"},
        {"x", 2, "x.mpx", "MPX,"},
        {"x", 0, "x.tvs", "<?xml"},
        {"x.v2", 1, "x.v2.xml", "<?xml"},
        {"X.MPX", 2, "X.MPX", "MPX,"},
        {"X.Tvs", 0, "X.Tvs", "<?xml"},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(std::string(c.typed) + " as type " + std::to_string(c.format));
        tvtest::TempDir folder;
        auto document = MakePlanDocument(Services());
        // Saving to a stated path first gives the document a file of its own, whose bytes must
        // stay the same later.
        const std::string own = (folder / "own.tvs").string();
        ASSERT_TRUE(document->DoSave(own, true));
        const std::string ownBytes = tvtest::ReadFile(own);

        Ui().saveAnswers.push_back({true, (folder / c.typed).string(), c.format});
        Ui().boxes.clear();
        ASSERT_TRUE(document->DoSave("", true));
        EXPECT_TRUE(Ui().boxes.empty());
        const std::string written = (folder / c.written).string();
        // rfind from position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(tvtest::ReadFile(written).rfind(c.start, 0), 0u);
        std::vector<std::string> entries = {"own.tvs", c.written};
        // Sorting is by character code: "X.MPX" comes before "own.tvs", "x.mpx" after it.
        std::sort(entries.begin(), entries.end());
        EXPECT_EQ(tvtest::FolderEntries(folder.path()), entries) << "nothing written under the typed name";
        EXPECT_EQ(tvtest::ReadFile(own), ownBytes);
        if (c.format == 0)
            EXPECT_EQ(document->GetPathName(), written) << "the native save names the document";
        else
            EXPECT_EQ(document->GetPathName(), own) << "an export leaves the document's path";
        document->OnCloseDocument();
    }
}

TEST_F(SaveAsTypeTest, AnExistingFileOfTheChangedNameIsReplacedOnlyWhenTheUserAgrees)
{
    auto document = MakePlanDocument(Services());
    const std::string existing = Path("x.mpx");
    tvtest::WriteFile(existing, "kept");
    // No has to come first: after Yes the file holds MPX, and the check for "kept" would fail.
    for (const int answer : {tvplatform::IDNO, tvplatform::IDYES}) {
        SCOPED_TRACE(answer);
        Ui().boxes.clear();
        Ui().QueueAnswer(answer);
        Ui().saveAnswers.push_back({true, Path("x.tvs"), 2});
        EXPECT_EQ(document->DoSave("", true), answer == tvplatform::IDYES);
        ASSERT_EQ(Ui().boxes.size(), 1u);
        // The question names the file with its changed extension, not the typed "x.tvs".
        EXPECT_EQ(Ui().boxes[0].text, "'x.mpx' already exists.\n\nDo you want to replace it?");
        EXPECT_EQ(tvtest::ReadFile(existing).rfind(answer == tvplatform::IDYES ? "MPX," : "kept", 0), 0u);
        EXPECT_FALSE(std::filesystem::exists(Path("x.tvs")));
    }
    document->OnCloseDocument();
}
