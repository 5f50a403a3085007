// The shape base's record on the engine's stream: the transform cells, the
// lists, the formats, the double-click target, name, description, hyperlink
// and actions, the end points of a one-dimensional shape and the two reserved
// ints, each field behind the file version that added it. The writer takes
// the version too, so that a record of an older layout can be made wherever
// the reader reads back what was written.
#include "engine/shapes/Paint.h"

#include <utility>

#include "engine/cells/ArchiveEx.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/ShapeRecordSupport.h"
#include "platform/base/Exceptions.h"

namespace {

// File versions that added or changed a field of the base record.
constexpr int kVersionVariables = 2;
constexpr int kVersionPatterns = 4;  // older: patterns 36 to 49 stored 14 lower
constexpr int kVersionLocPins = 5;
constexpr int kVersionNames = 7;
constexpr int kVersionHyperlink = 8;
constexpr int kVersionActions = 18;
constexpr int kVersionEndPoints = 19;    // the 2-D flag and the end points
constexpr int kVersionByteCells = 20;    // fill colour and behaviours as cells
constexpr int kVersionNoExtraCell = 32;  // older: one more int cell after LocPinY

// The old pattern numbering: 36 to 49 were renumbered 50 to 63.
constexpr int32_t kOldPatternFirst = 36;
constexpr int32_t kOldPatternLast = 49;
constexpr int32_t kOldPatternShift = 14;

// The fewest bytes each list entry takes (a double cell is its 8 bytes and
// the kind byte, a byte cell 2, a string cell 5), for the count checks.
constexpr DWORD kDoubleCellBytes = 9;
constexpr DWORD kPointBytes = 2 * kDoubleCellBytes;
constexpr DWORD kControlBytes = 4 * kDoubleCellBytes + 2 + 1 + 4;
constexpr DWORD kActionBytes = kDoubleCellBytes + 5 + 5 + 2 + 2;

void SerializePoint(CArchiveEx& ar, CDoubleCell& x, CDoubleCell& y)
{
    x.SerializeEx(ar);
    y.SerializeEx(ar);
}

// A byte cell that older files keep as its bare value.
void SerializeByteCell(CArchiveEx& ar, CByteCell& cell, int nVersion)
{
    if (nVersion >= kVersionByteCells) {
        cell.SerializeEx(ar);
    } else if (ar.IsStoring()) {
        ar.WriteByte(cell.GetValue());
    } else {
        cell.SetValue(ar.ReadByte());
    }
}

void SerializeControl(CArchiveEx& ar, CShapeControl& control, int nVersion)
{
    SerializePoint(ar, control.X, control.Y);
    SerializePoint(ar, control.XDyn, control.YDyn);
    SerializeByteCell(ar, control.XBehaviour, nVersion);
    SerializeByteCell(ar, control.YBehaviour, nVersion);
    if (ar.IsStoring()) {
        ar.WriteByte(control.m_nFlag);
        ArchiveWriteString(ar, control.m_strComment);
    } else {
        control.m_nFlag = ar.ReadByte();
        ArchiveReadString(ar, control.m_strComment);
    }
}

void SerializeAction(CArchiveEx& ar, CShapeAction& action)
{
    action.Action.SerializeEx(ar);
    // The action formula runs when the user picks the action, never because
    // a cell it reads changed; the stored kind byte does not say so.
    if (ar.IsLoading())
        action.Action.SetNoDependency();
    action.Menu.SerializeEx(ar);
    action.Prompt.SerializeEx(ar);
    action.Checked.SerializeEx(ar);
    action.Disabled.SerializeEx(ar);
}

// A stored list: its count, then each entry through serialize.
template <typename T, typename Fn>
void StoreList(CArchiveEx& ar, const std::vector<std::unique_ptr<T>>& list, Fn serialize)
{
    ar.WriteInt(static_cast<int32_t>(list.size()));
    for (const auto& pEntry : list)
        serialize(*pEntry);
}

// Reads a stored list into a new one, which replaces the shape's list whole.
template <typename T, typename Fn>
std::vector<std::unique_ptr<T>> LoadList(CArchiveEx& ar, DWORD nMinBytes, Fn serialize)
{
    const int32_t nCount = shaperecord::CheckedCount(ar, ar.ReadInt(), nMinBytes);
    std::vector<std::unique_ptr<T>> loaded;
    loaded.reserve(static_cast<size_t>(nCount));
    for (int32_t i = 0; i < nCount; ++i) {
        loaded.push_back(std::make_unique<T>());
        serialize(*loaded.back());
    }
    return loaded;
}

void SerializeInt(CArchiveEx& ar, int32_t& value)
{
    if (ar.IsStoring())
        ar.WriteInt(value);
    else
        value = ar.ReadInt();
}

void SerializeByte(CArchiveEx& ar, BYTE& value)
{
    if (ar.IsStoring())
        ar.WriteByte(value);
    else
        value = ar.ReadByte();
}

}  // namespace

