// The mapping between drop effects and XDND actions: private effects travel
// as a copy or a move and come back as an allowed private effect.
#include <gtest/gtest.h>

#include <gdk/gdk.h>

#include "platform/host/gtk/DragActions.h"
#include "platform/ole/DataObject.h"

using namespace platform::gtkhost;

TEST(DragActions, EffectsAndActionsMapBothWays)
{
    struct Row {
        const char* id;
        unsigned action;  // chosen by the other program
        DWORD allowed;    // ours
        DWORD effect;     // what our source gets
    };
    const Row rows[] = {
        {"copy allowed", GDK_ACTION_COPY, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_COPY},
        {"move allowed", GDK_ACTION_MOVE, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_MOVE},
        {"copy as a private copy", GDK_ACTION_COPY, 0x30, 0x10},
        {"move as the second private move", GDK_ACTION_MOVE, 0x80 | DROPEFFECT_COPY, 0x80},
        {"link not allowed", GDK_ACTION_LINK, DROPEFFECT_COPY, DROPEFFECT_NONE},
        {"no action", 0, DROPEFFECT_COPY, DROPEFFECT_NONE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(EffectOfAction(row.action, row.allowed), row.effect);
    }
    EXPECT_EQ(ActionsOfEffects(0x10 | 0x80), unsigned(GDK_ACTION_COPY | GDK_ACTION_MOVE));
    EXPECT_EQ(ActionsOfEffects(DROPEFFECT_SCROLL), 0u);
    EXPECT_EQ(EffectsOfActions(GDK_ACTION_COPY), DWORD(DROPEFFECT_COPY | 0x10 | 0x40));
    EXPECT_EQ(EffectsOfActions(GDK_ACTION_LINK | GDK_ACTION_MOVE),
              DWORD(DROPEFFECT_LINK | DROPEFFECT_MOVE | 0x20 | 0x80));
    // Move wins over copy, copy over link; private effects as what they travel as.
    EXPECT_EQ(ActionOfEffect(DROPEFFECT_COPY | DROPEFFECT_MOVE), unsigned(GDK_ACTION_MOVE));
    EXPECT_EQ(ActionOfEffect(0x40 | DROPEFFECT_LINK), unsigned(GDK_ACTION_COPY));
    EXPECT_EQ(ActionOfEffect(DROPEFFECT_SCROLL), 0u);
}
