// Pages, the shape tree and a shape's object data, layer index and text.
// A shape refused at its start (unknown type, master not found, nothing to
// create) is skipped whole, and no EndShape answers a shape never begun.
#include <cctype>
#include <string_view>

#include "resources/XmlIds.h"
#include "xml/XmlBuilder.h"
#include "xml/XmlElements.h"
#include "xml/XmlHandlerKinds.h"
#include "xml/XmlTagDictionary.h"

namespace {

using T = XmlTag;

void PagesStart(CXMLReader& reader, XmlTag, const XmlAttributes&)
{
    // Style elements from here on apply to the current shape.
    reader.Builder().SetSection(7);
}

void PageStart(CXMLReader& reader, XmlTag, const XmlAttributes& attrs)
{
    std::optional<int> id;
    if (const char* pszID = attrs.Find("ID"))
        id = ReadInt(pszID);
    const char* pszName = attrs.Find("Name");
    reader.Builder().BeginPage(pszName ? DecodeElementText(pszName) : CString(), id);
}

void ShapesStart(CXMLReader& reader, XmlTag, const XmlAttributes&)
{
    reader.Builder().BeginShapes();
}

void ShapesEnd(CXMLReader& reader, XmlTag)
{
    reader.Builder().EndShapes();
}

// An identifier: after blanks and tabs it must start with a digit, else it
// is reported and counts as not given.
std::optional<int> ReadId(CXMLReader& reader, const char* pszText)
{
    if (!pszText)
        return std::nullopt;
    std::string_view text = pszText;
    const std::size_t nFirst = text.find_first_not_of(" \t");
    if (nFirst == std::string_view::npos || !std::isdigit(static_cast<unsigned char>(text[nFirst]))) {
        reader.LogWarningById(IDS_XML_INVALID_ID);
        return std::nullopt;
    }
    return ReadInt(text);
}

// The type codes of the "Type" texts a shape may be made of.
std::optional<int> ShapeTypeCode(std::string_view type)
{
    struct Row {
        std::string_view name;
        int nCode;
    };
    static constexpr Row kTypes[] = {
        {"Group", 1},          {"Shape", 2},         {"OleObj", 6},
        {"SmartConnector", 5}, {"RasterPicture", 3}, {"VectorPictureMF", 7},
    };
    for (const Row& row : kTypes) {
        if (row.name == type)
            return row.nCode;
    }
    return std::nullopt;
}

void Refuse(CXMLReader& reader, UINT nWarning)
{
    reader.LogWarningById(nWarning);
    reader.SkipSubtree();
}

void ShapeStart(CXMLReader& reader, XmlTag, const XmlAttributes& attrs)
{
    CXMLBuilder& builder = reader.Builder();
    XmlElementState& state = reader.State();
    const char* pszType = attrs.Find("Type");
    const char* pszLibrary = attrs.Find("MasterLibrary");
    const char* pszMaster = attrs.Find("MasterName");
    const char* pszName = attrs.Find("Name");
    const CString name = pszName ? DecodeElementText(pszName) : CString();
    state.bInGuide = false;
    state.bSmartConnector = false;
    const std::optional<int> id = ReadId(reader, attrs.Find("ID"));
    const std::optional<int> subId = ReadId(reader, attrs.Find("SubID"));

    if (pszLibrary && pszMaster) {
        if (!builder.BeginShapeFromMaster(DecodeElementText(pszMaster), DecodeElementText(pszLibrary), id))
            return Refuse(reader, IDS_XML_MASTER_NOT_FOUND);
    } else if (pszLibrary || pszMaster) {
        return Refuse(reader, IDS_XML_MASTER_NOT_SPECIFIED);
    } else {
        // Without a type nothing would be made, and what follows would land
        // on the shape before it.
        const std::optional<int> code = pszType ? ShapeTypeCode(pszType) : std::nullopt;
        if (!code || !builder.BeginShape(id, subId, *code))
            return Refuse(reader, IDS_XML_UNKNOWN_SHAPE_TYPE);
        state.bSmartConnector = *code == 5;
    }
    builder.SetShapeName(name);
    builder.SetLayerIndex(1);

    reader.ShowProgressStep();
}

void ShapeEnd(CXMLReader& reader, XmlTag)
{
    reader.Builder().EndShape();
}

void OleDataStart(CXMLReader& reader, XmlTag, const XmlAttributes&)
{
    reader.BeginPayload();
}

void OleDataEnd(CXMLReader& reader, XmlTag)
{
    if (auto data = reader.EndPayload())
        reader.Builder().LoadOleData(std::move(*data));
    else
        reader.LogWarningById(IDS_XML_NO_OLE_DATA);
}

void TheTextStart(CXMLReader& reader, XmlTag, const XmlAttributes& attrs)
{
    if (auto formula = attrs.Get("F"))
        reader.Builder().SetTextCellFormula(DecodeFormulaText(formula));
}

void TheTextEnd(CXMLReader& reader, XmlTag)
{
    reader.Builder().SetText(reader.CharData());
}

void LayerIndEnd(CXMLReader& reader, XmlTag)
{
    if (!reader.CharData().empty())
        reader.Builder().SetLayerIndex(ReadInt(reader.CharData()));
}

}  // namespace

void RegisterShapeElements(CTagDictionary& tags)
{
    tags.Register(T::Pages, PagesStart, LeaveElement);
    tags.Register(T::Page, PageStart, LeaveElement);
    tags.Register(T::Shapes, ShapesStart, ShapesEnd);
    tags.Register(T::Shape, ShapeStart, ShapeEnd);
    tags.Register(T::OleData, OleDataStart, OleDataEnd);
    tags.Register(T::LayerInd, PlainStart, LayerIndEnd);
    tags.Register(T::TheText, TheTextStart, TheTextEnd);
    // Registered, but no element allows them: they are always misplaced.
    tags.Register(T::RasterPicture, PlainStart, LeaveElement);
    tags.Register(T::VectorPicture, PlainStart, LeaveElement);
}
