// A drawing with two pages for the tests of undo and of the formula
// functions that read the document: the real CDrawing and CPage, a view
// context double that is the process's current context for the test's
// length, two group shapes on page 1 (groups are the simplest concrete
// shapes of the shape library), and the test document over the drawing.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "document/Drawing.h"
#include "document/Page.h"
#include "engine/shapes/Group.h"
#include "tests/document/TestDocument.h"
#include "tests/support/render/StandInContext.h"

using CDocumentContext = CStandInContext;

class DocumentFixture : public ::testing::Test {
protected:
    DocumentFixture();
    ~DocumentFixture() override;

    // A group shape on page 1 with the size, a view context and an id.
    CGroup* AddShape(double dWidth, double dHeight);
    // Compiles the text for a scratch cell of the shape and evaluates it.
    CFormulaValue Evaluate(const char* pszText, CPaint* pShape, bool& bOk);

    // The context outlives the drawing: shapes reach it as they go (a
    // deleted target tells the lines glued to it through their context).
    CDocumentContext m_Context;
    CDrawing m_Drawing;
    // The document over the drawing; no views unless a test adds them.
    CTestDocument m_Document{&m_Drawing};
    CPage* m_pPage1 = nullptr;
    CPage* m_pPage2 = nullptr;
    CGroup* m_pA = nullptr;  // 10 x 5
    CGroup* m_pB = nullptr;  // 40 x 20
};
