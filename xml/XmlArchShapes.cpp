// The shape elements: one writer per kind, the attributes and the sections
// every shape carries.
#include <cstring>

#include "document/VelmoraDoc.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/Hyperlink.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "xml/XmlArch.h"
#include "xml/XmlNumbers.h"
#include "xml/XmlOutput.h"
#include "xml/XmlText.h"

namespace {

// Unit codes of cell elements: the prefix of a relative value.
constexpr int kRowWidth = 0;
constexpr int kRowHeight = 1;
// UnitPrefix gives these the same prefixes as the two row codes: 0 and 6 both become "Width*", 1
// and 7 both become "Height*".
constexpr int kShapeWidth = 6;
constexpr int kShapeHeight = 7;

// The version of the record an embedded object's payload holds.
constexpr int kOleRecordVersion = 37;

// OLE item types as the file writes them.
constexpr int kEmbeddedItemType = 512;

}  // namespace

// Turns a double-click action into the file's value. The mapping is not reversible: actions 0 and
// 2 both give 1 on an ordinary shape, and on a group 0 gives 3, as action 3 does. Action 9, the
// jump to a page, has no case because WriteHyperlinkAndDblClick writes it as a hyperlink.
int CXMLArch::MapDblClickToXml(int nAction, int nType)
{
    switch (nAction) {
    case 0:
        return nType == SHAPE_GROUP ? 3 : 1;
    case 1:
        return 0;
    case 2:
        return 1;
    case 3:
        return 3;
    case 4:
        return 2;
    case 5:
        return 4;
    case 6:
        return 5;
    case 10:
        return 6;
    default:
        // 7 and 8 have no file value, nor have codes a damaged file left
        // out of range.
        return -2;
    }
}

const char* CXMLArch::GetLinkTypeName(int nLinkType)
{
    switch (nLinkType) {
    // A link type of 0 is treated as a link to a file, like the two named types below it.
    case 0:
    case LINK_DOCUMENT:
    case LINK_FILE:
        return "LinkToFile";
    case LINK_INTERNET:
        return "LinkToURL";
    case LINK_PAGE:
        return "LinkToPageObj";
    default:
        return "None";
    }
}

// Sends a shape to the writer of its kind. nSubID is its one-based place among the parent's
// members.
void CXMLArch::WriteShape(CPaint& shape, int nSubID)
{
    switch (shape.GetType()) {
    case SHAPE_PAINT:
        WritePaint(shape, nSubID);
        break;
    case SHAPE_GROUP:
        WriteGroup(shape, nSubID);
        break;
    case SHAPE_PATH:
    case SHAPE_CONNECTOR:
        WritePathShape(shape, nSubID);
        break;
    case SHAPE_RASTER:
    case SHAPE_METAFILE:
        WritePicture(shape, nSubID);
        break;
    case SHAPE_GUIDE:
        WriteGuide(shape, nSubID);
        break;
    case SHAPE_OLE:
        WriteOleObject(shape, nSubID);
        break;
    // An unknown type writes nothing, but its sub-id stays used, so the numbers of its neighbours
    // do not shift.
    default:
        break;
    }
    // Told after each shape that comes through here, whatever its kind, including one that wrote
    // nothing.
    m_pOutput->Written();
}

// Completes the start tag the caller has opened with OpenStart. It also closes that tag, so no
// attribute can be added after this call.
void CXMLArch::WriteShapeAttributes(const CPaint& shape, int nSubID, const char* pszType)
{
    AttributeInt("ID", shape.ObjID());
    AttributeInt("SubID", nSubID);
    Attribute("Type", pszType);
    if (!shape.GetName().IsEmpty())
        AttributeText("Name", shape.GetName());
    CloseStart();
}

void CXMLArch::WritePaint(CPaint& shape, int nSubID)
{
    OpenStart("Shape");
    WriteShapeAttributes(shape, nSubID, "Paint");
    WriteShapeSections(shape);
    EndContainer("Shape");
}

// A group with members inside a page is written by WriteMemberLists, which
// walks nested groups without recursion; this writes a group on its own.
void CXMLArch::WriteGroup(CPaint& shape, int nSubID)
{
    OpenStart("Shape");
    WriteShapeAttributes(shape, nSubID, "Group");
    // A group without members is written with its attributes alone: neither its sections nor empty
    // member lists appear.
    if (shape.GetMemberCount() > 0) {
        WriteShapeSections(shape);
        WriteMemberLists(shape);
    }
    EndContainer("Shape");
}

