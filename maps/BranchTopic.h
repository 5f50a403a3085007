// The topic box of the boxed branch forms (arrow, cloudy, rectangular,
// round, star): it holds the branch's text, so it grows and shrinks with it.
#pragma once

class CPaint;
class CViewContext;

// The path shape of a boxed branch that holds its text and fill (member 1);
// null for the line forms and for anything else.
CPaint* GetTopicBox(CPaint& branch);

// Gives the topic box of a boxed branch the formulas that size it to its
// text: the text block is as wide and high as its text on one line, as the
// central theme's is, and the box is wide enough around it for its outline
// to hold it: a main branch's box with its outer side on the branch's end
// (where the sub-branches start), a sub-branch's centred on it. Each cell that changes is
// recorded for undo first; a box that already follows its text is measured
// again (its font may have changed), one with no text yet is left as it is.
// Nothing happens for other shapes.
void FitTopicToText(CPaint& branch, CViewContext& context);
