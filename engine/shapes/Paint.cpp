// CPaint: construction and destruction, contents, identity, flags, context
// and the protection kinds.
#include "engine/shapes/Paint.h"

#include "engine/cells/DependencyRegistry.h"
#include "engine/cells/FormulaHandles.h"
#include "engine/cells/IdMap.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/PageBase.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/GlueSearchIndex.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeIdIndex.h"
#include "engine/shapes/geometry/Geometry.h"
#include "platform/base/Verify.h"

namespace {

// The number of selection handles of every shape.

// Pending-update bit: re-anchor the pin at the local pin.
constexpr int32_t kFlagReanchorPin = 0x1000;

}  // namespace

CPaint::CPaint()
{
    // Compiled formulas name shapes by handle.
    CFormulaHandles::RegisterShape(this);
    SetDefaults();
}

CPaint::CPaint(CPaint* pParent, CDPoint pagePoint)
{
    CFormulaHandles::RegisterShape(this);
    VERIFY(pParent != nullptr && pParent->GetViewContext() != nullptr);
    if (pParent != nullptr) {
        m_Context = pParent->GetViewContext();
        CPageBase* pPage = GetContextPage();
        SetID(pPage != nullptr ? pPage->NewShapeID() : 0);
        m_Parent = pParent;
    }
    CDrawingBase* pDrawing = m_Context != nullptr ? m_Context->GetDrawing() : nullptr;
    const double dScale = pDrawing != nullptr ? pDrawing->GetDrawingScale() : 1.0;
    m_Xform.Width.SetValue(dScale * 1.0);
    m_Xform.Height.SetValue(dScale * 1.0);
    m_Reserved1 = -1;
    m_Reserved2 = 0;
    if (pParent != nullptr) {
        const CDPoint pin = pParent->PageToLocal(pagePoint);
        m_Xform.PinX.SetValue(pin.x);
        m_Xform.PinY.SetValue(pin.y);
    }
    m_LocPinOffset = CDPoint(0.0, 0.0);
    m_Xform.Angle.SetValue(0.0);
    if (pParent != nullptr)
        m_ParentTransform = pParent->GetLocalToPageTransform();
    m_InteractionState = INTERACT_CREATE;
    SetDefaults();
    m_Xform.LocPinX.SetRelative(&m_Xform.Width, 0.5);
    m_Xform.LocPinY.SetRelative(&m_Xform.Height, 0.5);
    AddFlags(kFlagReanchorPin);
    m_ConnectTypeBegin = 0;
    m_ConnectTypeEnd = 0;
    m_ImportTag = 0;
    m_Index = 0xFFFF;
}

CPaint::~CPaint()
{
    // The base versions: a derived class's own contents are gone already.
    CPaint::Clear();
    // Neither an attached object nor its branch keeps the address of the one
    // that goes, whichever goes first.
    ReleaseAttachmentLinks();

    // The registries and other shapes' formulas hold this shape's cells by
    // address. The view context is not asked for its page: it may be gone
    // already. The derived parts of this shape are gone, so the registries
    // only compare it.
    CDependencyRegistry::RemoveShapeEverywhere(this);
    CFormulaHandles::UnregisterShape(this);
    if (m_pIdIndex != nullptr)
        m_pIdIndex->Remove(this);
}

void CPaint::SetDefaults()
{
    m_HandleBox = CDRect();
    m_LayerInd = -1;
    m_HotHandle = -1;
    m_Misc = SHOW_SHAPE_HANDLES | SHOW_CONTROL_HANDLES | SHOW_ALIGN_BOX;
    m_Protection = 0;
    m_ResizeBehaviour = 2;
    // Virtual call on purpose: during construction it reaches the version of
    // the class under construction, which is CPaint's; derived classes run
    // theirs again in their own constructors.
    InitDefaults();
    if (m_pNames) {
        m_pNames->strName.Empty();
        m_pNames->strDesc.Empty();
    }
    m_DblClickTarget = -1;
    // Assigned, not appended: a class may apply the defaults again once it
    // knows its view context.
    m_Handles.Assign();
    m_UpdateFlags = 0;
    m_Xform.Width.SetRegistryMark();
    m_Xform.Height.SetRegistryMark();
    CDrawingBase* pDrawing = m_Context != nullptr ? m_Context->GetDrawing() : nullptr;
    if (pDrawing != nullptr) {
        if (const CLineFormat* pLine = pDrawing->GetDefaultLineFormat())
            m_LineFormat = *pLine;
        if (const CFillRecord* pFill = pDrawing->GetDefaultFill())
            m_Fill.Copy(*pFill);
    }
    m_2D = 1;
    m_ConnectBegin = nullptr;
    m_ConnectEnd = nullptr;
    m_ConnectTypeBegin = 0;
    m_ConnectTypeEnd = 0;
    m_Index = 0xFFFF;
    m_Owner = nullptr;
    m_Level = 0;
}

