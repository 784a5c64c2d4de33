#pragma once

#include "values/TaskKey.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class CProjectFields;
class CProjectFieldTexts;
class CProjectServices;
class CProjectSettings;
class CProjectTaskList;
class CProjectValueLists;
class CWbsCodeGenerator;

// Outline numbers and WBS codes: the generated code of a task, recoding siblings and subtrees
// after the outline changed, checking that codes sit under their parents' codes, and a code
// typed over a generated one. A part of the records: it reads the tasks, the WBS list, the
// settings and the field texts and writes codes through the typed field setters; one operation's codes come from
// one CWbsCodeGenerator (WbsCodeGenerator.h).
class CProjectWbsCodes
{
public:
    CProjectWbsCodes(const CProjectServices& services, CProjectSettings& settings, CProjectTaskList& taskList,
                     CProjectValueLists& valueLists, CProjectFields& fields, const CProjectFieldTexts& fieldTexts)
        : m_services(services), m_settings(settings), m_taskList(taskList), m_valueLists(valueLists),
          m_fields(fields), m_fieldTexts(fieldTexts)
    {
    }
    CProjectWbsCodes(const CProjectWbsCodes&) = delete;
    CProjectWbsCodes& operator=(const CProjectWbsCodes&) = delete;

    // ---- Outline numbers and WBS codes (ProjectWbsCodes.cpp) --------------------------------
    // Turns generated codes on or off, for the project and its WBS list.
    void SetGenerateWbsCodes(int flag);
    std::string GenerateWBSCode(int index, const std::vector<TaskKey>* keys, int* positional = nullptr) const;
    bool IsWBSCodeGenerated(int index) const;
    std::string GetPositionalWBSCode(int index, int parentIndex, const std::string& prefix) const;
    bool IsWBSCodePositional(int index, int parentIndex, const std::string& prefix) const;
    void RenumberSiblingWBSCodes(int index, std::vector<TaskKey>& keys) const;
    void ShiftSiblingWBSCodes(int index, int delta);
    // The same over an outline from which places are leaving: `remaining(place)` answers the
    // first place from `place` on still in it (the task count when none); the parent is given.
    void ShiftSiblingWBSCodesAmong(int index, int parent, int delta, const std::function<int(int)>& remaining);
    void ShiftWBSCodesAfterTasks(const std::vector<TaskKey>& keys);
    std::string MakeWBSCodeUniqueAmongSiblings(int index, const std::string& code) const;
    void VerifyGeneratedWBSCodes();
    void ComputeRegeneratedWBSCodes(std::vector<TaskKey>& keys, std::vector<std::string>& lastParts) const;
    void ApplyRegeneratedWBSCodes(const std::string& oldPrefix, const std::vector<TaskKey>& keys,
                                  const std::vector<std::string>& lastParts);
    void RenumberWBSCodesByPosition(const std::vector<TaskKey>& keys, int regenerate);
    // Recodes the listed tasks (at the given indexes) by position; see RenumberWBSCodesByPosition.
    void RenumberWBSCodesAt(const std::vector<TaskKey>& keys, const std::vector<int>& indexes, int regenerate);
    void RewriteSubtreeWBSCodes(TaskKey key, int oldLevel);
    bool IsWBSCodeUnderParent(int index) const;
    void RegenerateStrayWBSCodes();
    void ReprefixWBSCode(int index);

    // ---- Text of a field with generated WBS codes -------------------------------------------
    // SetTextField; a WBS code with generated codes renames the code in the WBS list and
    // re-prefixes the codes of the task's subtree.
    void SetTextFieldAt(int index, int field, const std::string& text);

    // Forgets that the plan's codes were found to be the generated ones (a new project).
    void ClearWbsCodesVerified() { m_wbsCodesVerified = 0; }
    // Exchanges that finding with another project's (a take-over).
    void SwapWbsCodesVerified(CProjectWbsCodes& other) { std::swap(m_wbsCodesVerified, other.m_wbsCodesVerified); }

private:
    // ReprefixWBSCode for the tasks first..end-1 in turn, with one code generator for them all.
    void ReprefixWBSCodes(int first, int end);
    void ReprefixWBSCodeWith(CWbsCodeGenerator& generator, int index);

    const CProjectServices& m_services;
    CProjectSettings& m_settings;
    CProjectTaskList& m_taskList;
    CProjectValueLists& m_valueLists;
    CProjectFields& m_fields;
    const CProjectFieldTexts& m_fieldTexts;
    // Set when a linked plan's own codes were accepted (its first task's code is not "0"), so
    // that generated codes are not switched off for codes outside their parents' codes.
    int m_wbsCodesVerified = 0;
};