void CXMLArch::WritePathShape(CPaint& shape, int nSubID)
{
    // Both the type and the shape's own answer have to agree. A shape of connector type that says
    // it is no connector is written as an ordinary "Shape", with its geometry.
    const bool bConnector = shape.GetType() == SHAPE_CONNECTOR && shape.IsConnector();
    OpenStart("Shape");
    WriteShapeAttributes(shape, nSubID, bConnector ? "SmartConnector" : "Shape");
    // The text block is looked at, never made: a shape without one has no
    // text to write.
    const CTextBlock* pBlock = static_cast<const CShape&>(shape).FindTextBlock();
    // The cast only serves WriteText, which takes a block it could change; an empty text is
    // skipped just like a missing block.
    if (pBlock != nullptr && !pBlock->GetText().IsEmpty())
        WriteText(const_cast<CTextBlock&>(*pBlock));
    WriteShapeSections(shape);
    // Geometry is left out for a true connector only. Its connections and end points are written
    // among the sections when it is not two-dimensional.
    if (!bConnector)
        WriteGeometries(shape);
    EndContainer("Shape");
}

void CXMLArch::WritePicture(CPaint& shape, int nSubID)
{
    // Only a reference is written here. The shape is kept in m_Pictures for its image data, and
    // its place there is the number in "ResID". The list holds plain pointers, so the shapes must
    // outlive its use.
    m_Pictures.push_back(&shape);
    // Read after the push, the size is the one-based number of the picture just added.
    const int nResID = static_cast<int>(m_Pictures.size());
    OpenStart("Shape");
    WriteShapeAttributes(shape, nSubID,
                         shape.GetType() == SHAPE_RASTER ? "RasterPicture" : "VectorPictureMF");
    WriteShapeSections(shape);
    ValueStart("Picture");
    AttributeInt("ResID", nResID);
    *m_pOut += "/>\r\n";
    EndContainer("Shape");
}

// A guide has its own short form and skips WriteShapeSections: just the layer, a direction, the
// pin and an optional description.
void CXMLArch::WriteGuide(CPaint& shape, int nSubID)
{
    const auto& guide = static_cast<const CGuide&>(shape);
    OpenStart("ServObj");
    WriteShapeAttributes(shape, nSubID, "Guide");
    ValueInt("LayerInd", static_cast<long long>(shape.GetLayer()) + 1);
    // A guide has two possible directions, so the angle is a fixed text: 0 when horizontal,
    // otherwise a quarter turn in radians to two decimals.
    ValueRaw("Angle", guide.GetHorizontal() != 0 ? "0" : "1.57");
    WriteCell("GPinX", shape.GetTransformCells()->PinX, kShapeWidth);
    WriteCell("GPinY", shape.GetTransformCells()->PinY, kShapeHeight);
    if (!shape.GetDesc().IsEmpty())
        ValueText("Desc", shape.GetDesc());
    EndContainer("ServObj");
}

void CXMLArch::WriteOleObject(CPaint& shape, int nSubID)
{
    OpenStart("Shape");
    WriteShapeAttributes(shape, nSubID, "OleObj");
    // The object's own record, exactly its bytes: the memory file's spare
    // allocation stays out of the file.
    std::vector<uint8_t> record;
    {
        CMemFile file(4096);
        CArchive ar(&file, CArchive::store, 4096);
        // Set before the cells are serialized, so that the code writing the record can reach the
        // document through the archive.
        ar.m_pDocument = m_pDoc;
        shape.SerializeCells(ar, kOleRecordVersion);
        // The archive buffers what it is given, so it has to be closed before the length is taken;
        // otherwise the end of the record could be missing.
        ar.Close();
        record.resize(file.GetLength());
        // Writing has left the position at the end of the file, and the read below has to start
        // from the beginning.
        file.SeekToBegin();
        if (!record.empty())
            file.Read(record.data(), static_cast<UINT>(record.size()));
    }
    OpenStart("OleData");
    AttributeInt("ObjectType", kEmbeddedItemType);
    CloseStart();
    WriteBase64(record.data(), record.size());
    EndContainer("OleData");
    WriteShapeSections(shape);
    EndContainer("Shape");
}

// Takes over the entry and returns its one-based number. As that is never 0, callers can use 0 for
// "no link".
int CXMLArch::AddHyperlink(HyperlinkEntry entry)
{
    m_Hyperlinks.push_back(std::move(entry));
    return static_cast<int>(m_Hyperlinks.size());
}

