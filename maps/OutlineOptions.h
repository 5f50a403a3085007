// COutlineOptions: the Export to Outline choices, kept for the run in the
// application's settings record (never in the profile).
#pragma once

#include "platform/base/WinTypes.h"

struct COutlineOptions {
    int m_bUseIndents = 1;   // text: indent by level
    BYTE m_chIndent = 9;     // text: the indent character, 9 (tab) or 32
    int m_bLinks = 1;        // write hyperlinks
    int m_bNotes = 1;        // write text notes
    int m_bNumbers = 0;      // hierarchical numbers (HTML: ordered lists)
    int m_bFormatting = 0;   // HTML and RTF: the branches' own formatting
    BYTE m_nLastFormat = 0;  // the last export: 0 text, 1 HTML, 2 RTF
};
