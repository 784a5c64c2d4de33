#pragma once

#include "platform/core/LogTarget.h"

#include <cstdio>
#include <string>

// Sends the log to a private temporary file while it lives, so that a test can see which
// assertion lines a call wrote; the previous target comes back afterwards.
class CAssertionCapture
{
public:
    CAssertionCapture() : m_previous(tvplatform::LogTarget()), m_file(std::tmpfile())
    {
        tvplatform::SetLogTarget(m_file);
    }
    ~CAssertionCapture()
    {
        tvplatform::SetLogTarget(m_previous);
        if (m_file)
            std::fclose(m_file);
    }
    CAssertionCapture(const CAssertionCapture&) = delete;
    CAssertionCapture& operator=(const CAssertionCapture&) = delete;

    std::string Text() const
    {
        std::string text;
        if (!m_file)
            return text;
        std::fflush(m_file);
        std::rewind(m_file);
        char buffer[512];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, m_file)) > 0)
            text.append(buffer, n);
        std::fseek(m_file, 0, SEEK_END);
        return text;
    }
    // Number of assertion lines written so far.
    int Count() const
    {
        const std::string text = Text();
        const std::string line = "FATAL: Assertion failure in ";
        int count = 0;
        for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
            ++count;
        return count;
    }

private:
    std::FILE* m_previous;
    std::FILE* m_file;
};
