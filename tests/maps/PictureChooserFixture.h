// The picture chooser's tests: a folder of the test's own (MindData with
// the numbered sets, a folder of custom libraries, picture files), the
// registry store below it, a chooser whose file dialogs the test answers,
// and a small dialog that hosts it as the Central Theme dialog and the
// assistant's page do.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "maps/PictureChooser.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/WinApp.h"
#include "platform/os/Registry.h"

namespace choosertest {

// The chooser with its file dialogs answered by the test: the paths of
// the next Add (none: Cancel) and the next picture file (empty: Cancel).
class CTestChooser : public CPictureChooser {
public:
    using CPictureChooser::CPictureChooser;

    std::vector<CString> m_libraryAnswer;
    CString m_pictureAnswer;

protected:
    std::vector<CString> ChooseLibraryFiles() override { return m_libraryAnswer; }
    BOOL ChoosePictureFile(CString& strPath) override
    {
        strPath = m_pictureAnswer;
        return strPath.IsEmpty() ? FALSE : TRUE;
    }
};

// The host: the chooser's six controls on a dialog of the test's own.
class CChooserHostDlg : public CDialog {
public:
    explicit CChooserHostDlg(BOOL bPng);

    CTestChooser m_chooser;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnSelchangeTopicalSet() { m_chooser.OnSelchangeTopicalSet(); }
    afx_msg void OnPickImage() { m_chooser.OnPickImage(); }
    afx_msg void OnAddTopicalSet() { m_chooser.OnAddTopicalSet(); }
    afx_msg void OnRemoveTopicalSet() { m_chooser.OnRemoveTopicalSet(); }
    afx_msg void OnBrowseImage() { m_chooser.OnBrowseImage(); }
    DECLARE_MESSAGE_MAP()
};

class ChooserTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Paths below the test's folder.
    std::string MindData(const std::string& name) const { return m_dir + "/MindData/" + name; }
    std::string Custom(const std::string& name) const { return m_dir + "/Custom/" + name; }
    std::string Picture(const std::string& name) const { return m_dir + "/Pictures/" + name; }

    // Writes a library named strName of one item per name (an assistant's
    // section, with text) at the path.
    static void WriteSet(const std::string& strPath, const std::string& strName,
                         const std::vector<std::string>& items);
    // The value CUSTOM_LIBS as the bytes given, of the type given.
    static void WriteCustomLibs(const std::string& bytes, DWORD nType = REG_BINARY);
    // The value's bytes; "<none>" when it is missing.
    static std::string ReadCustomLibs();
    // The names the chooser lists, in order.
    static std::vector<std::string> SetNames(const CPictureChooser& chooser);

    // Runs the host dialog modally with the answer inside its loop (the
    // dialog is then cancelled).
    void RunHost(BOOL bPng, const std::function<void(CChooserHostDlg&)>& body);

    platform::CTestDriver m_driver;
    CWinApp m_app{"Maps tests"};
    std::string m_dir;
    std::vector<std::string> m_boxes;  // the texts of the message boxes shown
    CWnd m_noHost;                     // the host of a chooser without windows
};

}  // namespace choosertest
