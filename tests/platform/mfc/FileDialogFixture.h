// The file dialog tests' fixture: a temporary tree (files of two
// extensions and none, a dot file, folders, links to a file and to a folder,
// a folder nobody may read, a name the code page cannot hold), child
// templates with and without the stc32 placeholder, a CFileDialog that
// records its notifications with the path it reads in each, and helpers that
// work a running dialog as a person does.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Resource.h"
#include "platform/mfc/FileDialog.h"
#include "tests/platform/mfc/DialogFixture.h"

namespace mfctest {

// Child templates and their controls.
constexpr UINT kIddChildBelow = 23150;   // a check box and a text, no placeholder
constexpr UINT kIddChildPlaced = 23151;  // the placeholder, a preview right of it, a check box below
constexpr int kChildCheck = 2001;
constexpr int kChildPreview = 2002;

// The filter the tests use: maps, then everything.
constexpr const char* kFilter = "Maps (*.tvt)|*.tvt|All files (*.*)|*.*||";

class CRecordingFileDialog : public CFileDialog {
public:
    using CFileDialog::CFileDialog;

    // "init", then per notification its name and GetPathName there:
    // "initdone <path>", "folder <path>", "sel <path>", "type <index>".
    std::vector<std::string> m_events;
    int m_nCheck = 0;  // exchanged with kChildCheck when the template has it
    std::function<void(CRecordingFileDialog&)> m_onInitDone;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnInitDone() override;
    void OnFileNameChange() override;
    void OnFolderChange() override;
    void OnTypeChange() override;
};

class FileDialogTest : public DialogTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The path of a name in the tree.
    std::string Path(const std::string& name) const { return m_dir + "/" + name; }

    // Registers the answer of the next file dialog (which must end it).
    void OnDialog(std::function<void(HWND)> answer);
    // The list's items in order.
    static std::vector<std::string> ListItems(HWND hDlg);
    // Clicks (or double-clicks) an item of the list, with modifier keys held.
    void ClickListItem(HWND hDlg, const char* text, bool bDouble = false,
                       std::initializer_list<UINT> modifiers = {});
    // Types into the name field and presses the OK button; runs until idle.
    void TypeAndOK(HWND hDlg, const char* text);
    void Press(HWND hDlg, int nID);
    // Expects the next message box, records its text and answers it.
    void ExpectBox(int answer);

    std::string m_dir;
    std::vector<std::string> m_boxes;  // texts of the boxes answered
    std::unique_ptr<platform::ResourceModuleRegistrar> m_childResources;
};

}  // namespace mfctest
