/*
 * Holds a tree of keys with typed values in memory and keeps it in one text file. The constructor
 * parses the file into the tree; the public methods resolve a backslash-separated path from the
 * root, and those that change something set m_dirty. Save, called directly or by the destructor,
 * writes the whole tree back when m_dirty is set. Names are compared through FoldName, so lookups
 * ignore case while the first spelling is the one stored and listed. A file that cannot be read
 * leaves the tree empty and is moved aside before a save replaces it.
 */
#include "platform/SettingsStore.h"

#include "platform/AtomicFile.h"
#include "platform/FileBytes.h"
#include "platform/Folders.h"
#include "platform/LogTarget.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <wctype.h>

// The file holds one line per key and per value, fields separated by tabs:
//   torvanel-settings<TAB>1           the header
//   key[<TAB>name]...                 a key, by the names of its path (the root has none);
//                                     parents come before their subkeys, in enumeration order
//   dword<TAB>name<TAB>4294967295     values of the key above, in enumeration order
//   string<TAB>name<TAB>text
//   binary<TAB>name<TAB>00ff10        bytes as lower-case hexadecimal
//   end                               the last line
// In names and texts a backslash, tab, line feed, carriage return and any other control byte
// are escaped as \\, \t, \n, \r and \xHH. Anything else in the file makes it unreadable.

namespace tvplatform {

namespace fs = std::filesystem;

// One key of the tree. Subkeys are held through unique_ptr, so a Node pointer stays good when the
// list around it grows; a pointer to an Entry may not survive an addition to values.
struct SettingsStore::Node {
    struct Entry {
        // The folded form of value.name, stored so that a search folds only the name it looks for.
        // Code that sets a name must set this with it.
        std::string folded;
        SettingsValue value;
    };
    std::string name;
    std::string folded;
    std::vector<Entry> values;
    std::vector<std::unique_ptr<Node>> subkeys;
};

namespace {

using Node = SettingsStore::Node;

constexpr const char* kHeader = "torvanel-settings\t1";
constexpr const char* kEnd = "end";

// Writes one code point as one to four bytes. U+00E9 takes the second branch: 0xC0 | 3 gives C3
// and 0x80 | 0x29 gives A9.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Folds a UTF-8 name with Unicode simple lower-casing; bytes that are not valid UTF-8 are
// kept as they are.
std::string FoldName(std::string_view text)
{
    // Created once and kept for the life of the process. Naming the locale keeps matching
    // independent of the user's regional settings; if it cannot be created, only A to Z are
    // folded.
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out += (lead >= 'A' && lead <= 'Z') ? char(lead + 32) : char(lead);
            ++i;
            continue;
        }
        // The lead byte gives the sequence length. 0 marks bytes that cannot start one:
        // continuation bytes, 0xC0 and 0xC1, which could only encode ASCII the long way, and 0xF5
        // upwards, which would lie beyond U+10FFFF.
        int length = lead >= 0xF5 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
        // Traced for the bytes C3 89: the lead leaves 3, the loop makes (3 << 6) | 9 = 0xC9,
        // lower-casing gives 0xE9, and AppendUtf8 writes C3 A9.
        char32_t cp = length == 4 ? lead & 0x07 : length == 3 ? lead & 0x0F : lead & 0x1F;
        bool valid = length != 0 && i + length <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            unsigned char c = static_cast<unsigned char>(text[i + k]);
            valid = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!valid) {
            // Only one byte is passed through, so decoding starts afresh at the very next one.
            out += text[i++];
            continue;
        }
        if (utf8)
            cp = static_cast<char32_t>(towlower_l(static_cast<wint_t>(cp), utf8));
        AppendUtf8(out, cp);
        i += length;
    }
    return out;
}

// Splits a key path into its names; nothing when a name is empty. "" is the root (no names).
std::optional<std::vector<std::string_view>> SplitPath(std::string_view path)
{
    // The names are views into path and last only as long as the caller's text.
    std::vector<std::string_view> names;
    if (path.empty())
        return names;
    size_t start = 0;
    while (true) {
        size_t end = path.find('\\', start);
        std::string_view name = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (name.empty())
            return std::nullopt;
        names.push_back(name);
        if (end == std::string_view::npos)
            return names;
        start = end + 1;
    }
}

