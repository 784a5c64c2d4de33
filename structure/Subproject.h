#pragma once

#include <cstdint>
#include <string>

// One plan known to the project: the project's own linked plan, a plan inserted into it, or a
// plan whose tasks are reached through dependencies. Task keys carry the plan's number in their
// top 10 bits (the key prefix).
class CSubproject
{
public:
    // The key is masked to its prefix.
    CSubproject(const std::string& path, const std::string& name, std::uint32_t key, std::int32_t levelOffset);
    virtual ~CSubproject();

    // The plan's file path; also the qualifier of link texts.
    const std::string& Path() const { return m_path; }
    void SetPath(const std::string& path) { m_path = path; }
    // The plan's name as the Project field shows it.
    const std::string& Name() const { return m_name; }
    // The prefix of the keys of the plan's tasks; 0 until a task of the plan has been seen.
    std::uint32_t KeyPrefix() const { return m_keyPrefix; }
    void SetKeyPrefix(std::uint32_t prefix) { m_keyPrefix = prefix; }
    // Outline level of the task that holds the inserted plan, plus that task's own plan's offset.
    std::int32_t LevelOffset() const { return m_levelOffset; }
    void SetLevelOffset(std::int32_t offset) { m_levelOffset = offset; }
    // The calendar the plan works by.
    const std::string& CalendarName() const { return m_calendarName; }
    void SetCalendarName(const std::string& text) { m_calendarName = text; }

private:
    std::string m_path;
    std::string m_name;
    std::uint32_t m_keyPrefix = 0;
    std::int32_t m_levelOffset = 0;
    std::string m_calendarName;
};

// The file name of a path without folder and extension (either slash separates folders).
std::string PlanNameFromPath(const std::string& path);
