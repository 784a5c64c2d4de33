/*
 * Collects lookup tables, WBS masks and codes, calendars and calendar assignments from a Microsoft
 * Project XML stream and moves them into the project records at the end. A table of states drives
 * the reading: StartElement empties a container's buffers, ApplyLeaf fills them with text, and
 * EndContainer turns them into a value, mask, list or pair. Finished lists pass through StageList,
 * and Commit alone changes the records. Lists whose field is not yet known wait in m_codes under
 * their GUID until an extended attribute claims them, so the outline codes must come before the
 * attributes.
 */
#include "exchange/MSProjectXMLParser.h"

#include "calendars/Calendar.h"
#include "exchange/MSProjectElementTree.h"
#include "exchange/MSProjectFieldIds.h"
#include "exchange/MSProjectXmlCodes.h"
#include "platform/LogTarget.h"
#include "records/ProjectRecords.h"
#include "values/FieldIds.h"

#include <algorithm>

namespace {

enum State : int {
    S_ROOT = 0, S_PROJECT = 1, S_CALENDAR_UID = 2,
    S_OUTLINE_CODES = 3, S_OUTLINE_CODE = 4, S_FIELD_ID = 5, S_FIELD_NAME = 6, S_GUID = 7,
    S_VALUES = 8, S_VALUE = 9, S_VALUE_ID = 10, S_PARENT_VALUE_ID = 11, S_VALUE_TEXT = 12, S_DESCRIPTION = 13,
    S_ALL_LEVELS = 14, S_ONLY_TABLE_VALUES = 15,
    S_MASKS = 16, S_MASK = 17, S_MASK_LEVEL = 18, S_MASK_TYPE = 19, S_MASK_LENGTH = 20, S_MASK_SEPARATOR = 21,
    S_WBS_MASKS = 22, S_WBS_MASK = 23, S_VERIFY_UNIQUE = 24, S_GENERATE = 25, S_PREFIX = 26,
    S_WBS_LEVEL = 27, S_WBS_TYPE = 28, S_WBS_LENGTH = 29, S_WBS_SEPARATOR = 30,
    S_TASKS = 31, S_TASK = 32, S_TASK_NAME = 33, S_TASK_WBS = 34, S_TASK_SUMMARY = 35,
    S_CALENDARS = 36,
    S_RESOURCES = 37, S_RESOURCE = 38, S_RESOURCE_UID = 39, S_RESOURCE_CALENDAR = 40,
    S_ATTRIBUTES = 41, S_ATTRIBUTE = 42, S_ATTRIBUTE_FIELD_ID = 43, S_ATTRIBUTE_LTUID = 44,
    S_END = 45,
    S_COUNT = 46,
};

// States 3 to 30 repeat the shared CS_ numbering shifted by S_OUTLINE_CODES, for example 30 = 3 +
// 27 for the WBS separator. A state added inside this block has to be added at the same place in
// both enumerations.
static_assert(int{S_WBS_SEPARATOR} == int{S_OUTLINE_CODES} + int{CS_WBS_SEPARATOR} &&
              int{S_VALUE_TEXT} == int{S_OUTLINE_CODES} + int{CS_VALUE_TEXT});

// Each row gives a parent state, an element name and the state entered by it. Calendars has no
// child rows here, because its content is read by the CCalendar objects that StartCalendar
// creates.
std::vector<SMSProjectElement> BuildElements()
{
    std::vector<SMSProjectElement> e = {
        {S_ROOT, "Project", S_PROJECT},
        {S_PROJECT, "CalendarUID", S_CALENDAR_UID}, {S_PROJECT, "Tasks", S_TASKS},
        {S_PROJECT, "Calendars", S_CALENDARS}, {S_PROJECT, "Resources", S_RESOURCES},
        {S_PROJECT, "ExtendedAttributes", S_ATTRIBUTES},
        {S_TASKS, "Task", S_TASK},
        {S_TASK, "Name", S_TASK_NAME}, {S_TASK, "WBS", S_TASK_WBS}, {S_TASK, "Summary", S_TASK_SUMMARY},
        {S_RESOURCES, "Resource", S_RESOURCE},
        {S_RESOURCE, "UID", S_RESOURCE_UID}, {S_RESOURCE, "CalendarUID", S_RESOURCE_CALENDAR},
        {S_ATTRIBUTES, "ExtendedAttribute", S_ATTRIBUTE},
        {S_ATTRIBUTE, "FieldID", S_ATTRIBUTE_FIELD_ID}, {S_ATTRIBUTE, "Ltuid", S_ATTRIBUTE_LTUID},
    };
    AppendCodeElements(e, S_PROJECT, S_OUTLINE_CODES);
    return e;
}

// Both statics are built once, on the first call, and shared by every parser. The element list
// comes first because the tree is constructed from it.
const CMSProjectElementTree& Tree()
{
    static const std::vector<SMSProjectElement> kElements = BuildElements();
    static const CMSProjectElementTree kTree(kElements, S_COUNT);
    return kTree;
}

} // namespace

