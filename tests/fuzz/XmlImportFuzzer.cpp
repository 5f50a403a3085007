// Fuzz target: an exchange file (.tvx) imported whole, as File/Open imports
// it, by the running application on the headless host: the parse, the
// document built, the passes after it. Message boxes are answered OK and the
// result dialog by the import's hook. After each input either no document is
// left, or on every page each shape id is unique and found again through the
// page's index, every glued end is a shape of the same page, every page link
// names a page of the document and every picture's handle is a live object;
// then the document is closed.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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
#include "platform/host/TestDriver.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/WinApp.h"
#include "platform/mfc/Wnd.h"
#include "platform/os/ProfileFile.h"
#include "platform/user/MessageBox.h"
#include "xml/XmlArch.h"
#include "xml/XmlImportProgress.h"

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const char* what, int nPage, int nID)
{
    std::fprintf(stderr, "XmlImportFuzzer: %s (page %d, shape %d)\n", what, nPage, nID);
    std::abort();
}

// The mind-map libraries the build drew, which the application's start
// loads: the first "app/MindData" above the program.
fs::path BuildMindData()
{
    std::error_code error;
    fs::path dir = fs::read_symlink("/proc/self/exe", error).parent_path();
    for (; !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
        if (fs::is_directory(dir / "app" / "MindData"))
            return dir / "app" / "MindData";
    }
    return {};
}

// The application started once, in folders of its own, as the program
// starts: no start dialog, new maps plain.
struct Session {
    platform::CTestDriver driver;
    CVelmoraApp* pApp = nullptr;
    std::string strFile;
    int nInputs = 0;
    int nBuilt = 0;

    Session()
    {
        char szDir[] = "/tmp/kestrav-xmlimportfuzz-XXXXXX";
        const std::string dir = mkdtemp(szDir) != nullptr ? szDir : "/tmp";
        const std::string program = dir + "/program";
        for (const char* folder : {"Libraries", "Help", "MindData", "Central Themes"})
            fs::create_directories(program + "/" + folder);
        for (const char* folder : {"home/Documents", "config/kestrav", "data", "run", "state"})
            fs::create_directories(dir + "/" + folder);
        ::chmod((dir + "/run").c_str(), 0700);
        std::ofstream(dir + "/config/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n";
        ::setenv("HOME", (dir + "/home").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (dir + "/data").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (dir + "/run").c_str(), 1);
        ::setenv("XDG_STATE_HOME", (dir + "/state").c_str(), 1);
        CProfileFile profile;
        profile.Set("Default values", "ShowStartDlg", "0");
        profile.Set("Default values", "StartUsingTemplate", "0");
        profile.Save((dir + "/config/kestrav/kestrav.ini").c_str());
        const fs::path mindData = BuildMindData();
        std::error_code error;
        for (const char* file : {"Branches.tvl", "Codes.tvl", "Special.tvl", "0.tvl"}) {
            if (!mindData.empty())
                fs::copy_file(mindData / file, program + "/MindData/" + file, error);
        }
        strFile = dir + "/input.tvx";

        driver.AnswerEveryMessageBox([](const CString&, const CString&, UINT) { return IDOK; });
        SetImportResultHook([](const CXMLImportReport&, const CString&) {});
        platform::ResetClassLibrary();
        pApp = new CVelmoraApp;
        pApp->m_pszExeName = strdup("kestrav");
        pApp->m_strProgramFolder = program.c_str();
        platform::SetCommandLineArguments({"kestrav"});
        if (!pApp->InitApplication() || !pApp->InitInstance()) {
            std::fprintf(stderr, "XmlImportFuzzer: the application did not start\n");
            std::abort();
        }
        driver.RunUntilIdle();
        pApp->CloseAllDocuments(TRUE);
        driver.RunUntilIdle();
    }
    // Ends the application as the program does when its loop ends, so that
    // what is left at the exit is what an input leaked.
    ~Session()
    {
        std::fprintf(stderr, "XmlImportFuzzer: %d of %d inputs built a document\n", nBuilt, nInputs);
        SetImportResultHook({});
        pApp->CloseAllDocuments(TRUE);
        if (pApp->m_pMainWnd != nullptr && pApp->m_pMainWnd->GetSafeHwnd() != nullptr)
            pApp->m_pMainWnd->DestroyWindow();
        driver.RunUntilIdle();
        pApp->ExitInstance();
        delete pApp;
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
};

Session* s_pSession = nullptr;

std::vector<CVelmoraDoc*> Documents(CVelmoraApp& app)
{
    std::vector<CVelmoraDoc*> docs;
    POSITION posTemplate = app.GetFirstDocTemplatePosition();
    while (posTemplate != nullptr) {
        CDocTemplate* pTemplate = app.GetNextDocTemplate(posTemplate);
        POSITION pos = pTemplate->GetFirstDocPosition();
        while (pos != nullptr) {
            if (auto* pDoc = dynamic_cast<CVelmoraDoc*>(pTemplate->GetNextDoc(pos)))
                docs.push_back(pDoc);
        }
    }
    return docs;
}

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
    {
        CXMLArch arch;
        arch.Import(session.pApp, CString(session.strFile.c_str()));
    }
    session.driver.RunUntilIdle();
    ++session.nInputs;
    const std::vector<CVelmoraDoc*> docs = Documents(*session.pApp);
    if (!docs.empty())
        ++session.nBuilt;
    for (CVelmoraDoc* pDoc : docs) {
        const CDrawing* pDrawing = pDoc->GetDrawing();
        for (int n = 0; n < pDrawing->GetPageCount(); ++n) {
            if (const CPage* pPage = pDrawing->GetPage(n))
                CheckPage(*pDrawing, *pPage, n);
        }
    }
    session.pApp->CloseAllDocuments(TRUE);
    session.driver.RunUntilIdle();
    return 0;
}
