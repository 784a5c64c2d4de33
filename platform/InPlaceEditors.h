#pragma once

#include "platform/LogFontRecord.h"
#include "platform/Window.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Small editor windows that open over a rectangle of one of our windows (a grid cell, a chart
// box) to edit one value: a text edit, a list with an edit part, a date-time picker. They report
// their end to their parent with one kMsgNotify record and close themselves; their creator keeps
// no ownership. The program owns the toolkit's editors and hands them to the grids and views
// that open editors; tests hand in the scripted service below. A holder given none uses
// NoInPlaceEditors(), with which no editor opens (the create calls answer 0).
namespace tvplatform {

// A rectangle in the parent's client pixels (right and bottom as the caller computed them).
struct EditorRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Edit styles.
enum : unsigned {
    kEditLeft = 0x0,
    kEditCenter = 0x1,
    kEditRight = 0x2,
    kEditMultiLine = 0x4,
    kEditAutoVScroll = 0x40,
    kEditWantReturn = 0x1000,
};

// List styles.
enum : unsigned {
    kComboDropDown = 2,      // an editable text with a list
    kComboDropDownList = 3,  // a list only
};

// The control id of a list's edit part.
constexpr unsigned kComboEditPartId = 1001;

struct EditRequest
{
    WindowHandle parent = 0;
    EditorRect rect;
    unsigned style = kEditLeft;
    unsigned id = 0;
    int row = 0;
    int column = 0;
    std::string text;
    unsigned firstChar = 0;
};

struct ListRequest
{
    WindowHandle parent = 0;
    EditorRect rect;
    unsigned comboStyle = kComboDropDown;
    unsigned id = 0;
    int row = 0;
    int column = 0;
    std::uint32_t textColor = 0;
    std::uint32_t backColor = 0;
    std::vector<std::string> options;
    std::string text;
    unsigned firstChar = 0;
};

// A date-time value travels as its day number (days since 1899-12-30, the fraction the time of
// day) and its status (0 valid, 1 invalid, 2 empty).
struct DateTimeRequest
{
    double value = 0;
    int valueStatus = 0;
    std::string format;  // the picker's display picture
    WindowHandle parent = 0;
    EditorRect rect;
    unsigned id = 0;
    int row = 0;
    int column = 0;
    double defaultValue = 0;
    int defaultStatus = 0;
    unsigned firstChar = 0;
    // The value's text in the picture, and how typed text is read (false: the text is no date,
    // and the editor reports it as typed). Without them the editor shows and reads nothing.
    std::function<std::string(double value)> show;
    std::function<bool(const std::string& typed, double& value)> parse;
};

// A font for an editor as model code asks for it, which cannot make fonts itself: character
// height in pixels (negative), weight, style flags, output bytes and the face name. The service
// makes the font and keeps it while the editor lives.
struct EditorFontRequest
{
    std::string face;
    int height = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    unsigned char charSet = 1;      // the default character set
    unsigned char outPrecision = 4; // TrueType
    unsigned char clipPrecision = 0;
    unsigned char quality = 2;      // proof
};

// A font request of model code as our font record.
LogFontRecord FontRecordOf(const EditorFontRequest& request);

class IInPlaceEditors
{
public:
    virtual ~IInPlaceEditors() = default;
    // Each answers the editor's window, or 0 when none opened.
    virtual WindowHandle CreateEdit(const EditRequest& request) = 0;
    virtual WindowHandle CreateList(const ListRequest& request) = 0;
    virtual WindowHandle CreateDateTime(const DateTimeRequest& request) = 0;
    // The font (as kMsgSetFont carries it) the editor shows its text in.
    virtual void SetFont(WindowHandle editor, WParam font) = 0;
    // The same from a font request.
    virtual void SetFontRequest(WindowHandle editor, const EditorFontRequest& font) = 0;
    // Ends the edit: the editor reports its text to its parent and closes.
    virtual void EndEdit(WindowHandle editor) = 0;
    // Closes the editor without a report.
    virtual void Close(WindowHandle editor) = 0;
    // Types a character into the running editor.
    virtual void SendChar(WindowHandle editor, unsigned character) = 0;
    // Opens or closes a list's drop-down part.
    virtual void ShowDropDown(WindowHandle editor, bool show) = 0;
    virtual bool IsEditor(WindowHandle editor) const = 0;
    // The edit part of a list that has one (an editable text with a list), 0 otherwise.
    virtual WindowHandle EditPart(WindowHandle editor) const { return 0; }
};

// The service that opens nothing: what a holder without editors uses.
IInPlaceEditors& NoInPlaceEditors();

// Scripted editors for tests: every request is recorded and gets a real window handle (a
// child of the parent of class "TorvanelScriptedEditor"). EndEdit calls `onEnd` (where the
// test sends the report it wants) and then closes the editor.
class ScriptedInPlaceEditors : public IInPlaceEditors
{
public:
    ScriptedInPlaceEditors();
    ~ScriptedInPlaceEditors() override;

    WindowHandle CreateEdit(const EditRequest& request) override;
    WindowHandle CreateList(const ListRequest& request) override;
    WindowHandle CreateDateTime(const DateTimeRequest& request) override;
    void SetFont(WindowHandle editor, WParam font) override;
    void SetFontRequest(WindowHandle editor, const EditorFontRequest& font) override;
    void EndEdit(WindowHandle editor) override;
    void Close(WindowHandle editor) override;
    void SendChar(WindowHandle editor, unsigned character) override;
    void ShowDropDown(WindowHandle editor, bool show) override;
    bool IsEditor(WindowHandle editor) const override;
    // Lists of the editable style get an edit part (a child window with control id 1001).
    WindowHandle EditPart(WindowHandle editor) const override;

    // Editors still open, in the order they were made.
    std::vector<WindowHandle> OpenEditors() const;

    bool refuse = false;  // when set, no editor opens
    std::vector<EditRequest> edits;
    std::vector<ListRequest> lists;
    std::vector<DateTimeRequest> dateTimes;
    std::vector<std::pair<WindowHandle, unsigned>> characters;
    std::vector<WindowHandle> ended;
    std::vector<WindowHandle> closed;
    std::vector<std::pair<WindowHandle, WParam>> fonts;
    std::vector<std::pair<WindowHandle, EditorFontRequest>> fontRequests;
    std::vector<std::pair<WindowHandle, bool>> dropDowns;
    std::function<void(WindowHandle editor)> onEnd;

private:
    WindowHandle Open(WindowHandle parent, unsigned id);
    void Destroy(WindowHandle editor);
    std::vector<WindowHandle> m_open;
    std::vector<std::pair<WindowHandle, WindowHandle>> m_editParts;  // (list, its edit part)
    std::vector<WindowHandle> m_ending;  // editors reporting now: a second end waits for the first
};

} // namespace tvplatform