// Compares the text as it stands, so the caller must pass a name that went through FoldName.
Node* FindChild(const Node& parent, const std::string& folded)
{
    for (const auto& child : parent.subkeys)
        if (child->folded == folded)
            return child.get();
    return nullptr;
}

Node::Entry* FindEntry(Node& node, const std::string& folded)
{
    for (auto& entry : node.values)
        if (entry.folded == folded)
            return &entry;
    return nullptr;
}

// Appends without looking for a duplicate: callers try FindChild first, which keeps folded names
// unique among siblings. Enumeration order is therefore the order of creation.
Node* AddChild(Node& parent, std::string_view name)
{
    auto child = std::make_unique<Node>();
    child->name = std::string(name);
    child->folded = FoldName(name);
    parent.subkeys.push_back(std::move(child));
    return parent.subkeys.back().get();
}

// The key at a path below the root, or null.
Node* FindNode(Node& root, std::string_view path)
{
    // A malformed path and a missing key both end in null, while the empty path gives the root
    // itself.
    auto names = SplitPath(path);
    if (!names)
        return nullptr;
    Node* node = &root;
    for (std::string_view name : *names) {
        node = FindChild(*node, FoldName(name));
        if (!node)
            return nullptr;
    }
    return node;
}

// Tabs and line feeds must not reach the file raw, because Parse cuts lines and fields at them.
// Bytes from 0x80 upwards pass unchanged, so UTF-8 text stays readable.
std::string Escape(std::string_view text)
{
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Where plain char is signed, a byte from 0x80 upwards would be negative, pass for a
        // control byte and index kHex out of range.
        unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default:
            if (c < 0x20 || c == 0x7F) {
                out += "\\x";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
            } else {
                out += ch;
            }
        }
    }
    return out;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The reverse of Escape. A lone backslash at the end, an unknown escape or an incomplete \x gives
// nothing, and Parse then rejects the file.
std::optional<std::string> Unescape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i >= text.size())
            return std::nullopt;
        switch (text[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 'x': {
            // i stands on the x, so both digits exist only if i + 2 is still inside the text. For
            // \x1f, high is 1 and low is 15, which gives the byte 31.
            int high = i + 2 < text.size() ? HexDigit(text[i + 1]) : -1;
            int low = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
            if (high < 0 || low < 0)
                return std::nullopt;
            out += char(high * 16 + low);
            i += 2;
            break;
        }
        default: return std::nullopt;
        }
    }
    return out;
}

// Yields at least one field even for an empty line, so Parse may read fields[0] untested. Empty
// fields are kept, so a string value with no text still has its three fields.
std::vector<std::string_view> SplitFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (true) {
        size_t end = line.find('\t', start);
        if (end == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, end - start));
        start = end + 1;
    }
}

std::optional<std::uint32_t> ParseDword(std::string_view text)
{
    // The largest value, 4294967295, has ten digits. Ten digits reach at most 9999999999, which
    // fits in 64 bits, so the range test below sees the true number.
    if (text.empty() || text.size() > 10)
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + std::uint64_t(c - '0');
    }
    if (value > 0xFFFFFFFFu)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

std::optional<std::string> ParseHex(std::string_view text)
{
    // An odd length would leave half a byte. Empty text is accepted and gives a value of no bytes.
    if (text.size() % 2 != 0)
        return std::nullopt;
    std::string bytes;
    for (size_t i = 0; i < text.size(); i += 2) {
        int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes += char(high * 16 + low);
    }
    return bytes;
}

// Reads the file's text into a tree; the reason it cannot, otherwise.
struct ParseResult {
    // Null when parsing failed; error then holds the reason for the log.
    std::unique_ptr<Node> root;
    std::string error;
};

