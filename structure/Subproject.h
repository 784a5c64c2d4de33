#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One plan known to the project: the project's own linked plan, a plan inserted into it, or a
// plan whose tasks are reached through dependencies. Task keys carry the plan's number in their
// top 10 bits (the key prefix).
class CSubproject
{
public:
    // The key is masked to its prefix.
    CSubproject(const std::string& path, const std::string& name, std::uint32_t key, std::int32_t levelOffset);
    virtual ~CSubproject();

    void SetCalendarName(const std::string& text) { m_calendarName = text; }

    std::string m_path;              // the plan's file path; also the qualifier of link texts
    std::string m_name;              // the plan's name as the Project field shows it
    std::uint32_t m_keyPrefix = 0;   // 0 until a task of the plan has been seen
    // Outline level of the task that holds the inserted plan, plus that task's own plan's offset.
    std::int32_t m_levelOffset = 0;
    std::string m_calendarName;
    std::vector<std::string> m_calendarNames; // filled on first need
};

// The file name of a path without folder and extension (either slash separates folders).
std::string PlanNameFromPath(const std::string& path);