CPaint::CNames& CPaint::Names()
{
    if (!m_pNames)
        m_pNames = std::make_unique<CNames>();
    return *m_pNames;
}

CPaint::CExtraLists& CPaint::ExtraLists()
{
    if (!m_pExtraLists)
        m_pExtraLists = std::make_unique<CExtraLists>();
    return *m_pExtraLists;
}

const CPaint::CExtraLists& CPaint::EmptyExtraLists()
{
    static const CExtraLists kEmpty;
    return kEmpty;
}

const CString& CPaint::EmptyText()
{
    static const CString kEmpty;
    return kEmpty;
}

void CPaint::SetName(const CString& strName)
{
    if (m_pNames || !strName.IsEmpty())
        Names().strName = strName;
}

void CPaint::SetDesc(const CString& strDesc)
{
    if (m_pNames || !strDesc.IsEmpty())
        Names().strDesc = strDesc;
}

void CPaint::FreeContents()
{
    ClearConnectionPoints();
    ClearControls();
    if (m_pExtraLists) {
        m_pExtraLists->variables.clear();
        m_pExtraLists->actions.clear();
    }
    m_Hyperlink.reset();
}

void CPaint::Clear()
{
    FreeContents();
    m_Handles.Clear();
}

void CPaint::InitDefaults()
{
    m_DblClick = 1;
}

CPaint* CPaint::FindByID(int nID)
{
    return m_ID == nID ? this : nullptr;
}

BOOL CPaint::Contains(const CPaint* pShape) const
{
    return pShape == this ? TRUE : FALSE;
}

CPageBase* CPaint::GetContextPage() const
{
    return m_Context != nullptr ? m_Context->GetPage() : nullptr;
}

void CPaint::AllocateID()
{
    CPageBase* pPage = GetContextPage();
    if (pPage == nullptr) {
        SetID(0);
        return;
    }
    const int32_t nNewID = pPage->NewShapeID();
    if (CIdMap* pMap = m_Context->GetIdMap()) {
        // The pairs are looked up from the first, so a second pair for the
        // same old id would never be found: keep the first.
        int nIndex = 0;
        if (!pMap->Find(m_ID, nIndex))
            pMap->SetAt(m_ID, nNewID);
    }
    SetID(nNewID);
}

void CPaint::SetLocPinCache(const CDPoint& offset)
{
    if (!(offset == m_LocPinOffset))
        CGlueSearchIndex::PlacementChanged();
    m_LocPinOffset = offset;
}

void CPaint::SetBounds(const CDPoint& min, const CDPoint& max)
{
    m_BoundsMin = min;
    m_BoundsMax = max;
    if (m_pHolder != nullptr)
        m_pHolder->MemberBoundsChanged();
}

void CPaint::SetID(int32_t nID)
{
    if (m_pIdIndex != nullptr)
        m_pIdIndex->Rename(this, m_ID, nID);
    m_ID = nID;
}

void CPaint::ReleaseID()
{
    if (CPageBase* pPage = GetContextPage())
        pPage->AppendFreeShapeID(m_ID);
}

void CPaint::ReclaimID()
{
    if (CPageBase* pPage = GetContextPage())
        pPage->ReclaimShapeID(m_ID);
}

void CPaint::AddFlags(int32_t nBits)
{
    m_UpdateFlags |= nBits;
}

void CPaint::RemoveFlags(int32_t nBits)
{
    m_UpdateFlags &= ~nBits;
}

void CPaint::SetViewContext(CViewContext* pContext)
{
    m_Context = pContext;
}

void CPaint::SetParent(CPaint* pParent)
{
    m_Parent = pParent;
}

int CPaint::SetParentTransform(const CTransform& transform)
{
    if (!(transform == m_ParentTransform))
        CGlueSearchIndex::PlacementChanged();
    m_ParentTransform = transform;
    return 1;
}

