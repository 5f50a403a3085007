// The text rules and common handlers the element handlers share.
#include "xml/XmlHandlerKinds.h"

#include "platform/base/NumberText.h"
#include "xml/XmlText.h"

// The result points into the caller's characters and must not outlive them.
std::string_view TrimmedView(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t nFirst = text.find_first_not_of(kBlanks);
    // Blank text has to leave here, since substr throws when its start is npos.
    if (nFirst == std::string_view::npos)
        return {};
    return text.substr(nFirst, text.find_last_not_of(kBlanks) - nFirst + 1);
}

CString DecodeElementText(std::string_view utf8)
{
    CString text = FromXmlText(utf8);
    text.TrimLeft();
    text.TrimRight();
    return text;
}

// Every comma is replaced, including those inside quoted text.
CString DecodeFormulaText(const std::optional<std::string>& formula)
{
    if (!formula)
        return CString();
    CString text = FromXmlText(*formula);
    text.Replace(',', ';');
    return text;
}

int ReadInt(std::string_view text)
{
    // The copy supplies the terminating zero that a view need not have.
    return platform::AtoI(std::string(text).c_str());
}

double ReadReal(std::string_view text)
{
    return platform::AtoF(std::string(text).c_str());
}

// The digits must end the text, so "10" or "1 " is absent, while the words are compared by their
// first four characters alone, so "Trueish" gives 1.
std::optional<int> ParseBoolText(std::string_view text)
{
    const std::size_t nFirst = text.find_first_not_of(" \t\n");
    if (nFirst == std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(nFirst);
    if (text == "1")
        return 1;
    if (text == "0")
        return 0;
    // Guards the fixed four-character read in startsWith, whose argument must be upper case.
    if (text.size() < 4)
        return std::nullopt;
    const auto startsWith = [&](const char* psz) {
        for (int i = 0; i < 4; ++i) {
            char c = text[i];
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
            if (c != psz[i])
                return false;
        }
        return true;
    };
    if (startsWith("TRUE"))
        return 1;
    if (startsWith("FALS"))
        return 0;
    return std::nullopt;
}

void PlainStart(CXMLReader&, XmlTag, const XmlAttributes&)
{
}

void LeaveElement(CXMLReader&, XmlTag)
{
}

// Only a wholly empty text is absent; blanks pass, and ReadInt then makes them 0. The view refers
// to the reader's character data, so use it before that changes.
std::optional<std::string_view> NumberText(CXMLReader& reader, XmlTag tag)
{
    if (reader.CharData().empty()) {
        reader.LogWarning(XmlTagName(tag), true);
        return std::nullopt;
    }
    return std::string_view(reader.CharData());
}

// Both attributes are assigned even when missing, so a repeated element keeps no formula or error
// from the earlier one. The slot's value is left for the end handler.
CXMLCell* CellStart(CXMLReader& reader, const XmlAttributes& attrs, std::initializer_list<XmlTag> owners,
                    int k)
{
    CXMLCell* pCell = reader.Slot(owners, k);
    if (pCell) {
        pCell->formula = attrs.Get("F");
        pCell->error = attrs.Get("Err");
        pCell->given = true;
    }
    return pCell;
}
