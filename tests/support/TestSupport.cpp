/*
 * Gives tests guards that change something outside the test and undo it on destruction, plus
 * helpers that read, write, generate and list files and find the fixture folders. ScopedEnv and
 * LogCapture save the old state in the constructor and put it back in the destructor, so two
 * guards over the same variable or log must end in reverse order, as nested scopes do. Both touch
 * state shared by the whole process. The file helpers report no errors: a failed read or listing
 * simply comes back empty.
 */
#include "support/TestSupport.h"

#include "platform/LogTarget.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <unistd.h>

namespace tvtest {

TempDir::TempDir()
{
    // mkdtemp overwrites the X's in place, so it needs a writable string; when it fails, m_path
    // stays empty and the destructor removes nothing.
    std::string pattern = (std::filesystem::temp_directory_path() / "tvtest-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data()))
        m_path = made;
}

TempDir::~TempDir()
{
    std::error_code ec;
    if (!m_path.empty())
        std::filesystem::remove_all(m_path, ec);
}

ScopedEnv::ScopedEnv(const char* name, std::optional<std::string> value) : m_name(name)
{
    // Copied before the change, since setenv may invalidate getenv's pointer; nullopt keeps "was
    // not set" apart from "was set but empty".
    if (const char* previous = std::getenv(name))
        m_previous = previous;
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

ScopedEnv::~ScopedEnv()
{
    if (m_previous)
        setenv(m_name.c_str(), m_previous->c_str(), 1);
    else
        unsetenv(m_name.c_str());
}

LogCapture::LogCapture()
    : m_file(std::tmpfile()), m_previousTarget(tvplatform::LogTarget()), m_previousThreshold(tvplatform::LogThreshold())
{
    tvplatform::SetLogTarget(m_file);
}

LogCapture::~LogCapture()
{
    // The log is pointed away from m_file before the file is closed, so it never holds a closed
    // stream.
    tvplatform::SetLogTarget(m_previousTarget);
    tvplatform::SetLogThreshold(m_previousThreshold);
    if (m_file)
        std::fclose(m_file);
}

std::string LogCapture::Text() const
{
    if (!m_file)
        return {};
    std::fflush(m_file);
    std::rewind(m_file);
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, m_file)) > 0)
        text.append(buffer, n);
    // Reading moved the position shared with the log's writer; back at the end, later lines
    // append.
    std::fseek(m_file, 0, SEEK_END);
    return text;
}

int LogCapture::Count() const
{
    const std::string text = Text();
    const std::string line = "FATAL: Assertion failure in ";
    int count = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        ++count;
    return count;
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string RandomBytes(std::size_t count, unsigned seed)
{
    std::mt19937 generator(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(generator() & 0xFF);
    return bytes;
}

std::vector<std::string> FolderEntries(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    // With an error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::filesystem::path CorpusDir()
{
    // CTest names the folder; a test program started by hand looks beside the repository (this
    // file's path may be relative to the build folder, hence the second candidate).
    std::error_code ec;
    // Once the variable is set it decides alone: a wrong path gives an empty result, not the
    // search below.
    if (const char* env = std::getenv("TORVANEL_CORPUS_DIR"))
        return std::filesystem::is_directory(env, ec) ? std::filesystem::path(env) : std::filesystem::path();
    const std::filesystem::path root = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    for (const std::filesystem::path& candidate : {root / ".." / "shared" / "corpus", root / ".." / ".." / "shared" / "corpus"})
        if (std::filesystem::is_directory(candidate, ec))
            return candidate;
    return {};
}

std::filesystem::path SourceDir()
{
    const char* env = std::getenv("TORVANEL_SOURCE_DIR");
    return env ? std::filesystem::path(env) : std::filesystem::current_path();
}

} // namespace tvtest