ParseResult Parse(const std::string& text)
{
    ParseResult result;
    auto fail = [&](size_t lineNumber, const std::string& what) {
        result.root.reset();
        result.error = "line " + std::to_string(lineNumber) + ": " + what;
        return std::move(result);
    };
    std::vector<std::string_view> lines;
    {
        std::string_view rest = text;
        while (!rest.empty()) {
            size_t end = rest.find('\n');
            // A file cut off inside its last line is refused here, so a shortened value is not
            // mistaken for a whole one.
            if (end == std::string_view::npos)
                return fail(lines.size() + 1, "the last line is not complete");
            lines.push_back(rest.substr(0, end));
            rest.remove_prefix(end + 1);
        }
    }
    if (lines.empty() || lines[0] != kHeader)
        return fail(1, "not a settings file");

    auto root = std::make_unique<Node>();
    // The key that value lines belong to; null until the bare key line has opened the root.
    Node* current = nullptr;
    bool ended = false;
    for (size_t n = 1; n < lines.size(); ++n) {
        size_t lineNumber = n + 1;
        if (ended)
            return fail(lineNumber, "text after the end");
        std::vector<std::string_view> fields = SplitFields(lines[n]);
        std::string_view kind = fields[0];
        if (kind == kEnd && fields.size() == 1) {
            ended = true;
        } else if (kind == "key") {
            if (!current && fields.size() != 1)
                return fail(lineNumber, "the root key must come first");
            if (current && fields.size() == 1)
                return fail(lineNumber, "the root key appears twice");
            Node* parent = root.get();
            for (size_t f = 1; f < fields.size(); ++f) {
                auto name = Unescape(fields[f]);
                // A backslash is refused in a key name even when properly escaped, because
                // SplitPath would cut the name there and no path could reach the key.
                if (!name || name->empty() || name->find('\\') != std::string::npos)
                    return fail(lineNumber, "bad key name");
                Node* child = FindChild(*parent, FoldName(*name));
                // Names before the last must exist already, and the last must be new. For a line
                // naming a and then b, the loop steps into a and adds b below it.
                if (f + 1 < fields.size()) {
                    if (!child)
                        return fail(lineNumber, "a key comes before its parent");
                    parent = child;
                } else {
                    if (child)
                        return fail(lineNumber, "a key appears twice");
                    parent = AddChild(*parent, *name);
                }
            }
            current = parent;
        } else if (kind == "dword" || kind == "string" || kind == "binary") {
            if (!current)
                return fail(lineNumber, "a value before the root key");
            if (fields.size() != 3)
                return fail(lineNumber, "a value needs a name and data");
            auto name = Unescape(fields[1]);
            // Unlike a key name, a value name may be empty.
            if (!name)
                return fail(lineNumber, "bad value name");
            SettingsValue value;
            value.name = *name;
            if (kind == "dword") {
                auto number = ParseDword(fields[2]);
                if (!number)
                    return fail(lineNumber, "bad number");
                value.type = SettingsType::Dword;
                value.dword = *number;
            } else {
                auto data = kind == "string" ? Unescape(fields[2]) : ParseHex(fields[2]);
                if (!data)
                    return fail(lineNumber, kind == "string" ? "bad text" : "bad bytes");
                value.type = kind == "string" ? SettingsType::String : SettingsType::Binary;
                value.data = std::move(*data);
            }
            std::string folded = FoldName(value.name);
            if (FindEntry(*current, folded))
                return fail(lineNumber, "a value appears twice");
            current->values.push_back({std::move(folded), std::move(value)});
        } else {
            return fail(lineNumber, "unknown line");
        }
    }
    // Catches a file that lost whole lines at its end, which the line feed test above cannot
    // notice.
    if (!ended)
        return fail(lines.size(), "the file ends early");
    result.root = std::move(root);
    return result;
}

// Writes a key, its values and then its subkeys depth first, so a parent precedes its children as
// Parse demands. The recursion shares one keyLine buffer: each child's name is appended for its
// subtree and cut off again, so siblings start from the same prefix.
void WriteNode(const Node& node, std::string& keyLine, std::string& out)
{
    out += keyLine;
    out += '\n';
    static const char kHex[] = "0123456789abcdef";
    for (const auto& entry : node.values) {
        const SettingsValue& v = entry.value;
        switch (v.type) {
        case SettingsType::Dword:
            out += "dword\t" + Escape(v.name) + "\t" + std::to_string(v.dword);
            break;
        case SettingsType::String:
            out += "string\t" + Escape(v.name) + "\t" + Escape(v.data);
            break;
        case SettingsType::Binary:
            out += "binary\t" + Escape(v.name) + "\t";
            for (char b : v.data) {
                out += kHex[static_cast<unsigned char>(b) >> 4];
                out += kHex[static_cast<unsigned char>(b) & 0xF];
            }
            break;
        }
        out += '\n';
    }
    for (const auto& child : node.subkeys) {
        size_t length = keyLine.size();
        keyLine += '\t';
        keyLine += Escape(child->name);
        WriteNode(*child, keyLine, out);
        keyLine.resize(length);
    }
}

