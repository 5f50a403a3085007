// CMapSort: Sort Branches: every central theme of the page laid out again
// with its branches in the order of a sort, in one transaction named
// "Sort Branches".
#pragma once

#include "maps/SortBranchesDlg.h"

class CMapViewRole;

class CMapSort {
public:
    // options: the run's remembered choice, which a confirmed dialog
    // replaces.
    CMapSort(CMapViewRole& view, CSortOptions& options);

    // The command: asks for the options and sorts on OK. Answers the
    // number of themes laid out; 0 when the dialog was not confirmed.
    int SortBranches();
    // Sorts with the remembered options, without asking. A Cancel in the
    // progress window takes the whole sort back and leaves nothing to
    // redo. A theme whose tree cannot be built is skipped and reported once
    // at the end. Answers the number of themes laid out.
    int Sort();

private:
    CMapViewRole& m_view;
    CSortOptions& m_options;
};
