// Guides ("Services" of a page or group, one "ServObj" each) and the
// document's layers.
#include "platform/base/NumberText.h"
#include "resources/XmlIds.h"
#include "xml/XmlBuilder.h"
#include "xml/XmlElements.h"
#include "xml/XmlHandlerKinds.h"
#include "xml/XmlRecords.h"
#include "xml/XmlTagDictionary.h"
#include "xml/XmlText.h"

namespace {

using T = XmlTag;

// The document's layers, numbered from 1 in the file.
constexpr int kLayerCount = 9;

// The guide's "ID": digits after blanks, else the next free id with a
// warning.
std::optional<int> GuideId(CXMLReader& reader, const char* pszId)
{
    // A missing "ID" is no error, so there is no warning.
    if (!pszId)
        return std::nullopt;
    const std::string_view text = TrimmedView(pszId);
    // Only the first character after the blanks is tested: "12a" is accepted and left to ReadInt,
    // while "-3", "x1" and an empty text give the warning.
    if (!text.empty() && text[0] >= '0' && text[0] <= '9')
        return ReadInt(text);
    reader.LogWarningById(IDS_XML_INVALID_ID);
    return std::nullopt;
}

void ServObjStart(CXMLReader& reader, XmlTag tag, const XmlAttributes& attrs)
{
    const char* pszName = attrs.Find("Name");
    const CString strName = pszName ? DecodeElementText(pszName) : CString();
    // Read before the type is checked, so a bad "ID" is reported even on an object that is then
    // skipped.
    const std::optional<int> id = GuideId(reader, attrs.Find("ID"));
    const char* pszType = attrs.Find("Type");
    if (!pszType || std::string_view(pszType) != "Guide") {
        reader.LogWarningById(IDS_XML_UNKNOWN_SERVICE);
        reader.SkipSubtree();
        // Leaving here keeps a skipped object from setting bInGuide, beginning a guide or opening
        // a record.
        return;
    }
    XmlElementState& state = reader.State();
    state.bInGuide = true;
    CXMLBuilder& builder = reader.Builder();
    // BeginGuide has to come first: the name and layer calls after it name no shape and rely on
    // the one just begun.
    builder.BeginGuide(id);
    builder.SetShapeName(strName);
    builder.SetLayerIndex(1);
    reader.ShowProgressStep();
    // Five slots, although ServObjEnd reads only 3 and 4, the guide's position.
    reader.OpenRecord(tag, 5);
}

void ServObjEnd(CXMLReader& reader, XmlTag tag)
{
    // Cleared outside the callback, so it does not depend on there being a record.
    reader.State().bInGuide = false;
    WithRecord(reader, tag, [&](const CXMLRecord& record) {
        const auto position = [](const CXMLCell& cell) {
            // A coordinate the file does not give becomes 0.
            return cell.given ? platform::DoubleToInt(cell.dValue) : 0;
        };
        reader.Builder().SetGuidePosition(position(record.cells[3]), position(record.cells[4]));
    });
}

// A layer attribute read by the boolean rule; the default with a warning
// when it is there but no boolean.
int LayerFlag(CXMLReader& reader, const char* pszText, int nDefault, UINT nWarning)
{
    // An absent attribute gives the default silently. With a default of 1, "Visible" set to a text
    // that is no boolean also gives 1, but with the warning.
    if (!pszText)
        return nDefault;
    if (const std::optional<int> value = ParseBoolText(pszText))
        return *value;
    reader.LogWarningById(nWarning);
    return nDefault;
}

void LayerStart(CXMLReader& reader, XmlTag tag, const XmlAttributes& attrs)
{
    bool& bIgnored = reader.State().bLayerIgnored;
    // The layer counts as ignored until the last branch has accepted it, so both error branches
    // need only warn. bIgnored is a reference, so the result stays in the state for LayerEnd.
    bIgnored = true;
    const char* pszIndex = attrs.Find("IX");
    if (!pszIndex) {
        reader.LogWarningById(IDS_XML_NO_LAYER_INDEX);
    } else if (const int nLayer = ReadInt(pszIndex); nLayer > kLayerCount) {
        reader.LogWarningById(IDS_XML_INVALID_LAYER);
    } else {
        const int nVisible = LayerFlag(reader, attrs.Find("Visible"), 1, IDS_XML_INVALID_VISIBLE);
        const int nLocked = LayerFlag(reader, attrs.Find("Locked"), 0, IDS_XML_INVALID_LOCKED);
        // Too high and too low are treated differently: an index of 10 is refused above, while 0
        // or -2 is taken as layer 1.
        reader.Builder().BeginLayer(nLayer < 1 ? 1 : nLayer, nLocked, nVisible);
        // Without the attribute the builder is not called, so no default is forced on it, unlike
        // visible and locked.
        if (const char* pszColored = attrs.Find("Colored"))
            reader.Builder().SetLayerColored(LayerFlag(reader, pszColored, 0, IDS_XML_INVALID_COLORED));
        bIgnored = false;
    }
    // Opened for an ignored layer too, so that its children have a record to write to and LayerEnd
    // finds its own.
    reader.OpenRecord(tag, 2);
}

void LayerEnd(CXMLReader& reader, XmlTag tag)
{
    const bool bIgnored = reader.State().bLayerIgnored;
    WithRecord(reader, tag, [&](const CXMLRecord& record) {
        // The values of an ignored layer are dropped; otherwise they would go to whichever layer
        // the builder had begun before.
        if (bIgnored)
            return;
        // The given flag tells a colour of 0 from no colour at all; the same holds for the name in
        // slot 1.
        if (record.cells[0].given)
            reader.Builder().SetLayerColor(record.cells[0].nValue);
        if (record.cells[1].given)
            reader.Builder().SetLayerName(record.cells[1].text);
    });
}

// The name as written, blanks kept.
void LayerNameEnd(CXMLReader& reader, XmlTag)
{
    // An empty name is not marked as given, so LayerEnd leaves the layer's name alone.
    if (reader.CharData().empty())
        return;
    if (CXMLCell* pCell = reader.Slot({T::Layer}, 1)) {
        pCell->text = FromXmlText(reader.CharData());
        pCell->given = true;
    }
}

}  // namespace

void RegisterGuideLayerElements(CTagDictionary& tags)
{
    tags.Register(T::Services, PlainStart, LeaveElement);
    tags.Register(T::ServObj, ServObjStart, ServObjEnd);
    tags.Register(T::Layers, PlainStart, LeaveElement);
    tags.Register(T::Layer, LayerStart, LayerEnd);
    tags.Register(T::LayerName, PlainStart, LayerNameEnd);
}
