/*
 * Keeps what a later start needs to reopen a session in two places joined by one identifier: a
 * settings subkey with numbered document entries, and a private folder with the automatic saves
 * and a lock file. The identifier becomes part of a key and of a folder path, so the methods that
 * read, write or delete there check it first and do nothing when it is malformed; StateFolder
 * itself does not check. HoldWhileRunning keeps its lock in m_running, and a second handler built
 * with the same identifier sees that lock through IsHeldByRunningProgram.
 */
#include "shell/SessionRecovery.h"

#include "platform/AtomicFile.h"
#include "platform/SettingsStore.h"
#include "shell/AppServices.h"

#include <sys/stat.h>

#include <cstdlib>
#include <random>

namespace fs = std::filesystem;

namespace {

std::string SessionKey(const std::string& identifier)
{
    return std::string(kProfileKeyPath) + "\\" + identifier;
}

// Creates the folder when missing and makes it private; false when that fails.
bool MakePrivateFolder(const fs::path& folder)
{
    std::error_code error;
    fs::create_directories(folder, error);
    // The mode is also set on a folder that was there before, so wider rights are narrowed; only
    // the last folder of the path gets 0700, not the parents created on the way.
    return !error && ::chmod(folder.c_str(), 0700) == 0;
}

} // namespace

CSessionRecovery::CSessionRecovery() : m_identifier(NewIdentifier()) {}

// The text is stored unchecked, since it may come from the settings; the methods that use it test
// it.
CSessionRecovery::CSessionRecovery(std::string identifier) : m_identifier(std::move(identifier)) {}

std::string CSessionRecovery::NewIdentifier()
{
    std::random_device random;
    static const char digits[] = "0123456789abcdef";
    std::string text;
    // The device yields values over the whole unsigned range, which 16 divides evenly, so no digit
    // is favoured.
    for (int i = 0; i < 32; ++i)
        text += digits[random() % 16];
    return text;
}

bool CSessionRecovery::IsValidIdentifier(const std::string& identifier)
{
    // An empty identifier must fail: StateFolder would then name the folder shared by all
    // sessions, and RemoveSession would delete it whole.
    if (identifier.empty() || identifier.size() > 64)
        return false;
    for (char c : identifier)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

void CSessionRecovery::SaveDocumentList(tvplatform::SettingsStore& store, const std::vector<Entry>& documents) const
{
    if (!IsValidIdentifier(m_identifier))
        return;
    const std::string key = SessionKey(m_identifier);
    // The old subkey goes first because loading runs until a number is missing: after a list of
    // three, saving two would otherwise leave Document3 to be read back.
    store.DeleteKeyTree(key);
    store.CreateKey(key);
    for (std::size_t i = 0; i < documents.size(); ++i) {
        // Numbers start at 1, and a new document's empty path is written too, since a gap would
        // end the list on loading.
        store.SetString(key, "Document" + std::to_string(i + 1), documents[i].path);
        store.SetString(key, "Autosave" + std::to_string(i + 1), documents[i].autosave);
    }
    store.Save();
}

std::vector<CSessionRecovery::Entry> CSessionRecovery::LoadDocumentList(const tvplatform::SettingsStore& store) const
{
    std::vector<Entry> documents;
    if (!IsValidIdentifier(m_identifier))
        return documents;
    const std::string key = SessionKey(m_identifier);
    // Automatic saves are matched against this folder by path text, so one written under a
    // different XDG_STATE_HOME is dropped and its document loads with an empty autosave.
    const fs::path folder = StateFolder();
    for (std::size_t i = 1;; ++i) {
        const auto path = store.GetValue(key, "Document" + std::to_string(i));
        if (!path || path->type != tvplatform::SettingsType::String)
            break;
        Entry entry{path->data, {}};
        const auto autosave = store.GetValue(key, "Autosave" + std::to_string(i));
        // Only an automatic save inside the session's own folder is taken.
        if (autosave && autosave->type == tvplatform::SettingsType::String && !autosave->data.empty() &&
            fs::path(autosave->data).parent_path() == folder)
            entry.autosave = autosave->data;
        documents.push_back(entry);
    }
    return documents;
}

fs::path CSessionRecovery::StateFolder() const
{
    const char* state = std::getenv("XDG_STATE_HOME");
    fs::path base;
    if (state && state[0] == '/')
        base = state;
    else if (const char* home = std::getenv("HOME"))
        base = fs::path(home) / ".local" / "state";
    else
        base = "/tmp";
    return base / "torvanel" / m_identifier;
}

std::string CSessionRecovery::WriteAutosave(int index, const std::string& content) const
{
    if (!IsValidIdentifier(m_identifier))
        return {};
    const fs::path folder = StateFolder();
    if (!MakePrivateFolder(folder))
        return {};
    std::error_code error;
    // The index alone names the file, so 2 gives autosave2.tvs and a later save with the same
    // index replaces it.
    const fs::path file = folder / ("autosave" + std::to_string(index) + ".tvs");
    tvplatform::AtomicSaveOptions options;
    options.newTargetMode = tvplatform::NewTargetMode::Private;
    if (!tvplatform::SaveFileAtomically(file, content, options, error))
        return {};
    ::chmod(file.c_str(), 0600);
    return file.string();
}

void CSessionRecovery::RemoveSession(tvplatform::SettingsStore& store) const
{
    if (!IsValidIdentifier(m_identifier))
        return;
    if (store.DeleteKeyTree(SessionKey(m_identifier)))
        store.Save();
    // The folder is removed even when the settings had no subkey, and an error here is dropped.
    std::error_code error;
    fs::remove_all(StateFolder(), error);
}

bool CSessionRecovery::HoldWhileRunning()
{
    // The folder has to exist before the marker inside it can be opened.
    if (!IsValidIdentifier(m_identifier) || !MakePrivateFolder(StateFolder()))
        return false;
    if (m_running.Open(RunningMarker(), tvplatform::LockedFile::Access::Append) != tvplatform::LockedFile::Result::Opened)
        return false;
    ::chmod(RunningMarker().c_str(), 0600);
    return true;
}

bool CSessionRecovery::IsHeldByRunningProgram() const
{
    if (!IsValidIdentifier(m_identifier))
        return false;
    // A lock that refuses ours belongs to a program that still runs: the lock goes with it.
    tvplatform::LockedFile probe;
    // Only InUse counts as held; a missing marker or another failure means no. The probe is a
    // local object, so m_running is left alone.
    return probe.Open(RunningMarker(), tvplatform::LockedFile::Access::Read) == tvplatform::LockedFile::Result::InUse;
}
