// COleObj: construction, the translation-only mapping, and the shape's
// record carried through memory: detaching, re-attaching and copying the
// item, and the change notice that finds the shape of an item.
#include "engine/shapes/OleObj.h"

#include "engine/render/DrawingBase.h"
#include "engine/render/EmbeddedItem.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TransformOps.h"
#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"
#include "platform/base/SharedFile.h"
#include "platform/mfc/Document.h"

namespace {

// The step in which the memory holding an item's data grows.
constexpr UINT kDataGrowStep = 4096;
// The file version of the record that carries an item between storages and
// into copies: the present one.
constexpr int kObjectRecordVersion = 37;

}  // namespace

COleObj::COleObj()
{
    InitDefaults();
}

COleObj::COleObj(CPaint* pParent, CDPoint position, CEmbeddedItem* pItem)
    : CPaint(pParent, position)
    , m_pClientItem(pItem)
{
    InitDefaults();
    // SetLockRotate ignores rotation locks, so the bits are set directly:
    // they tell the editing commands that the object never turns.
    m_Protection |= LOCK_ROTATE | LOCK_FLIP_X | LOCK_FLIP_Y;
    ResetTransformFormulas();
    ResetHandles();
    UpdateBounds();
    UpdateHandles();
    SetInteractionState(INTERACT_IDLE);
}

COleObj::~COleObj()
{
    GlobalFree(m_hSavedRecord);
}

int COleObj::GetType() const
{
    return SHAPE_OLE;
}

void COleObj::InitDefaults()
{
    m_DblClick = DBLCLICK_ACTIVATE_OBJECT;
}

void COleObj::LocalToParent(CDPoint& result, const CTransform& outer, CDPoint p) const
{
    CTransform t(m_Xform.PinX.GetValue() + p.x + m_LocPinOffset.x,
                 m_Xform.PinY.GetValue() + p.y + m_LocPinOffset.y, 0.0, 1, 1);
    ApplyTransform(t, outer);
    result = CDPoint(t.x, t.y);
}

void COleObj::ParentToLocal(CDPoint& result, const CTransform& outer, CDPoint q) const
{
    CTransform t(m_Xform.PinX.GetValue(), m_Xform.PinY.GetValue(), 0.0, 1, 1);
    ApplyTransform(t, outer);
    const CDPoint p = MapIntoFrame(t, q);
    result = CDPoint(p.x - m_LocPinOffset.x, p.y - m_LocPinOffset.y);
}

void COleObj::WriteRecordData(CMemFile& file, CEmbeddedItemHost* pHost)
{
    CArchive ar(&file, CArchive::store);
    ar.m_pDocument = dynamic_cast<CDocument*>(pHost);
    ar.m_bForceFlat = TRUE;
    SerializeRecord(ar, kObjectRecordVersion, pHost);
    ar.Close();
}

CEmbeddedItem* COleObj::ReadRecordItem(CMemFile& file, CEmbeddedItemHost& host)
{
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = dynamic_cast<CDocument*>(&host);
    // The record's cells go into a shape of their own: only the item is
    // taken, so the caller's cells (page ids, not the record's indexes)
    // stay as they are.
    COleObj reader;
    if (reader.SerializeRecord(ar, kObjectRecordVersion, &host) == 0 || reader.m_pClientItem == nullptr)
        AfxThrowArchiveException(CArchiveException::generic);
    CEmbeddedItem* pItem = reader.m_pClientItem;
    reader.m_pClientItem = nullptr;
    return pItem;
}

void COleObj::SaveObjectData(CEmbeddedItemHost* pHost)
{
    // Without an item the block, if any, still holds the object: dropping
    // it would lose the object.
    if (m_pClientItem == nullptr)
        return;
    CSharedFile file(GMEM_MOVEABLE, kDataGrowStep);
    WriteRecordData(file, pHost);
    HGLOBAL hData = file.Detach();
    if (hData == nullptr)
        hData = GlobalAlloc(GMEM_MOVEABLE, 0);
    if (hData == nullptr)
        AfxThrowMemoryException();
    // The block holds the data: only now may the item go.
    GlobalFree(m_hSavedRecord);
    m_hSavedRecord = hData;
    CEmbeddedItem* pItem = m_pClientItem;
    m_pClientItem = nullptr;
    pItem->Delete();
}

void COleObj::LoadObjectData(CEmbeddedItemHost* pHost)
{
    if (m_hSavedRecord == nullptr)
        return;
    if (pHost == nullptr)
        AfxThrowNotSupportedException();
    CSharedFile file;
    file.SetHandle(m_hSavedRecord, FALSE);
    CEmbeddedItem* pItem = nullptr;
    try {
        pItem = ReadRecordItem(file, *pHost);
    } catch (...) {
        // The block goes back to the shape: the object is not lost.
        m_hSavedRecord = file.Detach();
        throw;
    }
    GlobalFree(file.Detach());
    m_hSavedRecord = nullptr;
    m_pClientItem = pItem;
}

CPaint* COleObj::FindByObjectKey(const void* pKey)
{
    return pKey != nullptr && pKey == m_pClientItem ? this : nullptr;
}

void COleObj::Clear()
{
    m_pClientItem = nullptr;
}

std::unique_ptr<CPaint> COleObj::Clone() const
{
    CDrawingBase* pDrawing = m_Context != nullptr ? m_Context->GetDrawing() : nullptr;
    CEmbeddedItemHost* pHost = pDrawing != nullptr ? pDrawing->GetItemHost() : nullptr;
    if (pHost == nullptr)
        return nullptr;
    try {
        auto pCopy = std::make_unique<COleObj>();
        pCopy->CopyFrom(*this);
        pCopy->m_UnreadableData = m_UnreadableData;
        pCopy->m_bUnreadableRecord = m_bUnreadableRecord;
        if (m_pClientItem != nullptr) {
            CSharedFile file(GMEM_MOVEABLE, kDataGrowStep);
            // Writing the record changes nothing in the shape.
            const_cast<COleObj*>(this)->WriteRecordData(file, pHost);
            file.SeekToBegin();
            pCopy->m_pClientItem = ReadRecordItem(file, *pHost);
        }
        return pCopy;
    } catch (...) {
        return nullptr;
    }
}

CPaint* NotifyItemChanged(CPaint* pRoot, const CEmbeddedItem* pItem)
{
    CPaint* pShape = pRoot != nullptr && pItem != nullptr ? pRoot->FindByObjectKey(pItem) : nullptr;
    if (pShape != nullptr)
        pShape->UpdateObjectView();
    return pShape;
}
