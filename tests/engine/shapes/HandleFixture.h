// The set-up of the handle tests: a real view context at one device pixel
// per page unit drawing into a white pixel canvas without antialiasing, with
// the handle bitmap selected into its glyph device as the view does before
// it draws a selection, and a leaf shape whose glue and layer state the
// tests set. ExpectGlyph compares a 16 x 16 area of the canvas with a glyph
// cell copied from the bitmap onto white.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "tests/support/PixelCanvas.h"
#include "tests/support/shapes/ShapeFixture.h"

// A bitmap of the resources selected into a memory DC (no bitmap, no
// pixels and no DC when it cannot be loaded).
class CResourceBitmapDC {
public:
    explicit CResourceBitmapDC(int nId);
    ~CResourceBitmapDC();
    CResourceBitmapDC(const CResourceBitmapDC&) = delete;
    CResourceBitmapDC& operator=(const CResourceBitmapDC&) = delete;

    // Pixel (x, y) of the bitmap.
    COLORREF Pixel(int x, int y) const { return m_Pixels[size_t(y) * size_t(m_nWidth) + size_t(x)]; }

    CDC m_dc;
    HBITMAP m_hbm = nullptr;
    std::vector<COLORREF> m_Pixels;
    int m_nWidth = 0;

private:
    HGDIOBJ m_hOld = nullptr;
};

// The handle bitmap.
class CHandleBitmapDC : public CResourceBitmapDC {
public:
    CHandleBitmapDC();
};

// A leaf shape whose ends' glue and layer state the tests set directly.
class CHandleShape : public CTestShape {
public:
    void GlueEndTo(CPaint* pTarget, int nType)
    {
        m_ConnectEnd = pTarget;
        m_ConnectTypeEnd = nType;
    }
    void SetInteraction(int nState) { m_InteractionState = nState; }
    void SetGlued(int nHandle, int bGlued) { m_Handles.SetGlued(size_t(nHandle), bGlued); }
    void SetParentFlips(int nFlipX, int nFlipY) { m_ParentTransform = CTransform(0, 0, 0, nFlipX, nFlipY); }
    int CheckLayer(int nKind) const override
    {
        if (nKind == 1)
            return m_bHidden;
        if (nKind == 2)
            return m_bLayerLocked;
        return m_bHidden || m_bLayerLocked;
    }

    int m_bHidden = 0;
    int m_bLayerLocked = 0;
};

class HandleFixture : public ::testing::Test {
protected:
    HandleFixture();
    ~HandleFixture() override;

    // A 2-D box of 100 x 60 whose local origin lies at page (50, 70): the
    // handles at (50, 70), (50, 100), (50, 130), (100, 130), (150, 130),
    // (150, 100), (150, 70), (100, 70); the local pin (50, 30) at (100, 100).
    CHandleShape* AddBox();
    // A line from (50, 100) to (150, 100) of the given thickness, its local
    // pin in the middle: the thickness handles at (100, 100 - h / 2) and
    // (100, 100 + h / 2).
    CHandleShape* AddLine(double dHeight, CDPoint begin = CDPoint(50, 100), CDPoint end = CDPoint(150, 100));

    // The canvas at (x - 8, y - 8) .. (x + 7, y + 7) against the glyph cell
    // (nRow, nColumn) copied onto white; a row below 0 expects white only.
    // Failures name the glyph.
    void ExpectGlyph(int x, int y, int nRow, int nColumn);
    // No pixel of the canvas changed.
    void ExpectBlank();

    pixeltest::PixelCanvas m_Canvas{200, 200};
    CHandleBitmapDC m_Glyphs;
    CViewContext m_Context;  // outlives the page's shapes
    CShapePage m_Page;
};
