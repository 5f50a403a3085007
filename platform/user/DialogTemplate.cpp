// Reading dialog templates into the dialog manager's one form: templates
// built in memory (the plain and the extended layout, with UTF-16 names and
// class ordinals) and compiled records (UTF-8 texts).
#include "platform/user/DialogInternal.h"

#include <cstring>
#include <string>

#include "platform/base/CodePage.h"
#include "platform/base/Resource.h"

namespace platform::dlg {
namespace {

// The predefined control classes a template may name by ordinal.
const char* ClassOfOrdinal(WORD ordinal)
{
    // A number outside these six gives null, which ReadControl treats as a failed template.
    switch (ordinal) {
    case 0x80:
        return "Button";
    case 0x81:
        return "Edit";
    case 0x82:
        return "Static";
    case 0x83:
        return "ListBox";
    case 0x84:
        return "ScrollBar";
    case 0x85:
        return "ComboBox";
    default:
        return nullptr;
    }
}

// Writes the number in decimal after a "#", so ordinal 32770 becomes "#32770".
CString OrdinalText(UINT ordinal)
{
    return CString(("#" + std::to_string(ordinal)).c_str());
}

// A cursor over an in-memory template; every read fails once the position
// passes the sane size of a template.
class TemplateReader {
public:
    // The reader is given no buffer length, so kMaxTemplateBytes is the one bound on how far it
    // goes. The caller must keep the template's memory alive while reading.
    explicit TemplateReader(const BYTE* pStart)
        : m_pStart(pStart)
    {
    }

    bool Ok() const { return m_bOk; }
    size_t Offset() const { return m_nOffset; }

    template <typename T>
    T Read()
    {
        // A failed read yields zero and leaves the position alone, so callers can read several
        // fields in a row and test Ok() once at the end. The bytes are copied with memcpy because
        // a field need not lie at an address aligned for T.
        T value{};
        if (!Room(sizeof(T)))
            return value;
        std::memcpy(&value, m_pStart + m_nOffset, sizeof(T));
        m_nOffset += sizeof(T);
        return value;
    }
    void Align(size_t n)
    {
        // Rounds up relative to the template's start, not to the memory address: with n = 4,
        // offset 18 becomes 20 and 20 stays 20.
        m_nOffset = (m_nOffset + n - 1) / n * n;
        Room(0);
    }
    void Skip(size_t n)
    {
        if (Room(n))
            m_nOffset += n;
    }
    const BYTE* Here() const { return m_pStart + m_nOffset; }

    // A NUL-terminated UTF-16 string, in the ANSI code page.
    CString ReadString()
    {
        // Stops at the terminator or at the first failed read. In the second case the text
        // gathered so far is still returned, so Ok() has to be checked before it is relied on.
        std::u16string text;
        for (;;) {
            const auto unit = Read<WORD>();
            if (!m_bOk || unit == 0)
                break;
            text.push_back(static_cast<char16_t>(unit));
        }
        std::string ansi;
        Utf8ToAnsi(Utf16ToUtf8(text), ansi);
        return CString(std::string_view(ansi));
    }
    // A name array: 0 for none, 0xFFFF and an ordinal, or a string.
    void ReadNameOrOrdinal(CString& name, WORD& ordinal)
    {
        // Both outputs are reset first, so at most one of them is set afterwards, and a caller may
        // reuse one ordinal variable for several fields.
        name.Empty();
        ordinal = 0;
        WORD first = 0;
        // Peeks at the first word without advancing, because for a string that word is its first
        // character and ReadString must read it again. Without room nothing is copied.
        std::memcpy(&first, Here(), Room(2) ? 2 : 0);
        if (!m_bOk)
            return;
        if (first == 0) {
            m_nOffset += 2;
        } else if (first == 0xFFFF) {
            m_nOffset += 2;
            ordinal = Read<WORD>();
        } else {
            name = ReadString();
        }
    }

private:
    bool Room(size_t n)
    {
        // Failure sticks: m_bOk never returns to true, so every later read fails as well. Ending
        // exactly at the limit is still allowed.
        if (m_nOffset + n > kMaxTemplateBytes)
            m_bOk = false;
        return m_bOk;
    }

