// CTreeCtrl over the real tree view: the relations, texts of any length,
// data and state through the members, and the label edit handed out as a
// CEdit that lets go of the edit when it ends.
#include "platform/mfc/TreeCtrl.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/platform/mfc/WndFixture.h"

using namespace mfctest;

namespace {

// Checks the tree wrapper against a live tree view. SetUp makes a visible parent with an empty
// tree inside it for each test, with label editing switched on by style. One test builds a small
// tree and reads it back through the members; the other starts and ends a label edit and follows
// the edit window's handle through both.
class TreeCtrl : public WndTest {
protected:
    void SetUp() override
    {
        WndTest::SetUp();
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 400,
                                      300, nullptr, nullptr));
        ASSERT_TRUE(m_tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_EDITLABELS,
                                  CRect(0, 0, 300, 200), &m_parent, 1236));
    }

    CWnd m_parent;
    CTreeCtrl m_tree;
};

TEST_F(TreeCtrl, MembersReachTheItems)
{
    const HTREEITEM hRoot = m_tree.InsertItem("Main Idea");
    const HTREEITEM hB = m_tree.InsertItem("B", hRoot);
    // Inserted after B but placed before it. With C put behind hB, the order becomes A, B, C.
    const HTREEITEM hA = m_tree.InsertItem("A", hRoot, TVI_FIRST);
    const HTREEITEM hC = m_tree.InsertItem("C", hRoot, hB);
    EXPECT_EQ(m_tree.GetRootItem(), hRoot);
    EXPECT_EQ(m_tree.GetChildItem(hRoot), hA);
    EXPECT_EQ(m_tree.GetNextSiblingItem(hA), hB);
    EXPECT_EQ(m_tree.GetNextSiblingItem(hB), hC);
    EXPECT_EQ(m_tree.GetPrevSiblingItem(hC), hB);
    EXPECT_EQ(m_tree.GetParentItem(hC), hRoot);
    EXPECT_TRUE(m_tree.ItemHasChildren(hRoot));
    EXPECT_EQ(m_tree.GetCount(), 4u);

    const std::string longText(1000, 'x');
    EXPECT_TRUE(m_tree.SetItemText(hB, longText.c_str()));
    EXPECT_EQ(std::string(m_tree.GetItemText(hB)), longText) << "no fixed limit";
    EXPECT_TRUE(m_tree.SetItemData(hC, 77));
    EXPECT_EQ(m_tree.GetItemData(hC), 77u);

    // The children must be on view before C can have a rectangle to hit.
    EXPECT_TRUE(m_tree.Expand(hRoot, TVE_EXPAND));
    EXPECT_EQ(m_tree.GetItemState(hRoot, TVIS_EXPANDED), TVIS_EXPANDED);
    EXPECT_TRUE(m_tree.SelectItem(hC));
    EXPECT_EQ(m_tree.GetSelectedItem(), hC);
    CRect rc;
    // TRUE asks for the text's rectangle alone, so its centre lies on the label and not on the
    // lines or the button.
    EXPECT_TRUE(m_tree.GetItemRect(hC, &rc, TRUE));
    UINT flags = 0;
    EXPECT_EQ(m_tree.HitTest(rc.CenterPoint(), &flags), hC);
    EXPECT_TRUE(flags & TVHT_ONITEMLABEL);

    // Deleting the root takes its three children along, so the count goes from 4 to 0.
    EXPECT_TRUE(m_tree.DeleteItem(hRoot));
    EXPECT_EQ(m_tree.GetCount(), 0u);
}

TEST_F(TreeCtrl, TheLabelEditIsACEditWhileItLives)
{
    const HTREEITEM hRoot = m_tree.InsertItem("Main Idea");
    CEdit* pEdit = m_tree.EditLabel(hRoot);
    ASSERT_NE(pEdit, nullptr);
    EXPECT_EQ(pEdit, m_tree.GetEditControl());
    EXPECT_TRUE(::IsWindow(pEdit->m_hWnd));
    CString text;
    pEdit->GetWindowText(text);
    EXPECT_EQ(std::string(text), "Main Idea");
    // The handle is kept apart, because the CEdit lets go of it when the edit ends.
    const HWND hwndEdit = pEdit->m_hWnd;
    // FALSE ends the edit without cancelling it.
    EXPECT_TRUE(m_tree.EndEditLabelNow(FALSE));
    EXPECT_FALSE(::IsWindow(hwndEdit));
    EXPECT_EQ(m_tree.GetEditControl(), nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwndEdit), nullptr) << "nothing holds the dead handle";
    // Again, on the same object.
    CEdit* pAgain = m_tree.EditLabel(hRoot);
    ASSERT_NE(pAgain, nullptr);
    EXPECT_NE(pAgain->m_hWnd, nullptr);
    // The tree is destroyed while the second edit is still open.
    m_tree.DestroyWindow();
}

}  // namespace
