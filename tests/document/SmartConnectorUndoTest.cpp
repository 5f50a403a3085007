// The connector's state switches through the document's undo: straightening
// undone and redone (the flag and each route handle back at its index), the
// packed route-handle states, and the refusal to become two-dimensional with
// its warning.
#include <memory>

#include <gtest/gtest.h>

#include "engine/shapes/SmartConnector.h"
#include "platform/host/TestDriver.h"
#include "platform/user/MessageBox.h"
#include "tests/document/ShapeUndoFixture.h"

namespace {

class SmartConnectorUndo : public ShapeUndoFixture {
protected:
    SmartConnectorUndo()
    {
        CGroup* pRoot = m_pPage1->GetRootGroup();
        auto pOwned = std::make_unique<CSmartConnector>(pRoot, CDPoint(200, 150));
        m_pConnector = pOwned.get();
        pRoot->AddChild(std::move(pOwned));
        m_pConnector->EndX.SetValue(500);
        m_pConnector->EndY.SetValue(350);
        m_pConnector->Recalculate(&m_Context, nullptr);
        // Each route handle tells which it is.
        for (size_t i = 0; i < m_pConnector->GetControls().size(); ++i)
            m_pConnector->GetControls()[i]->m_strComment.Format("%d", static_cast<int>(i));
    }

    // The comments of the controls in list order, e.g. "012".
    CString Handles() const
    {
        CString str;
        for (const auto& pControl : m_pConnector->GetControls())
            str += pControl->m_strComment;
        return str;
    }

    CSmartConnector* m_pConnector = nullptr;
};

TEST_F(SmartConnectorUndo, StraighteningIsUndoneAndRedone)
{
    ASSERT_EQ(Handles(), "012");
    const CShapeControl* pMiddle = m_pConnector->GetControls()[1].get();
    ASSERT_TRUE(Transaction([&] { m_pConnector->Straighten(); }));
    // The three handles from the last, Height's formula frozen by the
    // straight formulas, then the switch, which undo meets first.
    EXPECT_EQ(Kinds(), "30 30 30 106 45");
    EXPECT_EQ(Newest()->GetValue(), 1) << "the flag before";
    EXPECT_EQ(m_pConnector->GetAutoRoute(), 0);
    EXPECT_TRUE(m_pConnector->GetControls().empty());

    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_EQ(m_pConnector->GetAutoRoute(), 1);
    EXPECT_TRUE(m_pConnector->IsConnector());
    EXPECT_EQ(Handles(), "012");
    EXPECT_EQ(m_pConnector->GetControls()[1].get(), pMiddle) << "the record gave the handle itself back";
    EXPECT_EQ(m_pConnector->GetTransformCells()->Width.GetFormulaText(), "_FABS(BeginX-EndX)");

    ASSERT_TRUE(m_Document.OnEditRedo());
    EXPECT_EQ(m_pConnector->GetAutoRoute(), 0);
    EXPECT_TRUE(m_pConnector->GetControls().empty());
    EXPECT_EQ(m_pConnector->GetTransformCells()->Width.GetFormulaText(), "_HIP(EndX-BeginX;EndY-BeginY)");

    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_EQ(m_pConnector->GetAutoRoute(), 1);
    EXPECT_EQ(Handles(), "012");
}

TEST_F(SmartConnectorUndo, RouteHandleStatesComeBack)
{
    m_pConnector->SetRouteHandleStates(102);
    ASSERT_TRUE(Transaction([&] {
        m_Drawing.AddUndoRecord(UNDO_KIND_ROUTE_STYLE, m_pConnector, m_pConnector->GetRouteHandleStates(),
                                nullptr);
        m_pConnector->SetRouteHandleStates(0);
    }));
    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_EQ(m_pConnector->GetRouteHandleStates(), 102);
    ASSERT_TRUE(m_Document.OnEditRedo());
    EXPECT_EQ(m_pConnector->GetRouteHandleStates(), 0);
}

TEST_F(SmartConnectorUndo, ARoutedConnectorRefusesTwoDimensionsWithAWarning)
{
    int nWarnings = 0;
    platform::CTestDriver driver;
    driver.AnswerEveryMessageBox([&](const CString& text, const CString& caption, UINT type) {
        ++nWarnings;
        EXPECT_EQ(text, "The Connector could not be converted into 2-Dimensional.");
        EXPECT_EQ(caption, "Format Behaviour");
        EXPECT_EQ(type & MB_ICONMASK, MB_ICONEXCLAMATION);
        EXPECT_TRUE(History().IsLocked()) << "no transaction is committed while the box shows";
        return IDOK;
    });
    EXPECT_EQ(m_pConnector->Set2D(1), 0);
    driver.AnswerEveryMessageBox({});
    EXPECT_EQ(nWarnings, 1);
    EXPECT_FALSE(m_pConnector->Is2D());
    EXPECT_FALSE(History().IsLocked());

    // A straight connector is a line like any other.
    m_pConnector->Straighten();
    EXPECT_EQ(m_pConnector->Set2D(1), 1);
    EXPECT_TRUE(m_pConnector->Is2D());
}

}  // namespace
