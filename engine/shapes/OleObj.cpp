// COleObj: construction, the translation-only mapping, and the item's data
// carried through memory: detaching, re-attaching and copying the item, and
// the change notice that finds the shape of an item.
#include "engine/shapes/OleObj.h"

#include "engine/render/DrawingBase.h"
#include "engine/render/EmbeddedItem.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TransformOps.h"
#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"
#include "platform/base/SharedFile.h"

namespace {

// The step in which the memory holding an item's data grows.
constexpr UINT kDataGrowStep = 4096;

}  // namespace

COleObj::COleObj()
{
    InitDefaults();
}

COleObj::~COleObj()
{
    GlobalFree(m_hSavedRecord);
}

void COleObj::Serialize(CArchiveEx&, int)
{
    throw CNotSupportedException();
}

int COleObj::SerializeCells(CArchive&, int)
{
    return 0;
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

void COleObj::WriteItemData(CMemFile& file) const
{
    CArchive ar(&file, CArchive::store);
    m_pClientItem->WriteData(ar);
    ar.Close();
}

CEmbeddedItem* COleObj::ReadItemData(CMemFile& file, CEmbeddedItemHost& host)
{
    CArchive ar(&file, CArchive::load);
    CEmbeddedItem* pItem = host.CreateItemFromData(ar);
    if (pItem == nullptr)
        AfxThrowArchiveException(CArchiveException::generic);
    return pItem;
}

void COleObj::SaveObjectData(CEmbeddedItemHost*)
{
    // Without an item the block, if any, still holds the object: dropping
    // it would lose the object.
    if (m_pClientItem == nullptr)
        return;
    CSharedFile file(GMEM_MOVEABLE, kDataGrowStep);
    WriteItemData(file);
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
        pItem = ReadItemData(file, *pHost);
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
    // FIXME(issue 51): the copy reads the object's native record (the cells
    // and the item's data, version 37) once the file format has it.
    try {
        auto pCopy = std::make_unique<COleObj>();
        pCopy->CopyFrom(*this);
        if (m_pClientItem != nullptr) {
            CSharedFile file(GMEM_MOVEABLE, kDataGrowStep);
            WriteItemData(file);
            file.SeekToBegin();
            pCopy->m_pClientItem = ReadItemData(file, *pHost);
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