CMSProjectXMLParser::CMSProjectXMLParser(CProjectRecords& records)
    : CMSProjectStateReader(Tree(), S_PROJECT, S_CALENDARS, S_END), m_records(records)
{
}

CMSProjectXMLParser::~CMSProjectXMLParser() = default;

void CMSProjectXMLParser::AfterParse(bool parsed)
{
    if (!parsed)
        return;
    // Ending outside the element is only logged; what was collected is still committed.
    if (!ReachedEnd())
        tvplatform::LogLine(2, "The extra Microsoft Project XML ended outside its \"Project\" element.");
    Commit();
}

void CMSProjectXMLParser::Commit()
{
    CValueList* wbs = nullptr;
    for (std::unique_ptr<CValueList>& list : m_lists) {
        // The pointer is taken before the move empties the unique_ptr. The summary codes are added
        // through it further down, which relies on the records keeping this same list object.
        CValueList* kept = list.get();
        const int field = list->GetFieldId();
        m_records.ReplaceValueList(std::move(list));
        if (field == FID_WBS)
            wbs = kept;
    }
    m_lists.clear();
    if (m_deleteWbsList)
        m_records.ReplaceValueList(std::make_unique<CValueList>(FID_WBS));
    // -1 means that the file had no WBS masks element, and the plan's setting then stays as it is.
    if (m_wbsMaskFlag >= 0)
        m_records.Settings().SetPlanHasWbsMasks(m_wbsMaskFlag);
    // Without a WBS list from this file the codes go into the list the records already hold. After
    // a deletion wbs stays null, so the collected summary codes are dropped.
    if (wbs == nullptr && !m_deleteWbsList)
        wbs = m_records.FindValueList(FID_WBS);
    if (wbs != nullptr)
        for (const auto& [code, name] : m_wbsCodes)
            wbs->AddValue(code, name, true, true);
    for (std::unique_ptr<CCalendar>& calendar : m_calendars)
        m_records.Calendars().AppendCalendar(std::move(calendar));
    m_calendars.clear();
    if (m_projectCalendarRead)
        m_records.Calendars().SetProjectCalendarUid(m_projectCalendarUid);
    // Clearing has to precede the assignments below, or it would wipe them. A resource that the
    // file lists without a calendar thus ends up without one.
    if (m_clearResourceCalendars)
        m_records.Resources().ClearResourceCalendars();
    for (const auto& [uid, calendar] : m_resourceCalendars)
        m_records.Resources().SetResourceCalendar(uid, calendar);
}

// Keeps at most one staged list per field: a later list replaces the earlier one and moves to the
// end of the order. Staging a WBS list also cancels a deletion requested by an earlier masks
// element without levels.
void CMSProjectXMLParser::StageList(std::unique_ptr<CValueList> list)
{
    const int field = list->GetFieldId();
    const auto same = std::find_if(m_lists.begin(), m_lists.end(),
                                   [field](const std::unique_ptr<CValueList>& staged) { return staged->GetFieldId() == field; });
    if (same != m_lists.end())
        m_lists.erase(same);
    if (field == FID_WBS)
        m_deleteWbsList = false;
    m_lists.push_back(std::move(list));
}

