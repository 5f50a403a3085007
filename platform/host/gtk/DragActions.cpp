// The mapping between drop effects and desktop drag actions (see DragActions.h).
#include "platform/host/gtk/DragActions.h"

#include <gdk/gdk.h>

#include "platform/ole/DragDrop.h"

namespace platform::gtkhost {
namespace {

// The private bits by the action they travel as; EffectsOfActions adds them to an offer and
// EffectOfAction looks for them in what the source allows.
constexpr DWORD kPrivateCopy = 0x10u | 0x40u;
constexpr DWORD kPrivateMove = 0x20u | 0x80u;

}  // namespace

unsigned ActionsOfEffects(DWORD dwOKEffects)
{
    // The tests below know only the standard bits, so a private effect counts through what this
    // call turns it into.
    const DWORD effects = CrossProcessDropEffect(dwOKEffects);
    unsigned actions = 0;
    if (effects & DROPEFFECT_COPY)
        actions |= GDK_ACTION_COPY;
    if (effects & DROPEFFECT_MOVE)
        actions |= GDK_ACTION_MOVE;
    if (effects & DROPEFFECT_LINK)
        actions |= GDK_ACTION_LINK;
    return actions;
}

DWORD EffectsOfActions(unsigned actions)
{
    // An offer of copy alone gives 0x51, of move alone 0xA2, of both 0xF3.
    DWORD effects = DROPEFFECT_NONE;
    if (actions & GDK_ACTION_COPY)
        effects |= DROPEFFECT_COPY | kPrivateCopy;
    if (actions & GDK_ACTION_MOVE)
        effects |= DROPEFFECT_MOVE | kPrivateMove;
    if (actions & GDK_ACTION_LINK)
        effects |= DROPEFFECT_LINK;
    return effects;
}

unsigned ActionOfEffect(DWORD effect)
{
    const DWORD crossing = CrossProcessDropEffect(effect);
    // The order of the tests is the priority: an effect with both move and copy is told as a move.
    if (crossing & DROPEFFECT_MOVE)
        return GDK_ACTION_MOVE;
    if (crossing & DROPEFFECT_COPY)
        return GDK_ACTION_COPY;
    if (crossing & DROPEFFECT_LINK)
        return GDK_ACTION_LINK;
    return 0;
}

DWORD EffectOfAction(unsigned action, DWORD dwOKEffects)
{
    // Answers a single bit, the lowest private one when several fit: for a copy with 0x50 allowed
    // it is 0x10, with 0x40 allowed it is 0x40.
    const auto pick = [dwOKEffects](DWORD standard, DWORD privateBits) -> DWORD {
        if (dwOKEffects & standard)
            return standard;
        for (DWORD bit = 0x10; bit <= 0x80; bit <<= 1) {
            if (privateBits & dwOKEffects & bit)
                return bit;
        }
        return DROPEFFECT_NONE;
    };
    // The first action found decides alone; when pick finds nothing allowed for it, the later ones
    // are not tried.
    if (action & GDK_ACTION_MOVE)
        return pick(DROPEFFECT_MOVE, kPrivateMove);
    if (action & GDK_ACTION_COPY)
        return pick(DROPEFFECT_COPY, kPrivateCopy);
    if (action & GDK_ACTION_LINK)
        return pick(DROPEFFECT_LINK, 0);
    return DROPEFFECT_NONE;
}

}  // namespace platform::gtkhost
