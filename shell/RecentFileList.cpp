/*
 * Holds the recent paths in memory and moves them to and from the settings store. Load and Add
 * both filter through IsUsableEntry and avoid repeats, so the list stays distinct and within
 * kSize. Add and Remove touch memory only; Save has to follow for a change to reach the store.
 */
#include "shell/RecentFileList.h"

#include "shell/AppServices.h"

#include "platform/SettingsStore.h"

#include <algorithm>

namespace {

constexpr const char* kSection = "Recent File List";

std::string EntryName(std::size_t index)
{
    return "File" + std::to_string(index + 1);
}

bool IsValidUtf8WithoutControls(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F)
            return false;
        // The lead byte tells the length of the sequence: 0xC3 starts two bytes, while 0x80 cannot
        // start one and gives 0.
        std::size_t length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        // The bounds test must come before the loop below reads the following bytes. 0xC0 and 0xC1
        // are refused because they could only spell ASCII in an overlong form.
        if (length == 0 || i + length > text.size() || (length == 2 && c < 0xC2))
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        // For example, C2 85 is the control character U+0085, while C2 A0 is U+00A0 and passes.
        if (length == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0)
            return false; // C1 control characters
        i += length;
    }
    return true;
}

} // namespace

bool CRecentFileList::IsUsableEntry(const std::string& path)
{
    return !path.empty() && path.front() == '/' && IsValidUtf8WithoutControls(path);
}

void CRecentFileList::Load(const tvplatform::SettingsStore& settings)
{
    m_paths.clear();
    for (std::size_t i = 0; i < kSize; ++i) {
        const std::string path = GetProfileString(settings, kSection, EntryName(i), "");
        // Dropped entries leave no gap: when File2 is unusable, File3 becomes the second path.
        if (IsUsableEntry(path) && std::find(m_paths.begin(), m_paths.end(), path) == m_paths.end())
            m_paths.push_back(path);
    }
}

void CRecentFileList::Save(tvplatform::SettingsStore& store) const
{
    const std::string key = std::string(kProfileKeyPath) + "\\" + kSection;
    for (std::size_t i = 0; i < kSize; ++i) {
        if (i < m_paths.size())
            store.SetString(key, EntryName(i), m_paths[i]);
        else
            store.DeleteValue(key, EntryName(i));
    }
    store.Save();
}

void CRecentFileList::Add(const std::string& path)
{
    if (!IsUsableEntry(path))
        return;
    // Erasing first makes a path already listed move to the front without pushing out the last
    // one.
    m_paths.erase(std::remove(m_paths.begin(), m_paths.end(), path), m_paths.end());
    m_paths.insert(m_paths.begin(), path);
    if (m_paths.size() > kSize)
        m_paths.resize(kSize);
}

bool CRecentFileList::Remove(const std::string& path)
{
    const auto found = std::find(m_paths.begin(), m_paths.end(), path);
    if (found == m_paths.end())
        return false;
    m_paths.erase(found);
    return true;
}
