// The XML export command (33406) driven as a user drives it: documents with
// a view, the save dialog answered with a typed path or Cancel, and every
// message box recorded (questions answered Yes). The document's tests put a
// stand-in writer behind the export; the XML writer's tests put the real one.
#pragma once

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "tests/document/DocFixture.h"

namespace doctest {

class ExportXmlFixture : public DocFixture {
protected:
    // Empties the export hooks and makes the test folder.
    void SetUp() override;
    void TearDown() override;

    void ClickItem(HWND hDlg, int nID);
    // The next save dialog: notes the proposed name, types the path and
    // presses OK (an empty path: Cancel).
    void AnswerFileDialog(const std::string& strPath);
    // A stand-in for the XML writer: records the path and writes a small
    // file.
    void InstallWriter();
    // A new document whose first page shows in its view.
    CVelmoraDoc* NewDocWithPage();

    std::string Path(const char* pszName) const { return m_strDir + "/" + pszName; }

    std::string m_strDir;
    std::vector<std::string> m_Boxes;  // "caption|text"
    std::vector<UINT> m_BoxTypes;
    std::vector<std::string> m_Proposed;
    std::vector<std::string> m_Written;
};

}  // namespace doctest
