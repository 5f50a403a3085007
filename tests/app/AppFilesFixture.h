// The fixture of the application's file tests: the real application object
// (its documents made through a multi-document template of CVelmoraDoc, a
// plain MDI child frame and the map view) over an MDI main frame, the
// application hooks recording what reaches them, message boxes recorded and
// answered, and a private folder for the files.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/VelmoraApp.h"
#include "document/VelmoraDoc.h"
#include "platform/host/TestDriver.h"

namespace apptest {

// One message box as it was shown.
struct ShownBox {
    std::string text;
    std::string caption;
    UINT type = 0;
};

class AppFilesFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A path in the fixture's folder.
    std::string Path(const std::string& name) const { return m_strFolder + "/" + name; }
    // A new, untitled map through the template (not the start-up map).
    CVelmoraDoc* NewDoc();
    // A map saved to the path (created, saved, left open).
    CVelmoraDoc* SavedDoc(const std::string& path);
    // The map documents the application lists as open.
    size_t OpenCount() const { return m_pApp->m_openDocuments.size(); }
    // Answers every message box from now on with nAnswer, recording it.
    void AnswerBoxes(int nAnswer) { m_nBoxAnswer = nAnswer; }
    void Pump() { m_driver.RunUntilIdle(); }
    // The next file dialog types the path and presses OK, or is cancelled.
    void AnswerFileDialog(const std::string& path);
    void CancelFileDialog();
    int m_nFileDialogs = 0;

    platform::CTestDriver m_driver;
    CVelmoraApp* m_pApp = nullptr;
    CMultiDocTemplate* m_pTemplate = nullptr;  // owned by the application
    std::string m_strFolder;
    std::vector<ShownBox> m_boxes;
    int m_nBoxAnswer = IDOK;
    // What reached the hooks: "library <path>", "xml <path>", "picture
    // <kind> <path>", "outline <path>".
    std::vector<std::string> m_hookCalls;
    // The libraries the library bar holds for templates and workspaces.
    std::vector<CString> m_barLibraries;
};

}  // namespace apptest
