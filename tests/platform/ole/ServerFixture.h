// The server tests' fixture: a small server (a document of one line of text
// and a size, drawn as a rectangle by its embedded item), a container
// document whose items log the server's notices, and a template serving the
// document under a class id of the process's table.
#pragma once

#include <string>
#include <vector>

#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/View.h"
#include "platform/ole/OleDocument.h"
#include "platform/ole/OleServerItem.h"
#include "platform/ole/OleTemplateServer.h"
#include "tests/platform/mfc/DocViewFixture.h"

namespace servertest {

class CTextServerDoc : public COleServerDoc {
    DECLARE_DYNCREATE(CTextServerDoc)
public:
    CTextServerDoc();
    ~CTextServerDoc() override;
    // Text "BAD" read back throws, as damaged data does.
    void Serialize(CArchive& ar) override;
    COleServerItem* OnGetEmbeddedItem() override;
    using COleServerDoc::MakeEmbeddedPicture;

    CString m_strText = "new";
    CSize m_size{3000, 2000};  // HIMETRIC; the item's extent
    static int s_nLive;
};

class CTextServerItem : public COleServerItem {
public:
    explicit CTextServerItem(CTextServerDoc* pDoc)
        : m_pDoc(pDoc)
    {
        SetFullUserTypeName("Test Text");
    }
    BOOL OnDraw(CDC* pDC, CSize& rSize) override;
    BOOL OnGetExtent(DVASPECT nAspect, CSize& rSize) override;
    // The object's data is its document's.
    void Serialize(CArchive& ar) override { m_pDoc->Serialize(ar); }
    int draws = 0;

private:
    CTextServerDoc* m_pDoc;
};

class CTextServerView : public CView {
    DECLARE_DYNCREATE(CTextServerView)
public:
    void OnDraw(CDC* pDC) override;
};

class CTextServerFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CTextServerFrame)
};

class CLogContainerDoc : public COleDocument {
public:
    CLogContainerDoc() { SetTitle("Doc1"); }
};

class CLogItem : public COleClientItem {
public:
    explicit CLogItem(COleItemDocument* pDoc)
        : COleClientItem(pDoc)
    {
    }
    void OnChange(OLE_NOTIFICATION nCode, DWORD dwParam) override
    {
        codes.push_back(nCode);
        COleClientItem::OnChange(nCode, dwParam);
    }
    void OnDataChangedExternally(const std::vector<BYTE>& previousRecord) override
    {
        previous.push_back(previousRecord);
        COleClientItem::OnDataChangedExternally(previousRecord);
    }
    std::vector<OLE_NOTIFICATION> codes;
    std::vector<std::vector<BYTE>> previous;
};

// The class id the fixture serves.
extern const CLSID kTextClassId;
extern const CLSID kOtherClassId;

class ServerTest : public mfctest::DocViewTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The object's text as the server document last saved it into the item.
    static std::string SavedText(const COleClientItem& item);
    // Item data holding the text as the server writes it.
    static std::vector<BYTE> DataOf(const char* text);
    // Makes the item an embedded object of the type from its data, as a
    // paste does; FALSE when the item refused the data.
    static BOOL MakeEmbedded(COleClientItem& item, const std::vector<BYTE>& data, const char* typeName);

    CMultiDocTemplate* m_pServerTemplate = nullptr;  // owned by the application
    COleTemplateServer m_server;
    CLogContainerDoc m_container;
};

}  // namespace servertest