// The calendar is owned by m_calendars before any of it is read, so after a failed parse it is
// simply never handed over.
void CMSProjectXMLParser::StartCalendar(CXMLInputStream& input)
{
    CCalendar* calendar = m_calendars.emplace_back(std::make_unique<CCalendar>()).get();
    calendar->OnBegin(input);
    calendar->SetImportState(1);
}

// Empties the buffers on entry so that an absent child element reads as empty instead of keeping
// its predecessor's text: a value without a description would otherwise get that of the value
// before it. Outline codes and extended attributes share m_fieldId and m_guid, and both kinds of
// mask share their four buffers.
void CMSProjectXMLParser::StartElement(CXMLInputStream&, int child)
{
    switch (child) {
    case S_OUTLINE_CODE:
        m_fieldId.clear();
        m_guid.clear();
        m_codes.ClearMasks();
        break;
    case S_VALUES:
        m_codes.ClearValues();
        break;
    case S_VALUE:
        m_valueId.clear();
        m_parentValueId.clear();
        m_value.clear();
        m_description.clear();
        break;
    case S_MASK:
    case S_WBS_MASK:
        m_level.clear();
        m_type.clear();
        m_length.clear();
        m_separator.clear();
        break;
    case S_WBS_MASKS:
        m_verifyUnique.clear();
        m_generate.clear();
        m_prefix.clear();
        // Outline codes collect their masks in the same m_codes, so leftovers would otherwise
        // become WBS levels.
        m_codes.ClearMasks();
        break;
    case S_TASK:
        m_taskName.clear();
        m_taskWbs.clear();
        m_taskSummary.clear();
        break;
    case S_RESOURCES:
        // The mere presence of the Resources element requests the clearing; a file without it
        // leaves the existing resource calendars alone.
        m_clearResourceCalendars = true;
        m_resourceCalendars.clear();
        break;
    case S_RESOURCE:
        m_resourceUid.clear();
        m_resourceCalendarUid.clear();
        break;
    case S_ATTRIBUTE:
        m_fieldId.clear();
        m_guid.clear();
        break;
    default:
        break;
    }
}

// Children end before their parent, so the values and masks are already in m_codes when the
// enclosing outline code or masks element is finished.
void CMSProjectXMLParser::EndContainer(CXMLInputStream&, int state)
{
    switch (state) {
    case S_VALUE:
        m_codes.AddValue(m_valueId, m_parentValueId, m_value, m_description);
        break;
    case S_MASK:
    case S_WBS_MASK:
        m_codes.AddMask(m_level, m_type, m_length, m_separator);
        break;
    case S_OUTLINE_CODE:
        EndOutlineCode();
        break;
    case S_WBS_MASKS:
        EndWbsMasks();
        break;
    case S_TASK:
        EndTask();
        break;
    case S_RESOURCE:
        EndResource();
        break;
    case S_ATTRIBUTE:
        EndExtendedAttribute();
        break;
    default:
        break;
    }
}

// Stores the text unconverted, since it is interpreted when the container ends. The project's
// calendar is the exception: it has no container of its own, and a text that is no integer leaves
// both the UID and its flag unchanged.
void CMSProjectXMLParser::ApplyLeaf(CXMLInputStream&, int state)
{
    const std::string& text = Text();
    switch (state) {
    case S_CALENDAR_UID:
        if (ParseMsProjectInteger(text, m_projectCalendarUid))
            m_projectCalendarRead = true;
        break;
    case S_FIELD_ID: case S_ATTRIBUTE_FIELD_ID: m_fieldId = text; break;
    case S_GUID: case S_ATTRIBUTE_LTUID: m_guid = text; break;
    case S_VALUE_ID: m_valueId = text; break;
    case S_PARENT_VALUE_ID: m_parentValueId = text; break;
    case S_VALUE_TEXT: m_value = text; break;
    case S_DESCRIPTION: m_description = text; break;
    case S_MASK_LEVEL: case S_WBS_LEVEL: m_level = text; break;
    case S_MASK_TYPE: case S_WBS_TYPE: m_type = text; break;
    case S_MASK_LENGTH: case S_WBS_LENGTH: m_length = text; break;
    case S_MASK_SEPARATOR: case S_WBS_SEPARATOR: m_separator = text; break;
    case S_VERIFY_UNIQUE: m_verifyUnique = text; break;
    case S_GENERATE: m_generate = text; break;
    case S_PREFIX: m_prefix = text; break;
    case S_TASK_NAME: m_taskName = text; break;
    case S_TASK_WBS: m_taskWbs = text; break;
    case S_TASK_SUMMARY: m_taskSummary = text; break;
    case S_RESOURCE_UID: m_resourceUid = text; break;
    case S_RESOURCE_CALENDAR: m_resourceCalendarUid = text; break;
    default: break;
    }
}

