// The sample map of NativeFileSample.h, built with the engine's own calls
// and stored by the document's record code.
#include "tests/document/NativeFileSample.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/ArchiveEx.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Hyperlink.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/SmartConnector.h"
#include "engine/shapes/TextBlock.h"
#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"
#include "platform/base/MemFile.h"
#include "tests/support/shapes/PathSections.h"

namespace nativefile {

namespace {

// The page number and ID are both the page count before the page is added, so the first page gets
// 0 and the second 1. The drawing owns the page after the move; the pointer returned only refers
// to it.
CPage* AddPage(CDrawing& drawing, const char* pszName)
{
    auto pPage = std::make_unique<CPage>();
    pPage->SetRootGroup(std::make_unique<CGroup>());
    pPage->SetPageNumber(drawing.GetPageCount());
    pPage->SetID(drawing.GetPageCount());
    pPage->SetName(pszName);
    CPage* pRaw = pPage.get();
    drawing.AddPage(std::move(pPage));
    return pRaw;
}

// The local pin is the middle of the shape, so x and y give its centre in the parent's
// coordinates: a box of 120 x 60 at (200, 300) has its local pin at (60, 30) and spans 140 to 260
// by 270 to 330. The cache is updated last, once the cells hold their new values.
void Place(CPaint* p, double w, double h, double x, double y)
{
    CTransformCells* t = p->GetTransformCells();
    t->Width.SetValue(w);
    t->Height.SetValue(h);
    t->PinX.SetValue(x);
    t->PinY.SetValue(y);
    t->LocPinX.SetValue(w / 2);
    t->LocPinY.SetValue(h / 2);
    p->UpdateLocPinCache();
}

// Parent, context, parent transform and a new id; then the group takes it.
template <class T>
T* Add(CGroup* pGroup, std::unique_ptr<T> pShape, CViewContext* pContext)
{
    T* pRaw = pShape.get();
    pRaw->SetParent(pGroup);
    pRaw->SetViewContext(pContext);
    pRaw->SetParentTransform(pGroup->GetLocalToPageTransform());
    pRaw->AllocateID();
    pGroup->AddChild(std::move(pShape));
    return pRaw;
}

// A box of 120 x 60, outlined (a path shape with neither section nor text is not a
// shape the reader keeps), with a connection point in the middle of each
// side.
CShape* AddBox(CGroup* pGroup, double x, double y, CViewContext* pContext)
{
    auto pBox = std::make_unique<CShape>();
    Place(pBox.get(), 120.0, 60.0, x, y);
    // Five points make four edges, since the last repeats the first. They are local coordinates,
    // as are the connection points below.
    CloseSection(*AddPolyline(*pBox, {{0, 0}, {120, 0}, {120, 60}, {0, 60}, {0, 0}}));
    for (const CDPoint& p : {CDPoint(0, 30), CDPoint(60, 60), CDPoint(120, 30), CDPoint(60, 0)}) {
        auto pPoint = std::make_unique<CCellPoint>();
        pPoint->X.SetValue(p.x);
        pPoint->Y.SetValue(p.y);
        pBox->GetConnections().push_back(std::move(pPoint));
    }
    return Add(pGroup, std::move(pBox), pContext);
}

template <typename Write>
std::string StoreWith(CVelmoraDoc& doc, Write write)
{
    // The archive buffers what it writes, so it is closed before the file's length is taken.
    CMemFile file;
    {
        CArchiveEx ar(&file, CArchiveEx::store);
        ar.m_pDocument = &doc;
        write(ar);
        ar.Close();
    }
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    // Writing leaves the position at the end; without the seek the read would start there and copy
    // nothing.
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

}  // namespace

// Both pages exist before any shape, because the group's link needs the second page's ID. The
// damaged-file tests rely on the order and texts here: the first page's name has 8 characters, and
// its root has five members, a box first and the path shape last.
void BuildSample(CVelmoraDoc& doc)
{
    CDrawing& drawing = *doc.GetDrawing();
    CPage* pFirst = AddPage(drawing, "Overview");
    CPage* pSecond = AddPage(drawing, "Details");
    drawing.SetCurrentPage(pFirst);

    // The shapes are placed and glued through a context of the first page,
    // which they let go of before it ends.
    CViewContext context;
    context.SetDocument(&drawing);
    context.SetPage(pFirst);
    CGroup* pRoot = pFirst->GetRootGroup();
    pRoot->SetViewContext(&context);

    CShape* pLeft = AddBox(pRoot, 200.0, 300.0, &context);
    CShape* pRight = AddBox(pRoot, 600.0, 300.0, &context);
    pLeft->GetTextBlock(0)->SetText("Left", nullptr);
    pRight->GetTextBlock(0)->SetText("Right", nullptr);

    // A connector from the left box's right side to the right box's left.
    auto pConnector = std::make_unique<CSmartConnector>(pRoot, pLeft->LocalToPage(CDPoint(120, 30)));
    // Both boxes already sit in the root, so their local points can be mapped. In the root's
    // coordinates the left box's (120, 30) lies at (260, 300) and the right box's (0, 30) at (540,
    // 300), which makes a level span of 280.
    const CDPoint end = pRight->LocalToPage(CDPoint(0, 30));
    pConnector->EndX.SetValue(end.x);
    pConnector->EndY.SetValue(end.y);
    Add(pRoot, std::move(pConnector), &context);

    // A group of two boxes; the group links to the second page.
    auto pGroup = std::make_unique<CGroup>();
    // The group is placed and added before its boxes, which take their parent transform from it.
    // Their centres, (100, 100) and (300, 100), are in the group's own 400 x 200 space.
    Place(pGroup.get(), 400.0, 200.0, 400.0, 700.0);
    CGroup* pGroupRaw = Add(pRoot, std::move(pGroup), &context);
    AddBox(pGroupRaw, 100.0, 100.0, &context);
    AddBox(pGroupRaw, 300.0, 100.0, &context);
    auto pLink = std::make_unique<CHyperlink>();
    pLink->m_nLinkType = LINK_PAGE;
    // The link holds the target page's ID, here 1.
    pLink->m_nPage = pSecond->GetID();
    pGroupRaw->ReplaceHyperlink(std::move(pLink));

    // A closed path shape with a text.
    auto pPath = std::make_unique<CShape>();
    Place(pPath.get(), 200.0, 100.0, 900.0, 700.0);
    CShape* pPathRaw = Add(pRoot, std::move(pPath), &context);
    CGeometry* pSection = AddPolyline(*pPathRaw, {{0, 0}, {200, 0}, {200, 100}, {0, 100}, {0, 0}});
    CloseSection(*pSection);
    // The damaged-file test finds this text by its length, 18, followed by its characters, so a
    // change here must be made there too.
    pPathRaw->GetTextBlock(0)->SetText("A path with a text", nullptr);

    // Recalculated once, after the last member is in and while the context is still attached.
    pRoot->Recalculate(&context, nullptr);
    pRoot->SetViewContext(nullptr);

    // The second page holds one box of its own.
    CGroup* pSecondRoot = pSecond->GetRootGroup();
    CViewContext second;
    second.SetDocument(&drawing);
    second.SetPage(pSecond);
    pSecondRoot->SetViewContext(&second);
    AddBox(pSecondRoot, 300.0, 300.0, &second)->GetTextBlock(0)->SetText("Second page", nullptr);
    pSecondRoot->Recalculate(&second, nullptr);
    pSecondRoot->SetViewContext(nullptr);
}

// The chunks follow the content directly, so the length of StoreContent's result is the offset of
// the first chunk's size.
std::string StoreNative(CVelmoraDoc& doc)
{
    return StoreWith(doc, [&](CArchiveEx& ar) {
        doc.SerializeContent(ar);
        doc.SerializeChunks(ar);
    });
}

std::string StoreContent(CVelmoraDoc& doc)
{
    return StoreWith(doc, [&](CArchiveEx& ar) { doc.SerializeContent(ar); });
}

// This form goes through CArchive and the document's Serialize, so it cannot use StoreWith, which
// hands out a CArchiveEx.
std::string StoreLibraryForm(CVelmoraDoc& doc)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = &doc;
        doc.Serialize(ar);
        ar.Close();
    }
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// The size counts the data alone, low byte first: the 10 kept bytes give 0A 00 00 00, then the
// tag, 18 bytes in all. The tag must have at least four characters; its closing zero is not
// written.
std::string Chunk(const char* pszTag, const std::string& data)
{
    std::string chunk;
    const uint32_t nSize = static_cast<uint32_t>(data.size());
    for (int i = 0; i < 4; ++i)
        chunk += static_cast<char>((nSize >> (8 * i)) & 0xFF);
    chunk.append(pszTag, 4);
    return chunk + data;
}

bool LoadNative(CVelmoraDoc& doc, const std::string& bytes)
{
    // The file reads from this buffer in place, so the copy is declared first and outlives it.
    std::vector<BYTE> copy(bytes.begin(), bytes.end());
    CMemFile file(copy.empty() ? nullptr : copy.data(), static_cast<UINT>(copy.size()));
    bool bTaken = false;
    try {
        CArchiveEx ar(&file, CArchiveEx::load);
        ar.m_pDocument = &doc;
        // An answer of 0 means the content was not taken, and the chunks are then left unread.
        if (doc.SerializeContent(ar) != 0) {
            bTaken = true;
            doc.SerializeChunks(ar);
        }
        ar.Close();
    } catch (const CException&) {
        // A CException from the content, the chunks or the close ends here with false, even if
        // bTaken was already set.
        return false;
    }
    return bTaken;
}

std::string SampleFile()
{
    std::string written;
    {
        CVelmoraDoc doc;
        BuildSample(doc);
        written = StoreNative(doc);
    }
    // A fresh document reads the bytes, so what is stored again comes only from the file. The kept
    // chunk goes last, and the damaged-file test counts back from the end to find it.
    CVelmoraDoc kept;
    if (!LoadNative(kept, written + Chunk(kKeptTag, kKeptData)))
        return {};
    return StoreNative(kept);
}

// Stored straight from the built document, without the reading back that gives SampleFile its kept
// chunk.
std::string SampleLibraryForm()
{
    CVelmoraDoc doc;
    BuildSample(doc);
    return StoreLibraryForm(doc);
}

}  // namespace nativefile
