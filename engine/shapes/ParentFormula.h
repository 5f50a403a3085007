// Parent-relative formulas of one factor ("Parent.Width*<k>",
// "Parent.Height*<k>"), which preparing a page writes for nearly every
// member of a group: bound straight to the parent's cell, the text made
// only when something asks the cell for it.
#pragma once

class CCell;
class CPaint;

// Makes the cell of the shape the generated formula of the parent's Width
// (nAxis 0) or Height (1) times the factor, compiled and registered exactly
// as its text would be, and answers true. False, with nothing changed, where
// the text would compile otherwise (a negative factor, which the compiler
// reads as a negation, or a factor too long for the short form) or not at
// all (no parent, or the page's root group): the caller writes the text.
bool WriteParentFactorFormula(CPaint& shape, CCell& cell, int nAxis, double dFactor);
