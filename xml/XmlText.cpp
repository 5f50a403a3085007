// Escaping and conversion of the exchange file's texts.
#include "xml/XmlText.h"

#include "engine/cells/TypedCells.h"
#include "platform/base/CodePage.h"
#include "xml/XmlNumbers.h"

// Carries texts between the program's code page and the file's escaped UTF-8, and turns cell
// values into text. On the way out ToXmlTextAppend converts where needed and hands the result to
// XmlEscapeAppend; the Append forms add to the caller's buffer, and the other two wrap them.
// FromXmlText converts only and undoes no escapes, so it expects text whose entities are already
// resolved. FormatCellValue does not escape either, which leaves that step to its caller.
void XmlEscapeAppend(std::string& out, std::string_view utf8)
{
    out.reserve(out.size() + utf8.size());
    for (const char c : utf8) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        case '\r':
            out += "&#13;";
            break;
        case '\t':
        case '\n':
            out += c;
            break;
        default:
            // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would otherwise
            // compare as -61 and be dropped as a control byte.
            if (static_cast<unsigned char>(c) >= 0x20)
                out += c;
            break;
        }
    }
}

std::string XmlEscape(std::string_view utf8)
{
    std::string out;
    XmlEscapeAppend(out, utf8);
    return out;
}

void ToXmlTextAppend(std::string& out, const CString& strText)
{
    if (strText.IsEmpty())
        return;
    const std::string_view text(strText.str());
    // Plain ASCII needs no conversion, which most texts of a map are.
    bool bAscii = true;
    // Bytes below 0x80 are taken to be the same in both encodings; the first one at or above it
    // sends the whole text through the conversion.
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            bAscii = false;
            break;
        }
    }
    if (bAscii)
        XmlEscapeAppend(out, text);
    else
        XmlEscapeAppend(out, platform::AnsiToUtf8(text));
}

std::string ToXmlText(const CString& strText)
{
    std::string out;
    ToXmlTextAppend(out, strText);
    return out;
}

CString FromXmlText(std::string_view utf8)
{
    if (utf8.empty())
        return CString();
    std::string out;
    platform::Utf8ToAnsi(utf8, out);
    return CString(std::string_view(out));
}

std::string FormatCellValue(const CCell& cell)
{
    std::string out;
    // The first class that matches decides the form, so a cell class derived from one tested
    // earlier would be written in that one's form.
    if (const auto* pText = dynamic_cast<const CStringCell*>(&cell)) {
        out = pText->GetValue().str();
    } else if (const auto* pFlag = dynamic_cast<const CBoolCell*>(&cell)) {
        // Any nonzero value counts as set, so 1 and -1 both give "TRUE".
        out = pFlag->GetValue() != 0 ? "TRUE" : "FALSE";
    } else if (const auto* pByte = dynamic_cast<const CByteCell*>(&cell)) {
        xmlform::AppendInt(out, pByte->GetValue());
    } else if (const auto* pInt = dynamic_cast<const CIntCell*>(&cell)) {
        xmlform::AppendInt(out, pInt->GetValue());
    } else if (const auto* pDouble = dynamic_cast<const CDoubleCell*>(&cell)) {
        xmlform::AppendFixed10(out, pDouble->GetValue());
    } else {
        // A cell of any other class yields this marker as its value instead of a failure.
        out = kUnknownDataType;
    }
    return out;
}
