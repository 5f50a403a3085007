// The server tests' small text server, its container and the fixture that
// registers it.
#include "tests/platform/ole/ServerFixture.h"

#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "platform/mfc/DC.h"
#include "platform/ole/OleDataObject.h"
#include "tests/data/TestStringIds.h"
#include "tests/platform/ole/ItemFixture.h"

namespace servertest {

// Serves documents of one text and one size to container items, so that tests can follow an
// embedded object from its data to an open server and back. SetUp registers the template under
// kTextClassId. Item data then passes through CTextServerDoc::Serialize in both directions, while
// DataOf and SavedText write and read the same format from outside it. The count of live documents
// starts at zero in SetUp and must be zero again after TearDown, so a server left open fails its
// test.
const CLSID kTextClassId = {0x5e1f0a01, 0x1234, 0x4abc, {1, 2, 3, 4, 5, 6, 7, 8}};
const CLSID kOtherClassId = {0x5e1f0a02, 0x1234, 0x4abc, {1, 2, 3, 4, 5, 6, 7, 9}};

IMPLEMENT_DYNCREATE(CTextServerDoc, COleServerDoc)
IMPLEMENT_DYNCREATE(CTextServerView, CView)
IMPLEMENT_DYNCREATE(CTextServerFrame, CFrameWnd)

int CTextServerDoc::s_nLive = 0;

CTextServerDoc::CTextServerDoc()
{
    ++s_nLive;
}

CTextServerDoc::~CTextServerDoc()
{
    --s_nLive;
}

void CTextServerDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_strText << static_cast<LONG>(m_size.cx) << static_cast<LONG>(m_size.cy);
        return;
    }
    LONG cx = 0;
    LONG cy = 0;
    // The order and the LONG width must match the storing branch above and DataOf below.
    ar >> m_strText >> cx >> cy;
    m_size = CSize(cx, cy);
    // Text and size are already replaced when this throws. Storing "BAD" raises nothing, so data
    // made with it fails only on loading.
    if (m_strText == "BAD")
        throw CArchiveException(CArchiveException::badSchema);
}

COleServerItem* CTextServerDoc::OnGetEmbeddedItem()
{
    return new CTextServerItem(this);
}

BOOL CTextServerItem::OnDraw(CDC* pDC, CSize& rSize)
{
    ++draws;
    pDC->Rectangle(0, 0, m_pDoc->m_size.cx, m_pDoc->m_size.cy);
    rSize = m_pDoc->m_size;
    return TRUE;
}

BOOL CTextServerItem::OnGetExtent(DVASPECT nAspect, CSize& rSize)
{
    // Other aspects are refused and rSize is left untouched.
    if (nAspect != DVASPECT_CONTENT)
        return FALSE;
    rSize = m_pDoc->m_size;
    return TRUE;
}

void CTextServerView::OnDraw(CDC*)
{
}

void ServerTest::SetUp()
{
    mfctest::DocViewTest::SetUp();
    CTextServerDoc::s_nLive = 0;
    COleServerClassTable::Get().Clear();
    m_pServerTemplate = new CMultiDocTemplate(IDR_TEST_NOTE, RUNTIME_CLASS(CTextServerDoc),
                                              RUNTIME_CLASS(CTextServerFrame),
                                              RUNTIME_CLASS(CTextServerView));
    m_pApp->AddDocTemplate(m_pServerTemplate);
    m_server.ConnectTemplate(kTextClassId, m_pServerTemplate, FALSE);
    m_server.UpdateRegistry(nullptr, nullptr, "Test Text");
    COleTemplateServer::RegisterAll();
}

void ServerTest::TearDown()
{
    // Items close their servers as the container empties.
    m_container.DeleteContents();
    COleServerClassTable::Get().Clear();
    mfctest::DocViewTest::TearDown();
    EXPECT_EQ(CTextServerDoc::s_nLive, 0);
}

std::string ServerTest::SavedText(const COleClientItem& item)
{
    // Only the leading string is read; the two size fields after it are ignored.
    std::vector<BYTE> data = item.GetNativeData();
    if (data.empty())
        return "(none)";
    CMemFile file(data.data(), static_cast<UINT>(data.size()));
    CArchive ar(&file, CArchive::load);
    CString strText;
    ar >> strText;
    return std::string(static_cast<LPCTSTR>(strText));
}

std::vector<BYTE> ServerTest::DataOf(const char* text)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << CString(text) << LONG(4000) << LONG(1000);
        // The archive buffers its writes, so it is closed before the file's length is taken.
        ar.Close();
    }
    std::vector<BYTE> data(file.GetLength());
    file.SeekToBegin();
    file.Read(data.data(), static_cast<UINT>(data.size()));
    return data;
}

BOOL ServerTest::MakeEmbedded(COleClientItem& item, const std::vector<BYTE>& data, const char* typeName)
{
    COleDataSource* pSource =
        itemtest::SourceWith(itemtest::EmbedSource(), itemtest::Block(std::string(data.begin(), data.end())));
    // The descriptor repeats the 4000 by 1000 size that DataOf writes, so both agree.
    pSource->CacheGlobalData(itemtest::ObjectDescriptor(),
                             itemtest::Block(itemtest::Descriptor(typeName, 4000, 1000)));
    COleDataObject dataObject;
    dataObject.Attach(pSource->GetDataObject(), FALSE);
    const BOOL bMade = item.CreateFromData(&dataObject);
    // Attached without auto-release, the data object only lets go of its pointer here; the
    // source's own reference is dropped next.
    dataObject.Release();
    pSource->InternalRelease();
    return bMade;
}

}  // namespace servertest
