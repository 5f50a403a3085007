// Drop effects and the actions of desktop drags (GdkDragAction bits): what
// we offer another program, what we let our targets answer for its drag, and
// how an answer travels back. Our private effects never leave the process:
// 0x10 and 0x40 travel as a copy, 0x20 and 0x80 as a move.
#pragma once

#include "platform/base/WinTypes.h"

namespace platform::gtkhost {

// The actions offered for a drag of ours with these allowed effects.
unsigned ActionsOfEffects(DWORD dwOKEffects);
// The effects our targets may answer for another program's drag offering
// these actions: a private effect where its copy or move is offered.
DWORD EffectsOfActions(unsigned actions);
// The one action another program is told for our target's effect: move
// wins over copy, copy over link (as the drag cursor shows them); 0 for none.
unsigned ActionOfEffect(DWORD effect);
// The effect our drag's source gets for the action another program chose:
// the standard effect when allowed, else an allowed private one that
// travels as that action; DROPEFFECT_NONE when none is allowed.
DWORD EffectOfAction(unsigned action, DWORD dwOKEffects);

}  // namespace platform::gtkhost
