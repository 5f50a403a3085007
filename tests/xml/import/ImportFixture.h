// The import's tests: the running application on the headless host, an
// exchange text written to a file and imported as the program imports it.
// Message boxes are recorded and answered OK; the result dialog, when it
// opens, is recorded and closed.
#pragma once

#include <string>
#include <vector>

#include "tests/app/AppTestFixture.h"

class CVelmoraDoc;

namespace xmlimport {

class ImportTest : public apptest::AppTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the text as the file (relative to the test's folder) and
    // imports it; the document built, or null.
    CVelmoraDoc* ImportText(const std::string& text, const std::string& name = "import.tvx");
    // Imports the file; the document built, or null.
    CVelmoraDoc* ImportFile(const std::string& path);
    // The open documents.
    std::vector<CVelmoraDoc*> Documents();
    // A new map as File/New makes it, without the blank template's central
    // theme: the shapes on its page are the import's alone.
    CVelmoraDoc* NewEmptyDocument();
    // The next file dialog gets the text typed as its file name and OK, or
    // is cancelled; each counts in m_nFileDialogs.
    void AnswerFileDialog(const std::string& text);
    void CancelFileDialog();
    // The folder the test's files are written to.
    std::string Folder();
    int m_nFileDialogs = 0;

    std::vector<std::string> m_boxes;  // message box texts
    int m_nResultDialogs = 0;          // result dialogs shown
    bool m_bImported = false;          // what the last import answered
};

}  // namespace xmlimport
