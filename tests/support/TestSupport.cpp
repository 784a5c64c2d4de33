#include "support/TestSupport.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace tvtest {

TempDir::TempDir()
{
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

std::filesystem::path CorpusDir()
{
    const char* env = std::getenv("TORVANEL_CORPUS_DIR");
    std::filesystem::path dir = env ? env : "";
    std::error_code ec;
    if (dir.empty() || !std::filesystem::is_directory(dir, ec))
        return {};
    return dir;
}

std::filesystem::path SourceDir()
{
    const char* env = std::getenv("TORVANEL_SOURCE_DIR");
    return env ? std::filesystem::path(env) : std::filesystem::current_path();
}

} // namespace tvtest