    const BYTE* m_pStart = nullptr;
    size_t m_nOffset = 0;
    bool m_bOk = true;
};

bool ReadControl(TemplateReader& in, bool bExtended, ControlTemplate& control)
{
    // The texts and data of the control before have varying lengths, so each control has to be
    // brought back to a 4-byte boundary.
    in.Align(4);
    if (bExtended) {
        control.helpId = in.Read<DWORD>();
        control.exStyle = in.Read<DWORD>();
        control.style = in.Read<DWORD>();
    } else {
        // The plain layout has no help id and puts the two styles the other way round.
        control.style = in.Read<DWORD>();
        control.exStyle = in.Read<DWORD>();
    }
    control.x = in.Read<short>();
    control.y = in.Read<short>();
    control.cx = in.Read<short>();
    control.cy = in.Read<short>();
    // The id is four bytes in the extended layout and two in the plain one; a wrong width would
    // shift everything read after it.
    control.id = bExtended ? in.Read<DWORD>() : in.Read<WORD>();
    WORD ordinal = 0;
    in.ReadNameOrOrdinal(control.strClass, ordinal);
    if (ordinal != 0) {
        const char* name = ClassOfOrdinal(ordinal);
        if (name == nullptr)
            return false;  // no class has that number
        control.strClass = name;
    }
    in.ReadNameOrOrdinal(control.strText, ordinal);
    if (ordinal != 0)
        control.strText = OrdinalText(ordinal);
    // The plain layout's size word counts itself; the extended one's does not.
    const WORD nSize = in.Read<WORD>();
    // For example, a plain size word of 6 means 4 bytes of data, and 0 or 1 means none; an
    // extended size of 4 means 4 bytes.
    const size_t nData = bExtended ? nSize : (nSize >= 2 ? nSize - 2u : 0u);
    if (nData > 0 && in.Ok()) {
        const BYTE* pData = in.Here();
        in.Skip(nData);
        if (in.Ok()) {
            // Both layouts end up in one form: a size word that counts itself, then the data. Four
            // bytes of data make a 6-byte buffer starting with the word 6.
            control.creationData.resize(nData + 2);
            const auto nWord = static_cast<WORD>(nData + 2);
            std::memcpy(control.creationData.data(), &nWord, 2);
            std::memcpy(control.creationData.data() + 2, pData, nData);
        }
    }
    return in.Ok();
}

}  // namespace

// On false, out may be partly filled and should not be used.
bool ReadTemplate(LPCDLGTEMPLATE pTemplate, DialogTemplate& out)
{
    if (pTemplate == nullptr)
        return false;
    out = DialogTemplate();
    TemplateReader in(reinterpret_cast<const BYTE*>(pTemplate));
    const WORD version = in.Read<WORD>();
    const WORD signature = in.Read<WORD>();
    // The extended layout is known by its first two words. In a plain template the same four bytes
    // are the style.
    const bool bExtended = version == 1 && signature == 0xFFFF;
    WORD nControls = 0;
    if (bExtended) {
        out.helpId = in.Read<DWORD>();
        out.exStyle = in.Read<DWORD>();
        out.style = in.Read<DWORD>();
    } else {
        in = TemplateReader(reinterpret_cast<const BYTE*>(pTemplate));
        // Reading starts over here, since the two words just tested belong to the style.
        out.style = in.Read<DWORD>();
        out.exStyle = in.Read<DWORD>();
    }
    nControls = in.Read<WORD>();
    out.x = in.Read<short>();
    out.y = in.Read<short>();
    out.cx = in.Read<short>();
    out.cy = in.Read<short>();
    CString menu;
    WORD ordinal = 0;
    // The menu must be read even though it is unused, as the class name follows directly after it.
    in.ReadNameOrOrdinal(menu, ordinal);  // menus are not shown in dialogs yet
    in.ReadNameOrOrdinal(out.strClass, ordinal);
    if (ordinal != 0)
        out.strClass = OrdinalText(ordinal);
    out.strCaption = in.ReadString();
    // The font fields are present only with this style bit; reading them without it would consume
    // the first control's bytes.
    if (out.style & DS_SETFONT) {
        out.bHasFont = true;
        out.pointSize = in.Read<WORD>();
        if (bExtended) {
            out.weight = in.Read<WORD>();
            out.italic = in.Read<BYTE>();
            out.charset = in.Read<BYTE>();
        }
        out.strFace = in.ReadString();
    }
    out.controls.resize(nControls);
    for (ControlTemplate& control : out.controls) {
        // The first bad control ends the reading, since the position of the next one depends on
        // it.
        if (!ReadControl(in, bExtended, control))
            return false;
    }
    return in.Ok();
}

// Fills the same structure as ReadTemplate, but from fields already separated, so there is no
// layout to check and no result to return.
void ReadRecord(const DialogResource& record, DialogTemplate& out)
{
    out = DialogTemplate();
    out.style = record.style;
    out.exStyle = record.exStyle;
    out.helpId = record.helpId;
    out.x = record.x;
    out.y = record.y;
    out.cx = record.cx;
    out.cy = record.cy;
    // A name wins over an ordinal; with neither, the class stays empty.
    if (record.windowClass.name != nullptr)
        out.strClass = ResourceText(record.windowClass.name);
    else if (record.windowClass.ordinal != 0)
        out.strClass = OrdinalText(record.windowClass.ordinal);
    out.strCaption = ResourceText(record.caption);
    if ((record.style & DS_SETFONT) != 0) {
        out.bHasFont = true;
        out.pointSize = record.font.pointSize;
        out.weight = record.font.weight;
        out.italic = record.font.italic;
        out.charset = record.font.charset;
        out.strFace = ResourceText(record.font.face);
    }
    // The record's count sizes the list, so record.controls must hold at least that many entries.
    out.controls.resize(record.controlCount);
    for (size_t i = 0; i < record.controlCount; ++i) {
        const DialogControlResource& in = record.controls[i];
        ControlTemplate& control = out.controls[i];
        control.strClass = ResourceText(in.className);
        if (in.text.name != nullptr)
            control.strText = ResourceText(in.text.name);
        else if (in.text.ordinal != 0)
            control.strText = OrdinalText(in.text.ordinal);
        control.id = in.id;
        control.style = in.style;
        control.exStyle = in.exStyle;
        control.helpId = in.helpId;
        control.x = in.x;
        control.y = in.y;
        control.cx = in.cx;
        control.cy = in.cy;
    }
}

}  // namespace platform::dlg
