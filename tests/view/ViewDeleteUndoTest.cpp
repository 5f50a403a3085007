// Undo and Redo of Delete through the real view: a page of glued boxes comes
// back byte for byte as the file stores it, and deleted picked points come
// back picked, under their kind, with the picks behind them renumbered.
#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "document/UndoPayloads.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/SmartConnector.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

class DeleteUndoTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(600, 400));
        Pump();
    }

    // The document as the file stores it.
    std::string Saved()
    {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            Doc()->Serialize(ar);
            ar.Close();
        }
        std::string bytes(file.GetLength(), '\0');
        file.SeekToBegin();
        if (!bytes.empty())
            file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return bytes;
    }
    void Command(UINT nId)
    {
        View()->SendMessage(WM_COMMAND, nId, 0);
        Pump();
    }
    CGroup* Root() const { return Page()->GetRootGroup(); }
    const CSelItem* Entry(const CPaint* pShape) const { return View()->FindPickEntry(pShape); }
};

std::string HexAt(const std::string& s, size_t n)
{
    std::string out;
    char sz[8];
    for (size_t i = n >= 24 ? n - 24 : 0; i < n + 24 && i < s.size(); ++i) {
        std::snprintf(sz, sizeof sz, " %02x", static_cast<unsigned char>(s[i]));
        out += sz;
    }
    return out;
}

// Where two saved documents first part, for the failure message.
std::string FirstDifference(const std::string& a, const std::string& b)
{
    size_t n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n])
        ++n;
    return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + ", first difference at "
        + std::to_string(n) + HexAt(a, n) + " /" + HexAt(b, n);
}

using Point = std::tuple<int, int, int>;

std::vector<Point> Points(const std::vector<CSelPoint>& points)
{
    std::vector<Point> list;
    for (const CSelPoint& p : points)
        list.emplace_back(p.nHandle, p.nRow, p.nPoint);
    return list;
}

// 150 boxes in rows, each glued by a connector to the next: every box
// deleted at once, then Undo gives the file's bytes back; Redo deletes
// them again, and a second Undo gives the same bytes once more.
TEST_F(DeleteUndoTest, UndoOfDeletingGluedBoxesGivesBackTheSameBytes)
{
    constexpr int kBoxes = 150;
    std::vector<CShape*> boxes;
    for (int i = 0; i < kBoxes; ++i)
        boxes.push_back(AddBox(100.0 + 160.0 * (i % 15), 100.0 + 120.0 * (i / 15), 80.0, 40.0));
    for (int i = 0; i + 1 < kBoxes; ++i)
        ASSERT_NE(AddConnector(boxes[static_cast<size_t>(i)], boxes[static_cast<size_t>(i + 1)]), nullptr);
    Pump();
    const int nMembers = Root()->GetMemberCount();
    const auto deleteEveryBox = [&] {
        View()->DeselectAll(-1);
        for (CShape* pBox : boxes)
            View()->SelectShape(pBox, FALSE);
        View()->DeleteSelection(TRUE, FALSE);
        Pump();
    };
    // A first deletion and its Undo leave every cell evaluated (building
    // the page leaves some as they were set): the page as saved then is
    // what each later Undo must give back.
    deleteEveryBox();
    Command(kIdEditUndo);
    const std::string before = Saved();
    std::vector<int> places;
    for (CShape* pBox : boxes)
        places.push_back(Root()->IndexOfMember(pBox));

    deleteEveryBox();
    ASSERT_EQ(Root()->GetMemberCount(), nMembers - kBoxes);
    Command(kIdEditUndo);
    EXPECT_EQ(Root()->GetMemberCount(), nMembers);
    for (int i = 0; i < kBoxes; ++i)
        EXPECT_EQ(Root()->IndexOfMember(boxes[static_cast<size_t>(i)]), places[static_cast<size_t>(i)]) << i;
    const std::string undone = Saved();
    EXPECT_TRUE(undone == before) << "after Undo: " << FirstDifference(undone, before);

    Command(kIdEditRedo);
    EXPECT_EQ(Root()->GetMemberCount(), nMembers - kBoxes);
    Command(kIdEditUndo);
    const std::string again = Saved();
    EXPECT_TRUE(again == before) << "after Redo and Undo: " << FirstDifference(again, before);
}