void CPaint::SetInteractionState(int nState)
{
    m_InteractionState = nState;
}

void CPaint::SetLayer(int nLayer)
{
    m_LayerInd = nLayer;
}

BOOL CPaint::IsLocked(int nKind) const
{
    const int32_t p = m_Protection;
    auto has = [p](int32_t nBit) { return (p & nBit) != 0; };
    bool bLocked = false;
    switch (nKind) {
    case 0:
        bLocked = has(LOCK_ASPECT);
        break;
    case 1:
        bLocked = has(LOCK_ROTATE);
        break;
    case 3:
        bLocked = has(LOCK_MOVE_X);
        break;
    case 4:
        bLocked = has(LOCK_MOVE_Y);
        break;
    case 5:
        bLocked = has(LOCK_WIDTH);
        break;
    case 6:
        bLocked = has(LOCK_HEIGHT);
        break;
    case 7:
        bLocked = has(LOCK_DELETE);
        break;
    case 8:
        bLocked = has(LOCK_BEGIN);
        break;
    case 9:
        bLocked = has(LOCK_END);
        break;
    case 10:
        // The size cannot change freely.
        bLocked = (has(LOCK_ASPECT) && (has(LOCK_WIDTH) || has(LOCK_HEIGHT)))
            || (has(LOCK_WIDTH) && has(LOCK_HEIGHT));
        break;
    case 11:
        bLocked = has(LOCK_CALC_WH);
        break;
    case 12:
        bLocked = has(LOCK_FLIP_X);
        break;
    case 13:
        bLocked = has(LOCK_FLIP_Y);
        break;
    default:
        break;  // kind 2 and unknown kinds: never
    }
    return bLocked ? TRUE : FALSE;
}

int CPaint::GetType() const
{
    return SHAPE_PAINT;
}

int CPaint::IsConnector() const
{
    return 0;
}

CTextBlock* CPaint::GetTextBlock(int)
{
    return nullptr;
}

int CPaint::GetShowText() const
{
    return 0;
}

CCell* CPaint::GetShowTextCell()
{
    return nullptr;
}

int CPaint::GetMemberCount() const
{
    return 0;
}

CPaint* CPaint::GetMember(int) const
{
    return nullptr;
}

int CPaint::GetSectionCount() const
{
    return -1;
}

CGeometry* CPaint::GetSection(int) const
{
    return nullptr;
}

CCell* CPaint::FindGeometryCell(int nSection, int nRow, int nCell, int& rCode)
{
    rCode = 0;
    const CGeometry* pSection = nSection >= 1 && nSection <= GetSectionCount() ? GetSection(nSection - 1)
                                                                               : nullptr;
    return pSection != nullptr ? pSection->FindCell(nRow, nCell, rCode) : nullptr;
}

int CPaint::GetGeometryRowCount(int nSection)
{
    const CGeometry* pSection = nSection >= 1 && nSection <= GetSectionCount() ? GetSection(nSection - 1)
                                                                               : nullptr;
    return pSection != nullptr ? pSection->GetRowCount() : 0;
}

CDPoint CPaint::GetCenter() const
{
    return CDPoint(m_Xform.Width.GetValue() / 2, m_Xform.Height.GetValue() / 2);
}

void CPaint::CountShapes(int& nCount) const
{
    nCount++;
}

void CPaint::SetHandlesPresent(int bPresent)
{
    m_Handles.SetAllPresent(bPresent);
}

CDPoint CPaint::GetPagePin() const
{
    return LocalToPage(CDPoint(GetLocPinX(), GetLocPinY()));
}

BOOL CPaint::IsBigBranch() const
{
    const int nRole = GetRole();
    return (nRole >= ROLE_FIRST_BIG_BRANCH && nRole <= ROLE_LAST_BIG_BRANCH) ? TRUE : FALSE;
}

void CPaint::SetRole(int nRole)
{
    const uint32_t nLow = static_cast<uint32_t>(m_Misc) & 0xFFFFu;
    m_Misc = static_cast<int32_t>((static_cast<uint32_t>(nRole) << 16) | nLow);
    // The holding group's hit walk asks map nodes outside their boxes.
    if (m_pHolder != nullptr)
        m_pHolder->MemberBoundsChanged();
}

BOOL CPaint::IsMapObject() const
{
    const int nRole = GetRole();
    return (nRole >= 2 && nRole <= 17) ? TRUE : FALSE;
}
