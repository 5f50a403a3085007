// The stub roots, the test document and the archive helpers of the native
// file tests.
#include "tests/document/NativeFileFixture.h"

#include <cstring>

#include "document/Page.h"
#include "platform/base/Exceptions.h"
#include "platform/base/MemFile.h"

namespace doctest {

// Stands in for real shape trees and real files: pages hold a root that stores one marker, and
// archives run over memory, so that a test can inspect, patch or cut the bytes as a string. A
// store helper opens an archive, calls the test's function and returns the bytes; a load helper
// does the reverse from a copy. AddStubPage and NewViewedDoc supply documents, and StubRoot gets
// back to a root to see which version and context it was last called with. The flag below is
// shared by all stub roots, so SetUp and TearDown both clear it.
bool CStubRoot::s_bRefuseCells = false;

void CStubRoot::Serialize(CArchiveEx& ar, int nVersion)
{
    m_nVersionSeen = nVersion;
    m_pContextSeen = GetViewContext();
    if (ar.IsStoring()) {
        ar.WriteInt(kMarker);
        return;
    }
    // The stub reads exactly what it wrote, so a marker that does not match means the reader is
    // out of step with the page fields before it.
    if (ar.ReadInt() != kMarker)
        AfxThrowArchiveException(CArchiveException::badClass);
}

int CStubRoot::SerializeCells(CArchive& ar, int nVersion)
{
    m_nVersionSeen = nVersion;
    m_pContextSeen = GetViewContext();
    if (ar.IsStoring()) {
        ar << static_cast<int>(kMarker);
        return 1;
    }
    int n = 0;
    ar >> n;
    return n == kMarker && !s_bRefuseCells ? 1 : 0;
}

std::unique_ptr<CGroup> CFileDoc::NewRootGroup()
{
    if (m_Failure == Failure::BadAlloc)
        throw std::bad_alloc();
    return std::make_unique<CStubRoot>();
}

CPage* AddStubPage(CVelmoraDoc& doc, int nNumber, const char* pszName, int nCounter)
{
    auto pNew = std::make_unique<CPage>();
    CPage* pPage = pNew.get();
    pPage->SetRootGroup(std::make_unique<CStubRoot>());
    pPage->SetPageNumber(nNumber);
    pPage->SetName(pszName);
    pPage->SetIdCounter(nCounter);
    pPage->SetID(doc.GetDrawing()->NewPageID());
    doc.GetDrawing()->AddPage(std::move(pNew));
    return pPage;
}

void UseStubRoots(CVelmoraDoc& doc)
{
    for (int i = 0; i < doc.GetDrawing()->GetPageCount(); ++i)
        doc.GetDrawing()->GetPage(i)->SetRootGroup(std::make_unique<CStubRoot>());
}

// Gives null both for a missing page and for a root that is not a stub.
CStubRoot* StubRoot(const CVelmoraDoc& doc, int nPage)
{
    CPage* pPage = doc.GetDrawing()->GetPage(nPage);
    return pPage != nullptr ? dynamic_cast<CStubRoot*>(pPage->GetRootGroup()) : nullptr;
}

namespace {

std::string FileBytes(CMemFile& file)
{
    std::string bytes(file.GetLength(), '\0');
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

}  // namespace

std::string StoreNative(const std::function<void(CArchiveEx&)>& write)
{
    CMemFile file;
    {
        CArchiveEx ar(&file, CArchiveEx::store);
        write(ar);
        // Close flushes what the archive still buffers, so the file's bytes are complete only
        // after it.
        ar.Close();
    }
    return FileBytes(file);
}

std::string StoreClassForm(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    return FileBytes(file);
}

void LoadNative(const std::string& bytes, const std::function<void(CArchiveEx&)>& read)
{
    // The memory file takes a writable buffer, which a const string does not offer. The copy is
    // declared first so that it is destroyed last, after the archive and the file.
    std::string copy = bytes;
    CMemFile file(reinterpret_cast<BYTE*>(copy.data()), static_cast<UINT>(copy.size()));
    CArchiveEx ar(&file, CArchiveEx::load);
    read(ar);
}

void LoadClassForm(const std::string& bytes, const std::function<void(CArchive&)>& read)
{
    std::string copy = bytes;
    CMemFile file(reinterpret_cast<BYTE*>(copy.data()), static_cast<UINT>(copy.size()));
    CArchive ar(&file, CArchive::load);
    read(ar);
}

ByteWriter& ByteWriter::Int(int32_t n)
{
    char b[4];
    std::memcpy(b, &n, 4);
    m_Bytes.append(b, 4);
    return *this;
}

ByteWriter& ByteWriter::Byte(uint8_t n)
{
    m_Bytes.push_back(static_cast<char>(n));
    return *this;
}

ByteWriter& ByteWriter::Double(double d)
{
    char b[8];
    std::memcpy(b, &d, 8);
    m_Bytes.append(b, 8);
    return *this;
}

ByteWriter& ByteWriter::Str(const std::string& s)
{
    // The length comes first, then the letters without a terminator, the form a page name takes in
    // the native file: "Plan" becomes 4 and four bytes.
    Int(static_cast<int32_t>(s.size()));
    m_Bytes += s;
    return *this;
}

ByteWriter& ByteWriter::Raw(const std::string& s)
{
    m_Bytes += s;
    return *this;
}

int32_t IntAt(const std::string& bytes, size_t nOffset)
{
    int32_t n = 0;
    // With fewer than four bytes left the result is 0; in a string of 144 bytes, 140 is the last
    // offset that is read.
    if (nOffset + 4 <= bytes.size())
        std::memcpy(&n, bytes.data() + nOffset, 4);
    return n;
}

double DoubleAt(const std::string& bytes, size_t nOffset)
{
    double d = 0.0;
    if (nOffset + 8 <= bytes.size())
        std::memcpy(&d, bytes.data() + nOffset, 8);
    return d;
}

void NativeFileFixture::SetUp()
{
    DocFixture::SetUp();
    CStubRoot::s_bRefuseCells = false;
}

void NativeFileFixture::TearDown()
{
    CStubRoot::s_bRefuseCells = false;
    DocFixture::TearDown();
}

CLoadedViewSettings NativeFileFixture::OddSettings(int nSeed)
{
    // The seed moves only the four doubles: seed 1 gives 11.5, 21.25, -4 and 5, seed 2 gives 12.5,
    // 22.25, -5 and 6. The ints, flags and options are the same for each seed and differ from what
    // a document without a view stores.
    CLoadedViewSettings s;
    s.dGridSpacingX = 10.5 + nSeed;
    s.dGridSpacingY = 20.25 + nSeed;
    s.dGridOriginX = -3.0 - nSeed;
    s.dGridOriginY = 4.0 + nSeed;
    s.nGridDensityX = 2;
    s.nGridDensityY = 0;
    s.nNonFixed = 0;
    s.nFixed = 1;
    s.bSnap = 0;
    s.SnapOptions = {1, 0, 1, 0, 1, 1, 0};
    s.bGlue = 0;
    s.GlueOptions = {1, 0, 1, 1, 0};
    return s;
}

void NativeFileFixture::ExpectGridAndSnap(const CLoadedViewSettings& a, const CLoadedViewSettings& b)
{
    EXPECT_EQ(a.dGridSpacingX, b.dGridSpacingX);
    EXPECT_EQ(a.dGridSpacingY, b.dGridSpacingY);
    EXPECT_EQ(a.dGridOriginX, b.dGridOriginX);
    EXPECT_EQ(a.dGridOriginY, b.dGridOriginY);
    EXPECT_EQ(a.nGridDensityX, b.nGridDensityX);
    EXPECT_EQ(a.nGridDensityY, b.nGridDensityY);
    EXPECT_EQ(a.nNonFixed, b.nNonFixed);
    EXPECT_EQ(a.nFixed, b.nFixed);
    EXPECT_EQ(a.bSnap, b.bSnap);
    EXPECT_EQ(a.SnapOptions, b.SnapOptions);
    EXPECT_EQ(a.bGlue, b.bGlue);
    EXPECT_EQ(a.GlueOptions, b.GlueOptions);
}

CVelmoraDoc* NativeFileFixture::NewViewedDoc(int nPages, int nShown, const CLoadedViewSettings& settings)
{
    CVelmoraDoc* pDoc = NewDoc();
    if (pDoc == nullptr)
        return nullptr;
    pDoc->GetDrawing()->DeleteAllPages();
    for (int i = 0; i < nPages; ++i)
        AddStubPage(*pDoc, i, "", i);
    CMapTestView* pView = View(pDoc, 0);
    // The page index is not checked against nPages; a test passes one beyond the last page to get
    // a view that shows none.
    pView->ShowPage(nShown);
    pView->m_bFileSettings = true;
    pView->m_FileSettings = settings;
    return pDoc;
}

}  // namespace doctest
