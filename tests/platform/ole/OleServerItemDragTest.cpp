// A server item's drag: its clipboard data reaches the target under the
// allowed effects (no link added), and the data source is let go after.
#include <gtest/gtest.h>

#include "platform/mfc/DC.h"
#include "platform/ole/OleServerItem.h"
#include "tests/platform/ole/DragFixture.h"

using namespace ddtest;

namespace {

// Drags a server item from the source window to the target and checks the effect DoDragDrop
// returns. The drag starts inside the handler for the button press, since DoDragDrop does not
// return until the drag is over; the steps given to RunDrag move to the target and release the
// button there.
class DragItem : public COleServerItem {
public:
    DragItem()
        : COleServerItem(FALSE)
    {
        SetFullUserTypeName("Test Drawing");
    }
    BOOL OnDraw(CDC* pDC, CSize& rSize) override
    {
        pDC->Rectangle(0, 0, 10, 10);
        rSize = CSize(1000, 1000);
        return TRUE;
    }
};

class ServerItemDrag : public DragTest {};

TEST_F(ServerItemDrag, TheItemsDataIsDroppedUnderTheAllowedEffects)
{
    // An answer outside the allowed effects comes back as none. In the last row 0x20 is neither
    // copy, move nor link, but it lies within 0x33 and so is returned as it is.
    struct Row {
        const char* id;
        DWORD allowed;
        DWORD answer;
        DROPEFFECT expected;
    } rows[] = {
        {"copy allowed and answered", DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_COPY, DROPEFFECT_COPY},
        {"link answered, never allowed", DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_LINK, DROPEFFECT_NONE},
        {"private move", 0x33, 0x20, 0x20},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        DragItem item;
        m_target.calls.clear();
        m_target.answer = [&](DWORD) { return row.answer; };
        // No row expects this value, so a drag that never ran cannot pass.
        DROPEFFECT effect = 0xDEADu;
        wmtest::SetHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (hwnd == m_hwndSource && message == WM_LBUTTONDOWN) {
                RECT rcItem{10, 10, 106, 58};
                effect = item.DoDragDrop(&rcItem, CPoint(5, 5), FALSE, row.allowed);
                return 0;
            }
            return std::nullopt;
        });
        RunDrag([&] {
            MoveTo(m_hwndTarget, {100, 100});
            m_driver.ButtonUp(m_hwndTarget, {100, 100});
        });
        EXPECT_EQ(effect, row.expected);
        ASSERT_FALSE(m_target.calls.empty());
        EXPECT_EQ(m_target.calls.front().effectIn, row.allowed);
        // The handler refers to item and effect, which end with this round, so it is removed
        // first.
        wmtest::SetHandler(nullptr);
    }
}

}  // namespace
