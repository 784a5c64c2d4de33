#pragma once

#include <cstddef>
#include <string>

namespace tvplatform {

// Bytes in memory with a read position: the stream that pictures are written to and read from.
class MemoryStream
{
public:
    MemoryStream() = default;
    explicit MemoryStream(std::string bytes) : m_bytes(std::move(bytes)) {}

    // Replaces the contents and rewinds.
    void Assign(std::string bytes)
    {
        m_bytes = std::move(bytes);
        m_position = 0;
    }
    void Write(const std::string& bytes) { m_bytes += bytes; }
    // The bytes from the read position to the end; the position moves to the end.
    std::string ReadAll()
    {
        std::string rest = m_position < m_bytes.size() ? m_bytes.substr(m_position) : std::string();
        m_position = m_bytes.size();
        return rest;
    }
    void Rewind() { m_position = 0; }
    const std::string& Bytes() const { return m_bytes; }
    std::size_t Size() const { return m_bytes.size(); }

private:
    std::string m_bytes;
    std::size_t m_position = 0;
};

} // namespace tvplatform
