// The fixture of the document class's tests: the test application
// (DocTestApp.h) installed as the application services, an MDI main frame
// with a File and an Edit menu, and a multi-document template of CVelmoraDoc
// with child frames "CChildFrame" and map view windows (MapTestView.h), so
// that frames, panes and window numbers are real.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/VelmoraDoc.h"
#include "engine/shapes/Group.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/DocTemplate.h"
#include "tests/document/DocTestApp.h"
#include "tests/document/MapTestView.h"

namespace doctest {

// A document outside any template (no views) whose protected state the
// tests set: the embedded flags, the kept chunks, and a first page whose
// root group runs out of memory.
class CProbeDoc : public CVelmoraDoc {
public:
    enum class Failure { None, BadAlloc, MemoryException };
    void SetEmbeddedDoc(BOOL bEmbedded) { m_bEmbeddedDoc = bEmbedded; }
    void SetClassEmbedded(BOOL bEmbedded) { m_bEmbedded = bEmbedded; }
    std::vector<CKeptChunk>& KeptChunks() { return m_KeptChunks; }
    std::unique_ptr<CGroup> NewRootGroup() override;
    Failure m_Failure = Failure::None;
    int m_nRootsMade = 0;
};

class DocFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Whether the main frame is a "CMainFrame" (else a "CInPlaceFrame").
    virtual bool MainIsCMainFrame() const { return true; }

    // A new document through the template, in a new child frame with one
    // view; null when none was made.
    CVelmoraDoc* NewDoc();
    // A further child frame with a view on the document; its view.
    CMapTestView* NewWindow(CVelmoraDoc* pDoc);
    // View n of the document in the class library's order, or null.
    static CMapTestView* View(const CVelmoraDoc* pDoc, int n);
    // Runs the queued messages until none is left.
    void Pump();
    // The text of the main frame's menu item with the command; "" when it
    // has none.
    std::string MenuText(UINT nID) const;
    // The state of a command as the command-update route sets it through
    // the document: enabled and checked.
    struct CmdState {
        bool bHandled = false;
        bool bEnabled = false;
        int nCheck = 0;
    };
    CmdState UpdateCommand(CVelmoraDoc* pDoc, UINT nID);
    // Sends the command to the document's command route; whether a handler
    // took it.
    BOOL SendCommand(CVelmoraDoc* pDoc, UINT nID);

    platform::CTestDriver m_driver;
    CDocTestApp* m_pApp = nullptr;
    CMultiDocTemplate* m_pTemplate = nullptr;  // owned by the application
    CMDIFrameWnd* m_pMain = nullptr;           // deletes itself with its window
};

}  // namespace doctest
