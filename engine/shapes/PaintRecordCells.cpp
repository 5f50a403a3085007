// The shape base's record on the class library's archive (the "Contents"
// stream, the clipboard, a library's items): the fields of the engine's
// record in the same order, every one present whatever the version but the
// two reserved ints (version 36) and the hyperlink's own flag (version 37);
// no obsolete cell, no pattern renumbering, no file aliases, the fill colour
// and the behaviours always as cells and the 2-D flag as an int.
#include "engine/shapes/Paint.h"

#include <utility>

#include "engine/shapes/ShapeRecordSupport.h"
#include "platform/base/Archive.h"

namespace {

void SerializePoint(CArchive& ar, CDoubleCell& x, CDoubleCell& y)
{
    x.Serialize(ar);
    y.Serialize(ar);
}

void SerializeControl(CArchive& ar, CShapeControl& control)
{
    SerializePoint(ar, control.X, control.Y);
    SerializePoint(ar, control.XDyn, control.YDyn);
    control.XBehaviour.Serialize(ar);
    control.YBehaviour.Serialize(ar);
    if (ar.IsStoring())
        ar << control.m_nFlag << control.m_strComment;
    else
        ar >> control.m_nFlag >> control.m_strComment;
}

void SerializeAction(CArchive& ar, CShapeAction& action)
{
    action.Action.Serialize(ar);
    // As on the engine's stream: the action formula registers no
    // dependencies, whatever the stored kind byte says.
    if (ar.IsLoading())
        action.Action.SetNoDependency();
    action.Menu.Serialize(ar);
    action.Prompt.Serialize(ar);
    action.Checked.Serialize(ar);
    action.Disabled.Serialize(ar);
}

// A stored list: its count, then each entry.
template <typename T, typename Fn>
void StoreList(CArchive& ar, const std::vector<std::unique_ptr<T>>& list, Fn serialize)
{
    ar << static_cast<int>(list.size());
    for (const auto& pEntry : list)
        serialize(*pEntry);
}

// This archive cannot tell what remains, so nothing is reserved from the
// count: each entry is built as its bytes arrive and a short archive throws.
template <typename T, typename Fn>
std::vector<std::unique_ptr<T>> LoadList(CArchive& ar, Fn serialize)
{
    int nStored = 0;
    ar >> nStored;
    const int32_t nCount = shaperecord::CheckedCount(nStored);
    std::vector<std::unique_ptr<T>> loaded;
    for (int32_t i = 0; i < nCount; ++i) {
        loaded.push_back(std::make_unique<T>());
        serialize(*loaded.back());
    }
    return loaded;
}

template <typename T>
void SerializeValue(CArchive& ar, T& value)
{
    if (ar.IsStoring())
        ar << value;
    else
        ar >> value;
}

}  // namespace

int CPaint::SerializeCells(CArchive& ar, int nVersion)
{
    const bool bStoring = ar.IsStoring();
    m_Xform.Width.Serialize(ar);
    m_Xform.Height.Serialize(ar);
    m_Xform.PinX.Serialize(ar);
    m_Xform.PinY.Serialize(ar);
    m_Xform.Angle.Serialize(ar);
    m_Xform.FlipX.Serialize(ar);
    m_Xform.FlipY.Serialize(ar);
    m_Xform.LocPinX.Serialize(ar);
    m_Xform.LocPinY.Serialize(ar);
    if (bStoring) {
        ar << m_ID << m_BoundsMin.x << m_BoundsMin.y << m_BoundsMax.x << m_BoundsMax.y << m_LayerInd;
    } else {
        int32_t nID = 0;
        ar >> nID;
        SetID(nID);
        CDPoint min;
        CDPoint max;
        ar >> min.x >> min.y >> max.x >> max.y;
        SetBounds(min, max);
        ar >> m_LayerInd;
    }

    const auto point = [&](auto& entry) { SerializePoint(ar, entry.X, entry.Y); };
    const auto control = [&](CShapeControl& entry) { SerializeControl(ar, entry); };
    const auto action = [&](CShapeAction& entry) { SerializeAction(ar, entry); };
    if (bStoring) {
        StoreList(ar, m_Connections, point);
        StoreList(ar, m_Controls, control);
        StoreList(ar, std::as_const(*this).GetVariables(), point);
    } else {
        m_Connections = LoadList<CCellPoint>(ar, point);
        m_Controls = LoadList<CShapeControl>(ar, control);
        CShapeVariableList loaded = LoadList<CShapeVariable>(ar, point);
        if (!loaded.empty() || m_pExtraLists)
            GetVariables() = std::move(loaded);
    }

    SerializeValue(ar, m_Protection);
    SerializeValue(ar, m_Misc);
    SerializeValue(ar, m_ResizeBehaviour);
    SerializeValue(ar, m_Fill.FillPatColor);
    m_Fill.FillColor.Serialize(ar);
    SerializeValue(ar, m_Fill.FillPattern);
    SerializeValue(ar, m_Fill.ShadowPatColor);
    SerializeValue(ar, m_Fill.ShadowColor);
    SerializeValue(ar, m_Fill.ShadowPattern);
    SerializeValue(ar, m_LineFormat.LinePattern);
    SerializeValue(ar, m_LineFormat.LineWeight);
    SerializeValue(ar, m_LineFormat.LineColor);
    SerializeValue(ar, m_LineFormat.LineBegin);
    SerializeValue(ar, m_LineFormat.LineEnd);
    SerializeValue(ar, m_LineFormat.LineEndSize);
    SerializeValue(ar, m_DblClick);
    if (bStoring)
        ar << shaperecord::PageReferenceForFile(*this, m_DblClickTarget);
    else
        ar >> m_DblClickTarget;

    if (bStoring) {
        ar << GetName() << GetDesc();
        const int32_t nPage =
            m_Hyperlink != nullptr ? shaperecord::PageReferenceForFile(*this, m_Hyperlink->m_nPage) : 0;
        CHyperlink::Write(ar, m_Hyperlink.get(), nVersion, nPage);
    } else {
        CString strName;
        CString strDesc;
        ar >> strName >> strDesc;
        SetName(strName);
        SetDesc(strDesc);
        m_Hyperlink = CHyperlink::Read(ar, nVersion);
    }
    if (bStoring) {
        StoreList(ar, std::as_const(*this).GetActions(), action);
    } else {
        CShapeActionList loaded = LoadList<CShapeAction>(ar, action);
        if (!loaded.empty() || m_pExtraLists)
            GetActions() = std::move(loaded);
    }
    SerializeValue(ar, m_2D);
    if (m_2D == 0) {
        SerializePoint(ar, BeginX, BeginY);
        SerializePoint(ar, EndX, EndY);
        SerializeValue(ar, m_ConnectTypeBegin);
        SerializeValue(ar, m_ConnectTypeEnd);
    }

    if (!bStoring)
        FinishLoadedBase();
    if (nVersion >= shaperecord::kVersionReserved) {
        SerializeValue(ar, m_Reserved1);
        SerializeValue(ar, m_Reserved2);
    }
    return 1;
}