void CPaint::Serialize(CArchiveEx& ar, int nVersion)
{
    const bool bStoring = ar.IsStoring();
    m_Xform.Width.SerializeEx(ar);
    m_Xform.Height.SerializeEx(ar);
    m_Xform.PinX.SerializeEx(ar);
    m_Xform.PinY.SerializeEx(ar);
    m_Xform.Angle.SerializeEx(ar);
    m_Xform.FlipX.SerializeEx(ar);
    m_Xform.FlipY.SerializeEx(ar);
    m_Xform.LocPinX.SerializeEx(ar);
    m_Xform.LocPinY.SerializeEx(ar);
    if (nVersion < kVersionNoExtraCell) {
        // A cell that older layouts kept here and nothing reads.
        CIntCell obsolete;
        obsolete.SerializeEx(ar);
    }
    if (bStoring) {
        ar.WriteInt(m_ID);
        ar.WriteDouble(m_BoundsMin.x);
        ar.WriteDouble(m_BoundsMin.y);
        ar.WriteDouble(m_BoundsMax.x);
        ar.WriteDouble(m_BoundsMax.y);
        ar.WriteInt(m_LayerInd);
    } else {
        SetID(ar.ReadInt());
        CDPoint min;
        CDPoint max;
        min.x = ar.ReadDouble();
        min.y = ar.ReadDouble();
        max.x = ar.ReadDouble();
        max.y = ar.ReadDouble();
        SetBounds(min, max);
        // Stored as read: the layer table answers defaults for an index it
        // does not have.
        m_LayerInd = ar.ReadInt();
    }

    const auto point = [&](auto& entry) { SerializePoint(ar, entry.X, entry.Y); };
    const auto control = [&](CShapeControl& entry) { SerializeControl(ar, entry, nVersion); };
    if (bStoring) {
        StoreList(ar, m_Connections, point);
        StoreList(ar, m_Controls, control);
        if (nVersion >= kVersionVariables)
            StoreList(ar, std::as_const(*this).GetVariables(), point);
    } else {
        m_Connections = LoadList<CCellPoint>(ar, kPointBytes, point);
        m_Controls = LoadList<CShapeControl>(ar, kControlBytes, control);
        if (nVersion >= kVersionVariables) {
            // Most shapes have no variables: the list record is made only
            // for a shape that has some.
            CShapeVariableList loaded = LoadList<CShapeVariable>(ar, kPointBytes, point);
            if (!loaded.empty() || m_pExtraLists)
                GetVariables() = std::move(loaded);
        }
    }

    SerializeInt(ar, m_Protection);
    SerializeInt(ar, m_Misc);
    SerializeInt(ar, m_ResizeBehaviour);
    SerializeByte(ar, m_Fill.FillPatColor);
    SerializeByteCell(ar, m_Fill.FillColor, nVersion);
    SerializeInt(ar, m_Fill.FillPattern);
    if (!bStoring && nVersion < kVersionPatterns && m_Fill.FillPattern >= kOldPatternFirst
        && m_Fill.FillPattern <= kOldPatternLast)
        m_Fill.FillPattern += kOldPatternShift;
    SerializeByte(ar, m_Fill.ShadowPatColor);
    SerializeByte(ar, m_Fill.ShadowColor);
    SerializeInt(ar, m_Fill.ShadowPattern);
    SerializeInt(ar, m_LineFormat.LinePattern);
    SerializeInt(ar, m_LineFormat.LineWeight);
    SerializeByte(ar, m_LineFormat.LineColor);
    SerializeInt(ar, m_LineFormat.LineBegin);
    SerializeInt(ar, m_LineFormat.LineEnd);
    SerializeInt(ar, m_LineFormat.LineEndSize);
    SerializeInt(ar, m_DblClick);
    // The double-click target is a page: its index in the file, its id in
    // memory (equal after a document is read).
    if (bStoring)
        ar.WriteInt(shaperecord::PageReferenceForFile(*this, m_DblClickTarget));
    else
        m_DblClickTarget = ar.ReadInt();

    if (nVersion >= kVersionNames) {
        if (bStoring) {
            ArchiveWriteString(ar, GetName());
            ArchiveWriteString(ar, GetDesc());
        } else {
            CString strName;
            CString strDesc;
            ArchiveReadString(ar, strName);
            ArchiveReadString(ar, strDesc);
            SetName(strName);
            SetDesc(strDesc);
        }
    }
    if (nVersion >= kVersionHyperlink) {
        if (bStoring) {
            const int32_t nPage =
                m_Hyperlink != nullptr ? shaperecord::PageReferenceForFile(*this, m_Hyperlink->m_nPage) : 0;
            CHyperlink::Write(ar, m_Hyperlink.get(), nVersion, nPage);
        } else {
            m_Hyperlink = CHyperlink::Read(ar, nVersion);
        }
    } else if (!bStoring) {
        m_Hyperlink.reset();
    }
    if (nVersion >= kVersionActions) {
        const auto action = [&](CShapeAction& entry) { SerializeAction(ar, entry); };
        if (bStoring) {
            StoreList(ar, std::as_const(*this).GetActions(), action);
        } else {
            CShapeActionList loaded = LoadList<CShapeAction>(ar, kActionBytes, action);
            if (!loaded.empty() || m_pExtraLists)
                GetActions() = std::move(loaded);
        }
    }
    if (nVersion >= kVersionEndPoints) {
        BYTE b2D = m_2D != 0 ? 1 : 0;
        SerializeByte(ar, b2D);
        if (!bStoring)
            m_2D = b2D;
        if (b2D == 0) {
            SerializePoint(ar, BeginX, BeginY);
            SerializePoint(ar, EndX, EndY);
            SerializeInt(ar, m_ConnectTypeBegin);
            SerializeInt(ar, m_ConnectTypeEnd);
        }
    }

    if (!bStoring) {
        if (nVersion < kVersionLocPins) {
            m_Xform.LocPinX.SetValue(0.0);
            m_Xform.LocPinY.SetValue(0.0);
        }
        FinishLoadedBase();
    }
    if (nVersion >= shaperecord::kVersionReserved) {
        SerializeInt(ar, m_Reserved1);
        SerializeInt(ar, m_Reserved2);
    }
}

void CPaint::FinishLoadedBase()
{
    ResetHandles();
    SetLocPinCache(-m_Xform.LocPinX.GetValue(), -m_Xform.LocPinY.GetValue());
}

namespace shaperecord {

int32_t CheckedCount(CArchiveEx& ar, int32_t nCount, DWORD nMinBytes)
{
    if (nCount <= 0)
        return 0;
    if (static_cast<uint64_t>(nCount) * nMinBytes > ar.GetRemaining())
        throw CArchiveException(CArchiveException::endOfFile);
    if (nCount > kMaxListCount)
        throw CArchiveException(CArchiveException::badIndex);
    return nCount;
}

int32_t CheckedCount(int32_t nCount)
{
    if (nCount <= 0)
        return 0;
    if (nCount > kMaxListCount)
        throw CArchiveException(CArchiveException::badIndex);
    return nCount;
}

int32_t PageReferenceForFile(const CPaint& shape, int32_t nPageId)
{
    const CViewContext* pContext = shape.GetViewContext();
    const CDrawingBase* pDrawing = pContext != nullptr ? pContext->GetDrawing() : nullptr;
    return pDrawing != nullptr ? pDrawing->FindPageByID(nPageId) : nPageId;
}

}  // namespace shaperecord
