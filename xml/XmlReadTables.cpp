// The document's tables: the colour palette, the fonts and the hyperlinks,
// also inside the wrapper of older files.
#include "resources/XmlIds.h"
#include "xml/XmlBuilder.h"
#include "xml/XmlColorText.h"
#include "xml/XmlElements.h"
#include "xml/XmlHandlerKinds.h"
#include "xml/XmlTagDictionary.h"
#include "xml/XmlText.h"

namespace {

using T = XmlTag;

constexpr int kPaletteSize = 256;

void IndexDecoderStart(CXMLReader& reader, XmlTag, const XmlAttributes&)
{
    // This only warns: the element is opened as usual, so the tables inside it are still read.
    reader.LogWarning("Old xml version (1.00) detected. Please, export the file again with this version");
}

void ColorPaletteStart(CXMLReader& reader, XmlTag, const XmlAttributes&)
{
    reader.State().nColorIndex = 0;
}

// The number lives in the parse state, so it carries over to ColorEntryEnd and to the next entry.
// An "IX" replaces the running count: after IX="10" an entry without one gets 11.
void ColorEntryStart(CXMLReader& reader, XmlTag, const XmlAttributes& attrs)
{
    int& nIndex = reader.State().nColorIndex;
    ++nIndex;
    if (const char* pszIndex = attrs.Find("IX"))
        nIndex = ReadInt(pszIndex);
}

void ColorEntryEnd(CXMLReader& reader, XmlTag)
{
    // An empty entry sets no colour, yet its number is used up, so the entries after it keep their
    // places.
    if (reader.CharData().empty())
        return;
    const std::uint32_t colour = ParseColorValue(reader, reader.CharData());
    // Only a direct colour can be a palette entry.
    if ((colour & 0xF0000000) != 0) {
        reader.LogWarningById(IDS_XML_COLOR_FORMAT);
        return;
    }
    const int nIndex = reader.State().nColorIndex;
    // The number can come straight from the file; one outside 0 to 255, such as 256, is dropped
    // without a warning.
    if (nIndex >= 0 && nIndex < kPaletteSize)
        reader.Builder().SetPaletteEntry(nIndex, colour);
}

void FontsStart(CXMLReader& reader, XmlTag, const XmlAttributes&)
{
    // An entry without "IX" adds one before it is stored, so starting at -1 gives the first font
    // index 0.
    reader.State().nFontIndex = -1;
    reader.Builder().BeginFontTable();
}

// "IX" is 1-based here and the stored index 0-based: IX="3" gives 2, and a following entry without
// "IX" gets 3.
void FontEntryStart(CXMLReader& reader, XmlTag, const XmlAttributes& attrs)
{
    int& nIndex = reader.State().nFontIndex;
    if (const char* pszIndex = attrs.Find("IX"))
        nIndex = ReadInt(pszIndex) - 1;
    else
        ++nIndex;
}

void FontEntryEnd(CXMLReader& reader, XmlTag tag)
{
    if (reader.CharData().empty()) {
        reader.LogWarning(XmlTagName(tag), true);
        return;
    }
    reader.Builder().AddFontEntry(reader.State().nFontIndex, DecodeElementText(reader.CharData()));
}

void HyperLinksStart(CXMLReader& reader, XmlTag, const XmlAttributes&)
{
    reader.Builder().BeginHyperlinkTable();
}

// Shared by the fonts and the hyperlinks, whose start handlers each begin a table in the builder.
void TableEnd(CXMLReader& reader, XmlTag)
{
    reader.Builder().EndTable();
}

// A 1-based number of the file as a 0-based index.
std::optional<int> ZeroBased(const char* psz)
{
    return psz ? std::optional<int>(ReadInt(psz) - 1) : std::nullopt;
}

// The end handler gets no attributes and the address arrives as text, so the attributes wait in
// the parse state. Each link field is set anew here; otherwise an entry would inherit values from
// the one before.
void HyperlinkEntryStart(CXMLReader& reader, XmlTag, const XmlAttributes& attrs)
{
    XmlElementState& state = reader.State();
    state.linkIndex = ZeroBased(attrs.Find("IX"));
    state.linkPage = ZeroBased(attrs.Find("PageID"));
    state.linkKind.reset();
    if (const char* pszType = attrs.Find("LinkType")) {
        constexpr std::string_view kKinds[] = {"None", "LinkToFile", "LinkToURL", "LinkToPageObj"};
        // A "LinkType" that is present but unknown counts as "None" (0) with a warning, while a
        // missing one leaves the kind absent.
        state.linkKind = 0;
        bool bKnown = false;
        for (int n = 0; n < 4 && !bKnown; ++n) {
            if (kKinds[n] == pszType) {
                state.linkKind = n;
                bKnown = true;
            }
        }
        if (!bKnown)
            reader.LogWarningById(IDS_XML_UNKNOWN_LINK_TYPE);
    }
    const char* pszDocument = attrs.Find("Document");
    // With neither attribute given, the document flag is false and auto-parse true; only a text
    // parsed as 1 sets the first, and only one parsed as 0 clears the second.
    state.bLinkDocument = pszDocument && ParseBoolText(pszDocument) == 1;
    const char* pszAutoParse = attrs.Find("AutoParse");
    state.bLinkAutoParse = !(pszAutoParse && ParseBoolText(pszAutoParse) == 0);
    state.linkTargetPage = attrs.Get("TargetPage");
}

void HyperlinkEntryEnd(CXMLReader& reader, XmlTag)
{
    const XmlElementState& state = reader.State();
    CXMLBuilder::HyperlinkEntry entry;
    entry.strAddress = DecodeElementText(reader.CharData());
    entry.index = state.linkIndex;
    entry.kind = state.linkKind;
    entry.page = state.linkPage;
    entry.bDocument = state.bLinkDocument;
    entry.bAutoParse = state.bLinkAutoParse;
    if (state.linkTargetPage)
        entry.targetPage = FromXmlText(*state.linkTargetPage);
    reader.Builder().AddHyperlinkEntry(entry);
}

}  // namespace

void RegisterTableElements(CTagDictionary& tags)
{
    tags.Register(T::IndexDecoder, IndexDecoderStart, LeaveElement);
    tags.Register(T::ColorPalette, ColorPaletteStart, LeaveElement);
    tags.Register(T::ColorEntry, ColorEntryStart, ColorEntryEnd);
    tags.Register(T::Fonts, FontsStart, TableEnd);
    tags.Register(T::FontEntry, FontEntryStart, FontEntryEnd);
    tags.Register(T::HyperLinks, HyperLinksStart, TableEnd);
    tags.Register(T::HyperlinkEntry, HyperlinkEntryStart, HyperlinkEntryEnd);
}
