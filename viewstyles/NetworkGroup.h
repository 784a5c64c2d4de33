#pragma once

#include "xml/XMLInput.h"

#include <string>

// One swim-lane group of a network chart or Kanban board. The style's group list is a
// pre-order walk of the group tree: a group's subgroups follow it with a greater level.
class CGroup
{
public:
    // A group that shows its header and contents: level 0, every other field 0.
    CGroup(int id, std::string name);
    explicit CGroup(std::string name);
    CGroup(const CGroup& other);
    virtual ~CGroup();

    // Every field. A null source or the group itself writes the assertion line and changes nothing.
    virtual void CopyFrom(const CGroup* source);
    virtual void Assign(const CGroup* source);
    // Every field 0 and the name empty (the header and contents hidden too).
    virtual void Reset();
    CGroup& operator=(const CGroup& other);

    // A "grp" element of an older file: reset, then "id", "name", "level", "hdr", "cont",
    // "focus", "hide" and "closed"; an attribute missing or not of its kind stays 0.
    void ReadXmlAttributes(CXMLInputStream& input);

    int id = 0;          // outline grouping: the summary task's key; field grouping: a serial; -3 "Milestones"
    int level = 0;       // outline level, or the grouping field's level 0-2
    std::string name;
    bool hdr = true;     // header drawn
    bool cont = true;    // boxes and subgroup headers shown
    bool closed = false; // collapsed by the user
    bool hide = false;   // hidden by the user
    bool empty = false;  // set by the layout: no box, not drawn
    bool hasHidden = false; // set by the layout: boxes hidden by the group's state
    bool focus = false;
    bool stale = false;  // scratch flag while field groups are rebuilt
    int rowCount = 0;    // rows of the group's own boxes
    int firstRow = 0;    // first row of the group in the whole chart
};