// The sections shared by all shapes except guides, in the fixed order of the file. Several of the
// writers called here write nothing if their list is empty. Besides output they have side effects:
// colours are marked as used and hyperlinks are collected.
void CXMLArch::WriteShapeSections(CPaint& shape)
{
    ValueInt("LayerInd", static_cast<long long>(shape.GetLayer()) + 1);
    WriteConnections(shape);
    WriteControls(shape);
    WriteHyperlinkAndDblClick(shape);
    WriteVariables(shape);
    WriteProtection(shape);
    WriteMisc(shape);
    WriteFillFormat(shape);
    WriteLineProperties(shape);
    WriteActions(shape);
    WriteTransform(shape);
    // Only a shape that is not two-dimensional has a beginning and an end, so connections and end
    // points are left out for the rest.
    if (!shape.Is2D()) {
        WriteConnectInfo(shape);
        WriteEndPoints(shape);
    }
    if (!shape.GetDesc().IsEmpty()) {
        OpenStart("Desc");
        CloseStart();
        ContentLine(ToXmlText(shape.GetDesc()));
        EndContainer("Desc");
    }
}

void CXMLArch::WriteConnections(CPaint& shape)
{
    const CCellPointList& points = shape.GetConnections();
    // Without any points the element is left out altogether; controls, variables and actions
    // follow the same rule.
    if (points.empty())
        return;
    OpenStart("Connections");
    CloseStart();
    int nIndex = 0;
    for (const auto& pPoint : points) {
        ++nIndex;
        OpenStart("Connection");
        AttributeInt("IX", nIndex);
        CloseStart();
        // X and Y are relative to the shape's width and height, so a relative value is written
        // with "Width*" or "Height*" before it.
        WriteCell("X", pPoint->X, kRowWidth);
        WriteCell("Y", pPoint->Y, kRowHeight);
        EndContainer("Connection");
    }
    EndContainer("Connections");
}

void CXMLArch::WriteControls(CPaint& shape)
{
    const CShapeControlList& controls = shape.GetControls();
    if (controls.empty())
        return;
    OpenStart("Controls");
    CloseStart();
    int nIndex = 0;
    for (const auto& pControl : controls) {
        ++nIndex;
        OpenStart("Control");
        AttributeInt("IX", nIndex);
        CloseStart();
        WriteCell("X", pControl->X, kRowWidth);
        WriteCell("Y", pControl->Y, kRowHeight);
        // Only the position refers to the shape's size; the remaining cells of a control are
        // written without a unit.
        WriteCell("XDyn", pControl->XDyn, kNoUnit);
        WriteCell("YDyn", pControl->YDyn, kNoUnit);
        WriteCell("XBehaviour", pControl->XBehaviour, kNoUnit);
        WriteCell("YBehaviour", pControl->YBehaviour, kNoUnit);
        if (!pControl->m_strComment.IsEmpty())
            ValueText("Comment", pControl->m_strComment);
        EndContainer("Control");
    }
    EndContainer("Controls");
}

// Writes the link number and the double-click value together, because a link decides both. A real
// hyperlink comes first; a double-click jump to a page is turned into a link of its own only if
// there is none.
void CXMLArch::WriteHyperlinkAndDblClick(const CPaint& shape)
{
    int nNumber = 0;
    if (const CHyperlink* pLink = shape.GetHyperlink()) {
        HyperlinkEntry entry;
        entry.pszType = GetLinkTypeName(pLink->m_nLinkType);
        // The entry only points to the shape's record, so the shape must still exist when the
        // collected links are used.
        entry.pRecord = pLink;
        // A link has either a page or an address, and the other field keeps its default. Page
        // numbers are shifted by one, as the page ids in WritePage are.
        if (pLink->m_nLinkType == LINK_PAGE)
            entry.nPageID = pLink->m_nPage + 1;
        else
            entry.strAddress = pLink->m_strAddress;
        nNumber = AddHyperlink(std::move(entry));
    } else if (shape.GetDblClickAction() == 9) {
        // No pRecord is set here, since this link comes from the double-click action and not from
        // a hyperlink of the shape.
        HyperlinkEntry entry;
        entry.pszType = "LinkToPageObj";
        entry.nPageID = shape.GetDblClickTarget() + 1;
        nNumber = AddHyperlink(std::move(entry));
    }
    if (nNumber > 0) {
        ValueInt("Hyperlink", nNumber);
        // With a link present the value is always 4, whatever action the shape itself has; the
        // action is mapped only when there is no link.
        ValueInt("DblClick", 4);
    } else {
        ValueInt("DblClick", MapDblClickToXml(shape.GetDblClickAction(), shape.GetType()));
    }
}

