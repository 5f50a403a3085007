// A small strict RTF reader for the tests of the text writers: it reads RTF
// back to its text and the format each character was written in, and
// refuses what a careless writer gets wrong (unbalanced braces, a control
// word that swallowed the text after it, a raw byte outside printable
// 7-bit ASCII, text other than \par outside a group, a word it does not
// know).
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The character format in force, as the control words set it; -1 where no
// word set it.
struct CRtfCharFormat {
    int nStyle = 0;  // CharStyle bits: \b 1, \i 2, \ul 4, \strike 8
    int nFont = -1;
    int nHalfPoints = -1;
    int nColor = -1;
    int nHighlight = -1;

    bool operator==(const CRtfCharFormat&) const = default;
};

struct CRtfText {
    bool bOk = false;
    std::string strError;                 // what was refused, and at which offset
    std::string text;                     // \par read as '\n', \tab as '\t'
    std::vector<CRtfCharFormat> formats;  // one per character of text
};

CRtfText ReadRtfText(std::string_view rtf);