// The settings are private: a new file is the user's alone; an existing one keeps the
// permissions (and owner) it was given. A read-only file is replaced all the same, as the
// store always did.
constexpr tvplatform::AtomicSaveOptions kSaveOptions{NewTargetMode::Private, false};

// The file the store really reads and writes: a symbolic link is followed, so that a save
// replaces the file it points to and the link stays. The path itself when the links cannot
// be followed (a loop); reading and writing then fail and say why.
fs::path RealFile(const fs::path& file)
{
    std::error_code ignored;
    fs::path real = ResolveLinks(file, ignored);
    return real.empty() ? file : real;
}


} // namespace

SettingsStore::SettingsStore(fs::path file) : m_file(std::move(file)), m_root(std::make_unique<Node>())
{
    Load();
}

// Last chance for unsaved changes. A failure here reaches only the log, so code that must know the
// outcome calls Save itself.
SettingsStore::~SettingsStore()
{
    if (m_dirty)
        Save();
}

void SettingsStore::Load()
{
    // Temporaries of saves that were killed midway go now, whatever the file holds.
    const fs::path real = RealFile(m_file);
    SweepStaleSaveTemporaries(real);
    std::string bytes;
    const std::error_code error = ReadFileBytes(real, bytes);
    // A file that does not exist yet is a normal start: the tree stays empty and nothing is
    // logged.
    if (error == std::errc::no_such_file_or_directory)
        return;
    std::string reason;
    if (error) {
        reason = error.message();
    } else {
        ParseResult parsed = Parse(bytes);
        if (parsed.root) {
            m_root = std::move(parsed.root);
            return;
        }
        reason = parsed.error;
    }
    // The file itself stays in place for now. Save renames it just before writing, so a run that
    // changes nothing leaves it under its own name.
    m_moveAsidePending = true;
    LogLine(2, "Settings file " + m_file.string() + " cannot be read (" + reason +
                   "); starting with empty settings; the file will be kept as " + real.string() + ".bad");
}

bool SettingsStore::Save()
{
    if (!m_dirty)
        return true;
    std::error_code ec;
    fs::path folder = m_file.parent_path();
    if (!folder.empty())
        fs::create_directories(folder, ec);

    const fs::path real = RealFile(m_file);
    if (m_moveAsidePending) {
        fs::path aside = real.string() + ".bad";
        // ENOENT means the file has gone meanwhile and nothing is left to keep. Any other failure
        // stops the save, since writing would destroy the unreadable contents; m_dirty stays set,
        // so a later Save tries again. The rename replaces an earlier .bad file.
        if (std::rename(real.c_str(), aside.c_str()) != 0 && errno != ENOENT) {
            LogLine(2, "Settings file " + m_file.string() + " cannot be moved aside (" + std::strerror(errno) +
                           "); settings are not saved");
            return false;
        }
        m_moveAsidePending = false;
    }

    std::string text = kHeader;
    text += '\n';
    std::string keyLine = "key";
    WriteNode(*m_root, keyLine, text);
    text += kEnd;
    text += '\n';

    if (!SaveFileAtomically(real, text, kSaveOptions, ec)) {
        LogLine(2, "Settings file " + m_file.string() + " cannot be written (" + ec.message() + ")");
        return false;
    }
    // Cleared only after the write succeeded, so a failed save is repeated by the next Save or by
    // the destructor.
    m_dirty = false;
    return true;
}

bool SettingsStore::KeyExists(std::string_view path) const { return FindNode(*m_root, path) != nullptr; }

// Adds whichever keys of the path are missing. The path is split in full first, so a malformed one
// changes nothing; a path that exists already succeeds without setting m_dirty.
bool SettingsStore::CreateKey(std::string_view path)
{
    auto names = SplitPath(path);
    if (!names)
        return false;
    Node* node = m_root.get();
    for (std::string_view name : *names) {
        Node* child = FindChild(*node, FoldName(name));
        if (!child) {
            child = AddChild(*node, name);
            m_dirty = true;
        }
        node = child;
    }
    return true;
}