void CXMLArch::WriteVariables(CPaint& shape)
{
    // Going through a const reference makes sure that the reading form of GetVariables is called.
    const CShapeVariableList& variables = std::as_const(shape).GetVariables();
    if (variables.empty())
        return;
    OpenStart("Variables");
    CloseStart();
    int nIndex = 0;
    for (const auto& pVariable : variables) {
        ++nIndex;
        OpenStart("Variable");
        AttributeInt("IX", nIndex);
        CloseStart();
        WriteCell("X", pVariable->X, kRowWidth);
        WriteCell("Y", pVariable->Y, kRowHeight);
        EndContainer("Variable");
    }
    EndContainer("Variables");
}

void CXMLArch::WriteProtection(const CPaint& shape)
{
    // The order here is the order in the file, which is not that of the bits. Each name must stay
    // with its bit: protection bits of 5 set "LockWidth" (1) and "LockMoveX" (4).
    static constexpr std::pair<const char*, int32_t> kLocks[] = {
        {"LockWidth", 1},     {"LockHeight", 2},  {"LockMoveX", 4},     {"LockMoveY", 8},
        {"LockBegin", 256},   {"LockEnd", 512},   {"LockVertex", 1024}, {"LockFlipX", 4096},
        {"LockFlipY", 8192},  {"LockRotate", 16}, {"LockDelete", 32},   {"LockAspect", 128},
        {"LockCalcWH", 2048},
    };
    const int32_t nBits = shape.GetProtection();
    OpenStart("Protection");
    CloseStart();
    // Every lock is written, set or not, so a reader never has to assume a default.
    for (const auto& [pszName, nBit] : kLocks)
        ValueFlag(pszName, (nBits & nBit) != 0);
    EndContainer("Protection");
}

void CXMLArch::WriteMisc(CPaint& shape)
{
    // The flags are single bits: a value of 9 turns on "ShowShapeHandles" (1) and "NonPrinting"
    // (8) and leaves the other two off.
    const int32_t nMisc = shape.GetMisc();
    OpenStart("Misc");
    // The mind-map role, so that a map comes back as a map.
    if (shape.GetRole() != 0)
        AttributeInt("Role", shape.GetRole());
    CloseStart();
    ValueFlag("ShowShapeHandles", (nMisc & 1) != 0);
    ValueFlag("ShowControlHandles", (nMisc & 2) != 0);
    ValueFlag("ShowAlignBox", (nMisc & 4) != 0);
    // Only paths and connectors are asked for this cell, and one that has none writes no element.
    if (shape.GetType() == SHAPE_PATH || shape.GetType() == SHAPE_CONNECTOR) {
        if (const CCell* pShowText = shape.GetShowTextCell())
            WriteCell("ShowText", *pShowText, kNoUnit);
    }
    ValueFlag("NonPrinting", (nMisc & 8) != 0);
    ValueInt("ResizeBehaviour", shape.GetResizeBehaviour());
    EndContainer("Misc");
}

// Marks what both the default fill and each shape's fill refer to, so the two callers cannot drift
// apart in what counts as used.
void CXMLArch::MarkFillColors(const CFillRecord& fill)
{
    MarkColorUsed(fill.FillColor.GetValue());
    MarkColorUsed(fill.FillPatColor);
    MarkColorUsed(fill.ShadowColor);
    MarkColorUsed(fill.ShadowPatColor);
    // The patterns are marked as if they were colours: readers rely on it.
    MarkColorUsed(fill.FillPattern);
    MarkColorUsed(fill.ShadowPattern);
}

void CXMLArch::WriteFillFormat(CPaint& shape)
{
    CFillRecord& fill = *shape.GetFillRecord();
    MarkFillColors(fill);
    OpenStart("FillFormat");
    CloseStart();
    OpenStart("Fill");
    CloseStart();
    ValueUnsigned("PatColor", fill.FillPatColor);
    ValueUnsigned("Pattern", fill.FillPattern);
    // Of the fill and shadow values only this one is a cell that may carry a formula; the others
    // are plain numbers.
    WriteCell("Color", fill.FillColor, kNoUnit);
    EndContainer("Fill");
    OpenStart("Shadow");
    CloseStart();
    ValueUnsigned("PatColor", fill.ShadowPatColor);
    ValueUnsigned("Pattern", fill.ShadowPattern);
    ValueUnsigned("Color", fill.ShadowColor);
    EndContainer("Shadow");
    EndContainer("FillFormat");
}

