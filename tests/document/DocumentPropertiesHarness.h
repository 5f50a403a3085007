// What the Document Properties tests drive the sheet with: a main window
// whose print set-up copies a printer's orientation and scale into a
// document, as the application's does, and a driver of the sheet that runs
// it on a document and reads, types into and clicks the items of its pages
// as a person would.
#pragma once

#include <functional>

#include "platform/base/String.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/Wnd.h"

class CDocumSheet;
class CVelmoraDoc;

namespace propstest {

// A visible top-level window, the application's main window while it lives.
class CPrintSetupWindow : public CWnd {
public:
    CPrintSetupWindow();
    ~CPrintSetupWindow() override;

    CVelmoraDoc* m_pDoc = nullptr;  // not owned; the active document
    int m_nOrientation = 1;         // what the printer set-up leaves
    int m_nScale = 100;
    int m_nSetups = 0;

protected:
    afx_msg void OnFilePrintSetup();
    DECLARE_MESSAGE_MAP()

private:
    CWnd* m_pPreviousMain = nullptr;
};

class PropertiesDriver {
public:
    explicit PropertiesDriver(platform::CTestDriver& driver)
        : m_driver(driver)
    {
    }

    // EditDocumentProperties on the document with the answer run inside the
    // sheet's loop (given the sheet's window); fails when no sheet ran.
    void Run(CVelmoraDoc& doc, double dPageWidth, double dPageHeight,
             const std::function<void(HWND)>& answer);
    CDocumSheet* Sheet(HWND hSheet) const;
    int ActiveIndex(HWND hSheet) const;
    // The active page's window.
    HWND Page(HWND hSheet) const;
    // Ctrl+Tab until page n shows; its window.
    HWND GoTo(HWND hSheet, int nPage);

    CString Text(HWND hPage, int nID) const;
    bool Checked(HWND hPage, int nID) const;
    LRESULT Selection(HWND hPage, int nID) const;
    // A click in the field, everything in it selected, the text typed.
    void Type(HWND hPage, int nID, LPCTSTR pszText);
    void Click(HWND hParent, int nID);
    // The focus to the closed list, Home, then Down to the row.
    void ChooseRow(HWND hPage, int nID, int nRow);

private:
    HWND Item(HWND hParent, int nID) const { return m_driver.Get({.id = nID, .hwndParent = hParent}); }

    platform::CTestDriver& m_driver;
};

}  // namespace propstest
