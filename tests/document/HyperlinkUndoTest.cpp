// A shape's hyperlink changed through the undo engine on the real drawing:
// an edited, a removed and a first hyperlink done, undone and redone, the
// same record objects going back and forth; outside a transaction the
// replaced record is simply deleted.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/shapes/ShapeUndoData.h"
#include "tests/document/ShapeUndoFixture.h"

namespace {

class HyperlinkUndo : public ShapeUndoFixture {
protected:
    HyperlinkUndo() { m_pShape = AddLeaf(); }

    static std::unique_ptr<CHyperlink> Link(int nType, const char* pszAddress)
    {
        auto pLink = std::make_unique<CHyperlink>();
        pLink->m_nLinkType = nType;
        pLink->m_strAddress = pszAddress;
        return pLink;
    }
    // "none", or the type and address the shape's link holds.
    std::string Held() const
    {
        const CHyperlink* pLink = m_pShape->GetHyperlink();
        if (pLink == nullptr)
            return "none";
        return std::to_string(pLink->m_nLinkType) + " " + std::string(pLink->m_strAddress);
    }

    CShape* m_pShape = nullptr;
};

TEST_F(HyperlinkUndo, EachChangeDoneUndoneRedone)
{
    struct Case {
        const char* id;
        int nKind;
        const char* pszBefore;  // null: no link before
        int nType;              // of the new link; 0: the link is removed
        const char* pszAfter;
    };
    const Case cases[] = {
        {"122-edited", UNDO_KIND_HYPERLINK_EDITED, "doc.tvd", LINK_INTERNET, "http://example.org"},
        {"122-first-link", UNDO_KIND_HYPERLINK_EDITED, nullptr, LINK_PAGE, ""},
        {"121-removed", UNDO_KIND_HYPERLINK_REMOVED, "run.exe", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_pShape->ReplaceHyperlink(c.pszBefore != nullptr ? Link(LINK_DOCUMENT, c.pszBefore) : nullptr);
        const std::string strBefore = Held();
        const CHyperlink* pBefore = m_pShape->GetHyperlink();
        std::unique_ptr<CHyperlink> pNew = c.nType != 0 ? Link(c.nType, c.pszAfter) : nullptr;
        const CHyperlink* pAfter = pNew.get();
        ASSERT_TRUE(Transaction([&] { m_pShape->SetHyperlinkUndoable(std::move(pNew), c.nKind); }));
        EXPECT_EQ(Kinds(), std::to_string(c.nKind));
        const std::string strAfter = Held();
        EXPECT_EQ(m_pShape->GetHyperlink(), pAfter);
        ASSERT_TRUE(m_Document.OnEditUndo());
        EXPECT_EQ(Held(), strBefore);
        EXPECT_EQ(m_pShape->GetHyperlink(), pBefore) << "the same record comes back";
        ASSERT_TRUE(m_Document.OnEditRedo());
        EXPECT_EQ(Held(), strAfter);
        EXPECT_EQ(m_pShape->GetHyperlink(), pAfter);
        ASSERT_TRUE(m_Document.OnEditUndo());
        EXPECT_EQ(m_pShape->GetHyperlink(), pBefore);
    }
}

TEST_F(HyperlinkUndo, WithoutATransactionNothingIsRecorded)
{
    m_pShape->SetHyperlinkUndoable(Link(LINK_INTERNET, "http://a"), UNDO_KIND_HYPERLINK_EDITED);
    m_pShape->SetHyperlinkUndoable(Link(LINK_FILE, "b.txt"), UNDO_KIND_HYPERLINK_EDITED);
    EXPECT_EQ(Held(), "2 b.txt");
    EXPECT_EQ(History().GetCurrent(), nullptr);
}

}  // namespace
