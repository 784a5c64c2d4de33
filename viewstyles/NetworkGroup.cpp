/*
 * Holds the copying, clearing and reading of one group's fields. The copy constructor, Assign and
 * the assignment operator all end in CopyFrom, so a new field has to be added there and in Reset,
 * or copies lose it.
 */
#include "viewstyles/NetworkGroup.h"

#include "platform/LogTarget.h"
#include "viewstyles/ViewXmlReaders.h"

#include <climits>

CGroup::CGroup(int groupId, std::string groupName) : id(groupId), name(std::move(groupName)) {}

CGroup::CGroup(std::string groupName) : CGroup(0, std::move(groupName)) {}

CGroup::CGroup(const CGroup& other)
{
    // During construction these virtual calls run CGroup's own versions, whatever class is being
    // built.
    Reset();
    CopyFrom(&other);
}

CGroup::~CGroup() = default;

void CGroup::CopyFrom(const CGroup* source)
{
    if (!TV_CHECK_IN("NetworkPosition", source != nullptr && source != this))
        return;
    id = source->id;
    level = source->level;
    name = source->name;
    hdr = source->hdr;
    cont = source->cont;
    closed = source->closed;
    hide = source->hide;
    empty = source->empty;
    hasHidden = source->hasHidden;
    focus = source->focus;
    stale = source->stale;
    rowCount = source->rowCount;
    firstRow = source->firstRow;
}

void CGroup::Assign(const CGroup* source) { CopyFrom(source); }

void CGroup::Reset()
{
    id = level = 0;
    name.clear();
    hdr = cont = closed = hide = empty = hasHidden = focus = stale = false;
    rowCount = firstRow = 0;
}

CGroup& CGroup::operator=(const CGroup& other)
{
    Assign(&other);
    return *this;
}

void CGroup::ReadXmlAttributes(CXMLInputStream& input)
{
    // The reset also turns off hdr and cont, which are on in a group made by name. An element
    // without these two attributes therefore gives a group with neither header nor contents shown.
    Reset();
    ReadDecimalAttribute(input, "id", id, INT_MIN, INT_MAX);
    input.GetStringAttribute("name", name);
    ReadDecimalAttribute(input, "level", level, 0, INT_MAX);
    input.GetBoolAttribute("hdr", hdr);
    input.GetBoolAttribute("cont", cont);
    input.GetBoolAttribute("focus", focus);
    input.GetBoolAttribute("hide", hide);
    input.GetBoolAttribute("closed", closed);
}