bool SettingsStore::DeleteKeyTree(std::string_view path)
{
    auto names = SplitPath(path);
    // The empty path is refused, so the root cannot be deleted.
    if (!names || names->empty())
        return false;
    std::string_view last = names->back();
    // For a\b\c the last name has one character, parentLength is 4, and dropping the separator
    // leaves a\b. For a single name parentLength is 0 and the parent is the root.
    size_t parentLength = path.size() - last.size();
    Node* parent = FindNode(*m_root, path.substr(0, parentLength ? parentLength - 1 : 0));
    if (!parent)
        return false;
    std::string folded = FoldName(last);
    for (auto it = parent->subkeys.begin(); it != parent->subkeys.end(); ++it) {
        if ((*it)->folded == folded) {
            // Erasing the owner frees the key with all its values and subkeys.
            parent->subkeys.erase(it);
            m_dirty = true;
            return true;
        }
    }
    return false;
}

// 0 stands for a missing key as well as for one without subkeys; KeyExists tells them apart.
size_t SettingsStore::SubkeyCount(std::string_view path) const
{
    const Node* node = FindNode(*m_root, path);
    return node ? node->subkeys.size() : 0;
}

// An index is a position in the current list, so deleting a key while enumerating shifts the later
// ones down by one.
std::optional<std::string> SettingsStore::SubkeyNameAt(std::string_view path, size_t index) const
{
    const Node* node = FindNode(*m_root, path);
    if (!node || index >= node->subkeys.size())
        return std::nullopt;
    return node->subkeys[index]->name;
}

size_t SettingsStore::ValueCount(std::string_view path) const
{
    const Node* node = FindNode(*m_root, path);
    return node ? node->values.size() : 0;
}

std::optional<std::string> SettingsStore::ValueNameAt(std::string_view path, size_t index) const
{
    const Node* node = FindNode(*m_root, path);
    if (!node || index >= node->values.size())
        return std::nullopt;
    return node->values[index].value.name;
}

// Returns a copy, which later changes to the store do not affect.
std::optional<SettingsValue> SettingsStore::GetValue(std::string_view path, std::string_view name) const
{
    Node* node = FindNode(*m_root, path);
    if (!node)
        return std::nullopt;
    const Node::Entry* entry = FindEntry(*node, FoldName(name));
    if (!entry)
        return std::nullopt;
    return entry->value;
}

// Creates the key when needed, then replaces or appends the value. The name inside the passed
// value is overwritten in both cases, so callers may leave it unset.
bool SettingsStore::SetValue(std::string_view path, std::string_view name, SettingsValue value)
{
    if (!CreateKey(path))
        return false;
    Node* node = FindNode(*m_root, path);
    std::string folded = FoldName(name);
    if (Node::Entry* entry = FindEntry(*node, folded)) {
        // A replaced value keeps its place and its first spelling: setting WIDTH after Width
        // changes the data and type but still lists Width.
        value.name = entry->value.name;
        entry->value = std::move(value);
    } else {
        value.name = std::string(name);
        node->values.push_back({std::move(folded), std::move(value)});
    }
    // Set even when the new data equals the old, so the next Save writes the file again.
    m_dirty = true;
    return true;
}

bool SettingsStore::SetDword(std::string_view path, std::string_view name, std::uint32_t number)
{
    SettingsValue value;
    value.type = SettingsType::Dword;
    value.dword = number;
    return SetValue(path, name, std::move(value));
}

bool SettingsStore::SetString(std::string_view path, std::string_view name, std::string_view text)
{
    SettingsValue value;
    value.type = SettingsType::String;
    value.data = std::string(text);
    return SetValue(path, name, std::move(value));
}

bool SettingsStore::SetBinary(std::string_view path, std::string_view name, const std::vector<std::uint8_t>& bytes)
{
    SettingsValue value;
    value.type = SettingsType::Binary;
    // Bytes are kept in a std::string with its own length, so zero bytes are kept too.
    value.data.assign(bytes.begin(), bytes.end());
    return SetValue(path, name, std::move(value));
}

// Removes only the value; its key stays, even when no values are left in it.
bool SettingsStore::DeleteValue(std::string_view path, std::string_view name)
{
    Node* node = FindNode(*m_root, path);
    if (!node)
        return false;
    std::string folded = FoldName(name);
    for (auto it = node->values.begin(); it != node->values.end(); ++it) {
        if (it->folded == folded) {
            node->values.erase(it);
            m_dirty = true;
            return true;
        }
    }
    return false;
}

std::filesystem::path UserSettingsFile() { return ConfigFolder() / "settings.conf"; }

} // namespace tvplatform