void CXMLArch::WriteLineProperties(CPaint& shape)
{
    const CLineFormat& line = *shape.GetLineFormat();
    // Marked here because the element holds only the colour's number.
    MarkColorUsed(line.LineColor);
    OpenStart("LineProperties");
    CloseStart();
    OpenStart("LinePen");
    CloseStart();
    ValueInt("LinePattern", line.LinePattern);
    ValueInt("LineWeight", line.LineWeight);
    ValueInt("LineColor", line.LineColor);
    EndContainer("LinePen");
    ValueInt("LineBegin", line.LineBegin);
    ValueInt("LineEnd", line.LineEnd);
    ValueInt("LineEndSize", line.LineEndSize);
    EndContainer("LineProperties");
}

void CXMLArch::WriteActions(CPaint& shape)
{
    // Read through a const reference, for the same reason as the variables.
    const CShapeActionList& actions = std::as_const(shape).GetActions();
    if (actions.empty())
        return;
    OpenStart("Actions");
    CloseStart();
    int nIndex = 0;
    for (const auto& pAction : actions) {
        ++nIndex;
        OpenStart("Act");
        AttributeInt("IX", nIndex);
        CloseStart();
        WriteCell("Action", pAction->Action, kNoUnit);
        WriteCell("Menu", pAction->Menu, kNoUnit);
        WriteCell("Prompt", pAction->Prompt, kNoUnit);
        WriteCell("Checked", pAction->Checked, kNoUnit);
        WriteCell("Disabled", pAction->Disabled, kNoUnit);
        EndContainer("Act");
    }
    EndContainer("Actions");
}

void CXMLArch::WriteTransform(CPaint& shape)
{
    const CTransformCells& xform = *shape.GetTransformCells();
    OpenStart("Transform");
    CloseStart();
    // The unit codes matter only for relative cells, such as a local pin given as a share of the
    // width; a plain value is written without any prefix.
    WriteCell("Width", xform.Width, kShapeWidth);
    WriteCell("Height", xform.Height, kShapeHeight);
    WriteCell("Angle", xform.Angle, kNoUnit);
    WriteCell("GPinX", xform.PinX, kShapeWidth);
    WriteCell("GPinY", xform.PinY, kShapeHeight);
    WriteCell("FlipX", xform.FlipX, kNoUnit);
    WriteCell("FlipY", xform.FlipY, kNoUnit);
    WriteCell("LocPinX", xform.LocPinX, kShapeWidth);
    WriteCell("LocPinY", xform.LocPinY, kShapeHeight);
    EndContainer("Transform");
}

void CXMLArch::WriteConnectInfo(CPaint& shape)
{
    OpenStart("ConnectInfo");
    CloseStart();
    const std::pair<const char*, CPaint*> ends[] = {{"ConnectBegin", shape.GetConnectBegin()},
                                                    {"ConnectEnd", shape.GetConnectEnd()}};
    // The beginning uses connect cell 0 and the end uses cell 2.
    int nCell = 0;
    for (const auto& [pszName, pTarget] : ends) {
        if (pTarget != nullptr) {
            // The value is the target's object id, the same number its own element carries as
            // "ID", while a formula comes from the connect cell.
            std::string id;
            xmlform::AppendInt(id, pTarget->ObjID());
            WriteCellWithValue(pszName, *shape.GetConnectCell(nCell), kNoUnit, id);
        }
        // Advanced even when this end is not attached, so that the other end still finds its own
        // cell.
        nCell += 2;
    }
    // The connection types are written for both ends, attached or not.
    ValueInt("ConnectTypeBegin", shape.GetConnectTypeBegin());
    ValueInt("ConnectTypeEnd", shape.GetConnectTypeEnd());
    EndContainer("ConnectInfo");
}

void CXMLArch::WriteEndPoints(CPaint& shape)
{
    OpenStart("EndPoints");
    CloseStart();
    // End points are written without a unit, so no width or height of the shape is put before
    // them.
    WriteCell("BeginX", shape.BeginX, kNoUnit);
    WriteCell("BeginY", shape.BeginY, kNoUnit);
    WriteCell("EndX", shape.EndX, kNoUnit);
    WriteCell("EndY", shape.EndY, kNoUnit);
    EndContainer("EndPoints");
}
