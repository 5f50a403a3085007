// The fixture of the picture and metafile export tests: a document through
// the template with its map view, and boxes that fill their page box in one
// colour through whatever view context they are given, so that a picture's
// pixels can be checked against the boxes' places.
#pragma once

#include <string>
#include <vector>

#include "engine/render/ViewContext.h"
#include "tests/document/DocFixture.h"
#include "tests/support/shapes/ShapeFixture.h"

class CBitmap;

namespace doctest {

// The plain colours the boxes are painted in.
inline constexpr COLORREF kWhite = RGB(255, 255, 255);
inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr COLORREF kRed = RGB(255, 0, 0);
inline constexpr COLORREF kGreen = RGB(0, 255, 0);
inline constexpr COLORREF kBlue = RGB(0, 0, 255);

// A box of one colour; nType 4 makes it a guide.
class CColourBox : public CTestShape {
public:
    explicit CColourBox(COLORREF color, int nType = 2)
        : CTestShape(nType)
        , m_Color(color)
    {
    }
    int Draw() override;

    COLORREF m_Color;
    int m_nDraws = 0;
    CViewContext* m_pDrawnWith = nullptr;
};

// Pixels of a picture, top row first, as 0x00BBGGRR colours.
struct CPixels {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> colors;
    COLORREF At(int x, int y) const { return colors[size_t(y) * size_t(width) + size_t(x)]; }
};
CPixels ReadPixels(CBitmap* pBitmap);

class ExportPictureFixture : public DocFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    CGroup* Root() const;
    // A box of w × h page units at (left, top) in pParent (null: the root),
    // a group's members in the group's own coordinates.
    CColourBox* AddBox(double left, double top, double w, double h, COLORREF color, CGroup* pParent = nullptr,
                       int nType = 2);
    CGroup* AddGroup(double left, double top, double w, double h);
    // The options of a rendering of page 0.
    CImageExportInfo Info(int nObjects, int nOriginalSize = 1) const;
    // Answers every message box, recording its text.
    void RecordMessages();
    // A folder of its own for the files of one test, removed afterwards.
    std::string TempFolder();

    CVelmoraDoc* m_pDoc = nullptr;
    CMapTestView* m_pView = nullptr;
    std::vector<std::string> m_Messages;
    std::string m_strFolder;
};

}  // namespace doctest