// Picked vertices or connection points deleted with Delete: Undo puts
// them back picked, under the kind they had.
TEST_F(DeleteUndoTest, UndoOfDeletedPointsPicksThemAgainUnderTheirKind)
{
    struct Case {
        const char* id;
        int nKind;
        std::vector<CSelPoint> points;
    };
    const Case kCases[] = {
        {"two vertices", pointVertex, {{0, 1, 0}, {0, 3, 0}}},
        {"two connection points", pointConnection, {{-1, -1, 1}, {-1, -1, 2}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        CShape* pBox = AddBox(300.0, 200.0, 120.0, 60.0);
        View()->DeselectAll(-1);
        View()->SelectShape(pBox, FALSE);
        for (const CSelPoint& p : c.points)
            View()->PickPoint(p.nHandle, p.nRow, p.nPoint, pBox, c.nKind);
        const std::string before = Saved();
        View()->DeleteSelection(TRUE, FALSE);
        Pump();
        ASSERT_NE(Saved(), before) << "nothing was deleted";
        Command(kIdEditUndo);
        const CSelItem* pEntry = Entry(pBox);
        ASSERT_NE(pEntry, nullptr);
        EXPECT_EQ(pEntry->m_nPointKind, c.nKind);
        std::vector<Point> picked = Points(pEntry->m_points);
        std::vector<Point> expected = Points(c.points);
        std::sort(picked.begin(), picked.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(picked, expected);
        EXPECT_TRUE(View()->m_bPointSelection);
    }
}

// A point put back in front of picked ones: the picks behind it move up
// to keep naming their points (in its section for vertices), those before
// it stay, and the point joins them; a handle given back by Undo is a
// picked vertex.
TEST_F(DeleteUndoTest, APointPutBackRenumbersThePicksBehindIt)
{
    struct Case {
        const char* id;
        int nKind;
        std::vector<CSelPoint> picked;
        CHandleTriple inserted;
        std::vector<CSelPoint> expected;
    };
    const Case kCases[] = {
        {"vertex",
         pointVertex,
         {{0, 1, 0}, {0, 2, 2}, {0, 4, 0}, {1, 3, 0}},
         {0, 2, 0},
         {{0, 1, 0}, {0, 3, 2}, {0, 5, 0}, {1, 3, 0}, {0, 2, 0}}},
        {"connection point",
         pointConnection,
         {{-1, -1, 0}, {-1, -1, 2}, {-1, -1, 3}},
         {-1, -1, 2},
         {{-1, -1, 0}, {-1, -1, 3}, {-1, -1, 4}, {-1, -1, 2}}},
    };
    CShape* pBox = AddBox(300.0, 200.0, 120.0, 60.0);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        View()->DeselectAll(-1);
        View()->SelectShape(pBox, FALSE);
        for (const CSelPoint& p : c.picked)
            View()->PickPoint(p.nHandle, p.nRow, p.nPoint, pBox, c.nKind);
        View()->InsertPickedPoint(c.inserted, pBox, c.nKind, TRUE);
        const CSelItem* pEntry = Entry(pBox);
        ASSERT_NE(pEntry, nullptr);
        EXPECT_EQ(pEntry->m_nPointKind, c.nKind);
        EXPECT_EQ(Points(pEntry->m_points), Points(c.expected));
    }

    View()->DeselectAll(-1);
    View()->SelectShape(pBox, FALSE);
    View()->AddSelectedHandle(pBox, CHandleTriple{0, 2, 0});
    const CSelItem* pEntry = Entry(pBox);
    ASSERT_NE(pEntry, nullptr);
    EXPECT_EQ(pEntry->m_nPointKind, pointVertex);
    EXPECT_EQ(Points(pEntry->m_points), std::vector<Point>{Point(0, 2, 0)});
    EXPECT_TRUE(View()->m_bPointSelection);
}

}  // namespace
}  // namespace viewtest
