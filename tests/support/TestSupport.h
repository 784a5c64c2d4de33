#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tvtest {

// How many times slower code runs under AddressSanitizer: a time bound that guards against a
// quadratic step is stretched by it there, not dropped.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr int kSanitizerSlowdown = 5;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr int kSanitizerSlowdown = 5;
#else
inline constexpr int kSanitizerSlowdown = 1;
#endif
#else
inline constexpr int kSanitizerSlowdown = 1;
#endif

// A private folder for one test, removed again when the object goes.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// Sets an environment variable (or removes it, for nullopt) for the lifetime of the object.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, std::optional<std::string> value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_previous;
};

// Sends the log to a private file for the lifetime of the object, then restores the previous
// target and threshold.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    // Everything written to the log since the capture began.
    std::string Text() const;
    // Number of assertion lines written since the capture began.
    int Count() const;

private:
    std::FILE* m_file;
    std::FILE* m_previousTarget;
    int m_previousThreshold;
};

// Reads a whole file as bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);
// Writes bytes to a file, replacing it.
void WriteFile(const std::filesystem::path& path, const std::string& bytes);
// Bytes drawn from a fixed seed: the same damaged file in every run.
std::string RandomBytes(std::size_t count, unsigned seed);
// The names in a folder, sorted (so that a file left behind shows).
std::vector<std::string> FolderEntries(const std::filesystem::path& folder);

// The folder of real-world MPX and Microsoft Project XML files written by other programs,
// or an empty path when it is not present (tests that need it skip, saying so).
std::filesystem::path CorpusDir();

// The repository's own source folder (for fixtures under tests/).
std::filesystem::path SourceDir();

} // namespace tvtest
