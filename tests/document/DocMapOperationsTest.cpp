// The document operations the map generators and the view's editing call
// without a window: the first central theme in page order, and the replay
// of the open undo transaction with recording off and the switch restored.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/VelmoraDoc.h"
#include "engine/render/UndoKinds.h"
#include "tests/document/DocPages.h"
#include "tests/document/TestDocument.h"

namespace {

TEST(DocFindFirstMapObject, FirstCentralThemeInPageOrderDirectlyOnARoot)
{
    CVelmoraDoc doc;
    EXPECT_EQ(doc.FindFirstMapObject(), nullptr) << "no pages";

    CPage* pPage1 = doctest::AddPage(doc);
    CPage* pPage2 = doctest::AddPage(doc);
    CPage* pPage3 = doctest::AddPage(doc);
    doctest::AddShape(pPage1, 0);
    CGroup* pOuter = doctest::AddShape(pPage1, 2);
    // A central theme inside a group is not looked at.
    auto pInner = std::make_unique<CGroup>();
    pInner->SetRole(1);
    pInner->SetParent(pOuter);
    pOuter->AddChild(std::move(pInner));
    EXPECT_EQ(doc.FindFirstMapObject(), nullptr);

    doctest::AddShape(pPage2, 3);
    CGroup* pTheme2 = doctest::AddShape(pPage2, 1);
    doctest::AddShape(pPage2, 1);
    doctest::AddShape(pPage3, 1);
    EXPECT_EQ(doc.FindFirstMapObject(), pTheme2) << "the second page's, the first of its root";

    CGroup* pTheme1 = doctest::AddShape(pPage1, 1);
    EXPECT_EQ(doc.FindFirstMapObject(), pTheme1);
}

// A shape that logs the line weights applied to it and whether the
// document's history recorded while it did.
class CReplayShape : public CRecordingShape {
public:
    explicit CReplayShape(CUndoHistory* pHistory)
        : m_pHistory(pHistory)
    {
    }
    int SetLineWeightUndoable(int nValue) override
    {
        m_Seen.push_back(std::to_string(nValue)
                         + (m_pHistory->IsTransactionOpen() ? " recording" : " quiet"));
        return 1;
    }
    CUndoHistory* m_pHistory;
    std::vector<std::string> m_Seen;
};

TEST(DocReplayOpenTransaction, AppliesTheOpenRecordsQuietlyAndRestoresTheSwitch)
{
    const struct {
        const char* id;
        bool bOpen;
        BOOL bRecordingBefore;
        std::vector<std::string> seen;
    } cases[] = {
        // Stored newest first: the replay applies 3, 2, 1.
        {"recording", true, TRUE, {"3 quiet", "2 quiet", "1 quiet"}},
        {"switch-off-stays-off", true, FALSE, {"3 quiet", "2 quiet", "1 quiet"}},
        {"no-open-transaction", false, FALSE, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        CVelmoraDoc doc;
        CPage* pPage = doctest::AddPage(doc);
        CUndoHistory* pHistory = doc.GetUndoHistory();
        auto pShape = std::make_unique<CReplayShape>(pHistory);
        CReplayShape* pRaw = pShape.get();
        pRaw->SetParent(pPage->GetRootGroup());
        pPage->GetRootGroup()->AddChild(std::move(pShape));
        if (c.bOpen) {
            doc.BeginUndoTransaction();
            for (int nWeight : {1, 2, 3})
                doc.AddUndoRecord(std::make_unique<CUndoRecord>(UNDO_KIND_LINE_WEIGHT, pRaw, nWeight));
        }
        pHistory->SetRecording(c.bRecordingBefore);

        doc.ReplayOpenTransaction();

        EXPECT_EQ(pRaw->m_Seen, c.seen);
        EXPECT_EQ(pHistory->IsTransactionOpen(), c.bRecordingBefore);
        if (c.bOpen) {
            ASSERT_NE(pHistory->GetOpenTransaction(), nullptr);
            EXPECT_EQ(pHistory->GetOpenTransaction()->GetCount(), 3) << "the replay records nothing";
        }
        EXPECT_EQ(pHistory->GetCount(), 0) << "nothing was committed";
    }
}

}  // namespace
