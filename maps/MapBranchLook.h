// The small pieces the branch operations share: role tests, the look a new
// branch takes from its parent, the central theme's "Reposition Text"
// control and the character set of new texts.
#pragma once

#include "platform/base/WinTypes.h"

class CDrawing;
class CPaint;
class CTextBlock;
class CViewContext;

// Sub-branch forms 2, 5, 6, 17; main-branch forms 3 and 7 to 16.
bool IsSubBranchRole(int nRole);
bool IsMainBranchRole(int nRole);

// The part of a branch that carries its fill: the shape itself when it is a
// path shape, else its last member that is one; null when none.
CPaint* GetFillPath(CPaint* pShape);

// A branch added to pParent takes its fill and shadow; below a sub-branch
// also its line (not the colour) and the format of its text's first runs
// and of its text block. Through pShape's own setters.
void CopyBranchLook(CPaint& shape, CPaint& parent, bool bFromSubBranch);

// Appends a "Reposition Text" control at (dX, dY), each relative to the
// shape's size, its moving place the shape's centre; no undo record.
// Answers its number from 1.
int AppendRepositionControl(CPaint& shape, double dX, double dY);
// A theme with its own text: when the text origin follows the size, a
// "Reposition Text" control (kind 31) holds it and the origin cells follow
// the control (106 each); a plain text angle turns with the shape (106).
void AddRepositionControl(CPaint& shape, CTextBlock& text, CDrawing& drawing, CViewContext& context);

// The ANSI character set of the user's default locale (0 when unknown).
BYTE LocaleCharSet();