void CMSProjectXMLParser::EndOutlineCode()
{
    // Lookup tables of a linked plan always restrict the field to their values.
    const int field = CMSProjectOutlineCodes::TargetField(m_fieldId, true);
    if (field == FID_BLANK)
        return;
    // The field is still unknown, so the list is built provisionally for FID_OUTLINE_CODE1 and
    // kept under its GUID. EndExtendedAttribute later makes the list for the real field from it;
    // without a GUID nothing could find it again.
    if (field == -1) {
        if (m_guid.empty())
            return;
        std::unique_ptr<CValueList> list = m_codes.BuildList(FID_OUTLINE_CODE1);
        list->SetRestricted(1);
        m_codes.KeepPending(m_guid, std::move(list));
        return;
    }
    std::unique_ptr<CValueList> list = m_codes.BuildList(field);
    list->SetRestricted(1);
    StageList(std::move(list));
}

void CMSProjectXMLParser::EndWbsMasks()
{
    auto list = std::make_unique<CValueList>(FID_WBS);
    const int levels = m_codes.ApplyMasks(*list);
    list->SetUnique(m_verifyUnique == "1" ? 1 : 0);
    list->SetGenerate(m_generate == "1" ? 1 : 0);
    list->SetPrefix(m_prefix);
    m_wbsMaskFlag = levels > 0 ? 1 : 0;
    if (levels > 0) {
        StageList(std::move(list));
        return;
    }
    // Without masks the plan gives no WBS list: a list read earlier goes too.
    std::erase_if(m_lists, [](const std::unique_ptr<CValueList>& staged) { return staged->GetFieldId() == FID_WBS; });
    m_deleteWbsList = true;
}

// Keeps only summary tasks with a WBS code other than "0". A task "1.2" named "Design" with
// Summary "1" gives the pair ("1.2", "Design"), while "1.2.1" with Summary "0" is skipped.
void CMSProjectXMLParser::EndTask()
{
    if (m_taskWbs.empty() || m_taskSummary != "1" || m_taskWbs == "0")
        return;
    m_wbsCodes.emplace_back(m_taskWbs, m_taskName);
}

// A pair is kept only when both texts are integers; "7" and "3" give (7, 3). Negative numbers pass
// too.
void CMSProjectXMLParser::EndResource()
{
    int uid = 0, calendar = 0;
    if (m_resourceUid.empty() || m_resourceCalendarUid.empty() || !ParseMsProjectInteger(m_resourceUid, uid) ||
        !ParseMsProjectInteger(m_resourceCalendarUid, calendar))
        return;
    m_resourceCalendars.emplace_back(uid, calendar);
}

// Ltuid matches the GUID under which EndOutlineCode kept a list. Attributes without a lookup
// table, or whose list was not kept, end here without effect.
void CMSProjectXMLParser::EndExtendedAttribute()
{
    if (m_fieldId.empty() || m_guid.empty())
        return;
    const int field = MsProjectTextFieldIdToFieldId(m_fieldId);
    if (field == FID_BLANK)
        return;
    std::unique_ptr<CValueList> pending = m_codes.TakePending(m_guid);
    if (!pending)
        return;
    StageList(CMSProjectOutlineCodes::ForField(*pending, field));
}
