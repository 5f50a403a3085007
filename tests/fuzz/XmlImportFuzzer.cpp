// Fuzz target: an exchange file (.tvx) imported whole, as File/Open imports
// it, by the running application on the headless host: the parse, the
// document built, the passes after it. Message boxes are answered OK and the
// result dialog by the import's hook. After each input either no document is
// left, or on every page each shape id is unique and found again through the
// page's index, every glued end is a shape of the same page, every page link
// names a page of the document and every picture's handle is a live object;
// then the document is closed.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/VelmoraApp.h"
#include "document/Drawing.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Hyperlink.h"
#include "engine/shapes/RasterPicture.h"
#include "engine/shapes/VectorPictureMF.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiMetafile.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/WinApp.h"
#include "tests/fuzz/AppSession.h"
#include "xml/XmlArch.h"
#include "xml/XmlImportProgress.h"

namespace {

[[noreturn]] void Fail(const char* what, int nPage, int nID)
{
    std::fprintf(stderr, "XmlImportFuzzer: %s (page %d, shape %d)\n", what, nPage, nID);
    std::abort();
}

// The application started once, with the import's result dialog answered
// by its hook.
struct Session {
    Session()
    {
        SetImportResultHook([](const CXMLImportReport&, const CString&) {});
        strFile = app.Dir() + "/input.tvx";
    }
    ~Session()
    {
        std::fprintf(stderr, "XmlImportFuzzer: %d of %d inputs built a document\n", nBuilt, nInputs);
        SetImportResultHook({});
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    fuzz_app::CAppSession app{"xmlimportfuzz"};
    std::string strFile;
    int nInputs = 0;
    int nBuilt = 0;
};

Session* s_pSession = nullptr;

bool IsLive(HBITMAP hBitmap)
{
    return hBitmap == nullptr || ::GetObjectType(hBitmap) == OBJ_BITMAP;
}

bool IsLive(HENHMETAFILE hMetafile)
{
    return hMetafile == nullptr || ::GetEnhMetaFileHeader(hMetafile, 0, nullptr) != 0;
}

void CheckPage(const CDrawing& drawing, const CPage& page, int nPage)
{
    std::vector<CPaint*> shapes;
    std::vector<CPaint*> open;
    if (page.GetRootGroup() != nullptr)
        open.push_back(page.GetRootGroup());
    while (!open.empty()) {
        CPaint* pShape = open.back();
        open.pop_back();
        shapes.push_back(pShape);
        for (int n = 0; n < pShape->GetMemberCount(); ++n) {
            if (CPaint* pMember = pShape->GetMember(n))
                open.push_back(pMember);
        }
    }
    const std::set<CPaint*> onPage(shapes.begin(), shapes.end());
    std::set<int> ids;
    for (CPaint* pShape : shapes) {
        const int nID = pShape->ObjID();
        if (pShape == page.GetRootGroup())
            continue;
        if (!ids.insert(nID).second)
            Fail("two shapes share an id", nPage, nID);
        if (page.FindByID(nID) != pShape)
            Fail("the page's index does not find the shape", nPage, nID);
        for (CPaint* pGlued : {pShape->GetConnectBegin(), pShape->GetConnectEnd()}) {
            if (pGlued != nullptr && onPage.count(pGlued) == 0)
                Fail("a glued end names no shape of the page", nPage, nID);
        }
        if (const CHyperlink* pLink = pShape->GetHyperlink()) {
            if (pLink->m_nLinkType == LINK_PAGE && pLink->m_nPage != -1
                && drawing.GetPageByID(pLink->m_nPage) == nullptr)
                Fail("a page link names no page", nPage, nID);
        }
        if (const auto* pRaster = dynamic_cast<const CRasterPicture*>(pShape)) {
            if (!IsLive(pRaster->GetBitmap()))
                Fail("a picture's bitmap is gone", nPage, nID);
        }
        if (const auto* pVector = dynamic_cast<const CVectorPictureMF*>(pShape)) {
            if (!IsLive(pVector->GetMetafile()))
                Fail("a picture's metafile is gone", nPage, nID);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (s_pSession == nullptr) {
        s_pSession = new Session;
        std::atexit([] { delete s_pSession; });
    }
    Session& session = *s_pSession;
    {
        std::ofstream out(session.strFile, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // As File > Open runs it: the map's window shows only once it is read.
    session.app.App().ImportHoldingFrames([&] {
        CXMLArch arch;
        arch.Import(&session.app.App(), CString(session.strFile.c_str()));
    });
    session.app.Driver().RunUntilIdle();
    ++session.nInputs;
    const std::vector<CVelmoraDoc*> docs = session.app.Documents();
    if (!docs.empty())
        ++session.nBuilt;
    for (CVelmoraDoc* pDoc : docs) {
        const CDrawing* pDrawing = pDoc->GetDrawing();
        for (int n = 0; n < pDrawing->GetPageCount(); ++n) {
            if (const CPage* pPage = pDrawing->GetPage(n))
                CheckPage(*pDrawing, *pPage, n);
        }
    }
    session.app.App().CloseAllDocuments(TRUE);
    session.app.Driver().RunUntilIdle();
    return 0;
}
