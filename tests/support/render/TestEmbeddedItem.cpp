// The tests' embedded item and its host (TestEmbeddedItem.h).
#include "tests/support/render/TestEmbeddedItem.h"

#include <algorithm>

#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"
#include "platform/mfc/DC.h"
#include "platform/os/Opener.h"

namespace {

// Plays an embedded object for tests: the item logs the interface calls it gets as text and
// answers from its public fields, which a test can set beforehand. The host owns the items,
// whether new or read from an archive. Deleting an item moves it to the host's second list instead
// of destroying it, so its log and fields can still be read.
std::string RectText(const RECT& rc)
{
    return std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + ","
        + std::to_string(rc.bottom);
}

}  // namespace

BOOL CTestEmbeddedItem::Draw(CDC* pDC, const RECT& rect, int nAspect)
{
    m_Calls.push_back("draw " + RectText(rect) + " aspect " + std::to_string(nAspect));
    // The call is logged before this test, so failed drawings show in the log too.
    if (m_bFailDraw || pDC == nullptr)
        return FALSE;
    pDC->FillSolidRect(&rect, m_Picture);
    return TRUE;
}

BOOL CTestEmbeddedItem::GetExtent(SIZE& size, int nAspect)
{
    m_Calls.push_back("extent " + std::to_string(nAspect));
    size = m_Extent;
    return TRUE;
}

BOOL CTestEmbeddedItem::GetIconicExtent(SIZE& size)
{
    m_Calls.push_back("icon extent");
    size = m_IconExtent;
    return TRUE;
}

int CTestEmbeddedItem::GetDrawAspect() const
{
    m_Calls.push_back("aspect");
    return m_nAspect;
}

RECT CTestEmbeddedItem::GetPositionRect() const
{
    m_Calls.push_back("get position");
    return m_Position;
}

void CTestEmbeddedItem::SetPositionRect(const RECT& rect)
{
    m_Calls.push_back("position " + RectText(rect));
    m_Position = rect;
}

void CTestEmbeddedItem::Delete()
{
    m_Calls.push_back("delete");
    m_bDeleted = true;
    m_Host.OnDeleted(this);
}

void CTestEmbeddedItem::WriteData(CArchive& ar)
{
    m_Calls.push_back("write");
    // Throws before the first field goes out, so a failed write adds nothing to the archive.
    if (m_bFailWrite)
        AfxThrowArchiveException(CArchiveException::generic);
    // ReadData takes the fields in this same order and with these types; change both together. The
    // position is not stored.
    ar << m_strBytes << m_strExtension << static_cast<unsigned>(m_Picture) << static_cast<int>(m_Extent.cx)
       << static_cast<int>(m_Extent.cy) << static_cast<int>(m_IconExtent.cx)
       << static_cast<int>(m_IconExtent.cy) << m_nAspect;
}

void CTestEmbeddedItem::ReadData(CArchive& ar)
{
    unsigned picture = 0;
    int cx = 0, cy = 0, iconCx = 0, iconCy = 0;
    ar >> m_strBytes >> m_strExtension >> picture >> cx >> cy >> iconCx >> iconCy >> m_nAspect;
    m_Picture = picture;
    m_Extent = SIZE{cx, cy};
    m_IconExtent = SIZE{iconCx, iconCy};
}

int CTestEmbeddedItem::DoVerb(int nVerb)
{
    m_Calls.push_back("verb " + std::to_string(nVerb));
    if (nVerb != kVerbPrimary && nVerb != kVerbOpen)
        return SE_ERR_NOASSOC;
    return OpenItemData(static_cast<LPCTSTR>(m_strBytes), static_cast<size_t>(m_strBytes.GetLength()),
                        m_strExtension);
}

std::string CTestEmbeddedItem::Calls() const
{
    std::string text;
    for (const std::string& call : m_Calls)
        text += (text.empty() ? "" : "; ") + call;
    return text;
}

CTestEmbeddedItem* CTestItemHost::NewItem(const CString& strBytes, SIZE extent)
{
    auto pItem = std::make_unique<CTestEmbeddedItem>(*this);
    pItem->m_strBytes = strBytes;
    pItem->m_Extent = extent;
    m_Items.push_back(std::move(pItem));
    // Growing the vector moves the owning pointers, not the items, so this address stays valid.
    return m_Items.back().get();
}

CEmbeddedItem* CTestItemHost::CreateItemFromData(CArchive& ar)
{
    if (m_bFailCreate)
        AfxThrowArchiveException(CArchiveException::badSchema);
    auto pItem = std::make_unique<CTestEmbeddedItem>(*this);
    // If reading throws, pItem frees the half-read item and m_Items stays as it was.
    pItem->ReadData(ar);
    m_Items.push_back(std::move(pItem));
    return m_Items.back().get();
}

BOOL CTestItemHost::BeginItemUndoStep()
{
    // Counted even when the answer is FALSE.
    ++m_nUndoStepsBegun;
    return m_bRecordsUndo;
}

void CTestItemHost::OnDeleted(CTestEmbeddedItem* pItem)
{
    auto it =
        std::find_if(m_Items.begin(), m_Items.end(), [pItem](const auto& p) { return p.get() == pItem; });
    // Reached on a second Delete of the same item, which changes neither list.
    if (it == m_Items.end())
        return;
    // Moved before the erase: the item's own Delete is still running, and erasing first would
    // destroy it.
    m_Deleted.push_back(std::move(*it));
    m_Items.erase(it);
}
