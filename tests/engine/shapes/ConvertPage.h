// A page for the picture conversion tests: a drawing with a small palette, a
// font list that grows, an active layer and a scale the test sets; a real
// view context on the page; and the empty group the conversion fills, as
// the convert commands make it. A converter whose primitives the test
// appends with the adders, and a progress sink that counts and cancels.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/ProgressSink.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/PictureConverter.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/TextMetrics.h"
#include "platform/base/Exceptions.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace converttest {

// Palette entries 0-7; the rest of the palette is black.
constexpr COLORREF kPalette[8] = {RGB(0, 0, 0),   RGB(255, 255, 255), RGB(255, 0, 0),   RGB(0, 255, 0),
                                  RGB(0, 0, 255), RGB(255, 255, 0),   RGB(0, 255, 255), RGB(128, 128, 128)};
constexpr int kActiveLayer = 3;

class CConvertDrawing : public CTestDrawing {
public:
    COLORREF GetPaletteColor(int n) const override { return n >= 0 && n < 8 ? kPalette[n] : RGB(0, 0, 0); }
    int FindFont(const CString& strName, BYTE nCharSet) const override
    {
        for (size_t i = 0; i < m_Fonts.size(); i++)
            if (m_Fonts[i].GetCharSet() == nCharSet && m_Fonts[i].GetName() == strName)
                return static_cast<int>(i);
        return -1;
    }
    int AppendFont(const CFontFace& face) override
    {
        m_Fonts.push_back(face);
        return static_cast<int>(m_Fonts.size()) - 1;
    }
    int GetActiveLayer() const override { return kActiveLayer; }
};

class CConvertPage {
public:
    explicit CConvertPage(double dScale = 1.0)
    {
        m_Drawing.m_Scale.SetValue(dScale);
        m_Context.SetDocument(&m_Drawing);
        m_Context.SetPage(&m_Page);
        m_Context.SetResolutionX(1.0);
        m_Context.SetResolutionY(1.0);
        m_Context.UpdateScale();
        CGroup* pRoot = m_Page.GetRootGroup();
        pRoot->SetViewContext(&m_Context);
        auto pGroup = std::make_unique<CGroup>();
        m_pGroup = pGroup.get();
        m_pGroup->SetParent(pRoot);
        m_pGroup->SetViewContext(&m_Context);
        m_pGroup->SetParentTransform(pRoot->GetLocalToPageTransform());
        m_pGroup->SetLayer(5);
        m_pGroup->AllocateID();
        pRoot->AddChild(std::move(pGroup));
        SetTextMetricsSource(&m_Metrics);
    }
    ~CConvertPage()
    {
        SetTextMetricsSource(nullptr);
        // The shapes go before the context they point to.
        m_Page.m_pRoot.reset();
    }

    CConvertDrawing m_Drawing;
    CTestPage m_Page;
    CViewContext m_Context;
    CGroup* m_pGroup = nullptr;  // owned by the page's root
    CFixedTextMetrics m_Metrics{96, 0.5};
};

// The adders are public: a test fills the converter as a reader would.
class CTestConverter : public CPictureConverter {
public:
    explicit CTestConverter(double dScale = 1.0)
        : CPictureConverter(dScale)
    {
    }
    void SetOffset(const CDPoint& offset) { m_Offset = offset; }
};

// Member n of the group as a shape; null when it is missing or no CShape.
inline CShape* ShapeAt(CGroup* pGroup, int n)
{
    return dynamic_cast<CShape*>(pGroup->GetMember(n));
}

// A closed 50 x 50 square with its left edge at x: begin, four lines, end.
inline void AddSquare(CPictureConverter& conv, double x)
{
    conv.AddBeginFigure(CBeginFigurePrimitive());
    const CDPoint p[5] = {CDPoint(x, 0), CDPoint(x + 50, 0), CDPoint(x + 50, 50), CDPoint(x, 50),
                          CDPoint(x, 0)};
    for (int i = 1; i < 5; i++) {
        CLinePrimitive line;
        line.m_From = p[i - 1];
        line.m_To = p[i];
        conv.AddLine(line);
    }
    conv.AddEndFigure(CEndFigurePrimitive());
}

// Counts the steps and throws CCancelException on step m_nCancelAt (from 1;
// 0 never), as the progress dialog does after a Cancel click.
class CCancellingSink : public CProgressSink {
public:
    void StepIt() override
    {
        ++m_nSteps;
        if (m_nSteps == m_nCancelAt)
            throw CCancelException();
    }
    void SetRange(int nLower, int nUpper) override
    {
        m_nLower = nLower;
        m_nUpper = nUpper;
    }
    void SetText(const CString& strText) override
    {
        m_strText = strText;
        m_bTextSet = true;
    }

    int m_nSteps = 0;
    int m_nCancelAt = 0;
    int m_nLower = -1;
    int m_nUpper = -1;
    CString m_strText = "not set";
    bool m_bTextSet = false;
};

}  // namespace converttest
