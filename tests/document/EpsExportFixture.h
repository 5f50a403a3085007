// The EPS export's tests: a new document in its map view (DocFixture.h), the
// PostScript writer back at its start state around each test, a temporary
// folder for the files, path shapes with outlines, fills and text placed on
// the view's page, and a writer that records what the export hands it before
// passing it on.
#pragma once

#include <string>
#include <vector>

#include "document/EpsExportInfo.h"
#include "document/EpsWriter.h"
#include "engine/cells/DRect.h"
#include "engine/shapes/Shape.h"
#include "tests/document/DocFixture.h"

namespace doctest {

// Logs each call as a line ("font 16777216", "color 255 0 0", "open", ...)
// and forwards it to the PostScript writer.
class CRecordingEpsWriter : public CEpsWriter {
public:
    void AddFont(DWORD nKey, const PsFont& font) override;
    void AddGlyph(DWORD nKey, const PsGlyph& glyph) override;
    void AddColor(int nRed, int nGreen, int nBlue) override;
    void SetEpsMode(bool bEps) override;
    void SetOptions(BYTE nPatterns1, BYTE nPatterns2, BYTE nEmbedFonts) override;
    void SetPageInfo(double dScale) override;
    void SetPageSize(double dLeft, double dTop, double dWidth, double dHeight) override;
    int Open() override;
    int BeginPage() override;
    void WriteShape(CPaint* pShape, double dShadowX, double dShadowY, CDrawingBase* pDrawing,
                    int nPage) override;
    int EndPage() override;
    int Close() override;

    // The lines whose first word is the kind.
    std::vector<std::string> Lines(const std::string& kind) const;

    std::vector<std::string> m_Log;
    std::vector<std::pair<DWORD, PsFont>> m_Fonts;
    std::vector<std::pair<DWORD, PsGlyph>> m_Glyphs;
    std::vector<CPaint*> m_Shapes;
    CDRect m_PageBox;  // left, top, width, height as handed over
};

class EpsExportTest : public DocFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A closed path shape: the box (left, top)..(left + w, top + h) in page
    // units, a solid hairline and a solid fill in palette colours, on the
    // view's page or in the group.
    CShape* AddBox(double left, double top, double w, double h, CGroup* pGroup = nullptr);
    // An open path shape through the points (page units).
    CShape* AddLine(std::initializer_list<CDPoint> points);
    // The shape's text as one run of the font index and style.
    void SetText(CShape& shape, const char* pszText, int nFont, int nStyle, int nSize = 24);
    // A font of the drawing's font list; its index.
    int AddFont(const char* pszFace);
    // Lays the page's shapes out again through the view and fixes their
    // bounds, after shapes were added.
    void Relayout();

    // Runs the export to the file in the test folder with the options.
    BOOL Export(const std::string& name, const CEpsExportInfo& options);
    // The options of the export command: EPS, the view's page, objects.
    CEpsExportInfo Options(int nObjects) const;
    std::string PathOf(const std::string& name) const { return m_strDir + "/" + name; }
    static bool Exists(const std::string& path);
    static std::string ReadFile(const std::string& path);

    CVelmoraDoc* m_pDoc = nullptr;
    CMapTestView* m_pView = nullptr;
    CGroup* m_pRoot = nullptr;
    CRecordingEpsWriter m_Writer;
    std::string m_strDir;
    // The texts of the message boxes shown.
    std::vector<std::string> m_Messages;
};

}  // namespace doctest
