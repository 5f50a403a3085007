// Text helpers used all over the program: conversions for the HTML and RTF
// writers, ampersands of menu texts, blanks at a position, the text between
// braces, finding a web address in a text, the help topic of a dialog, the
// line splitting of pasted lists and the line-end rewrites of the clipboard.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/String.h"

class CStringArray;

// A copy of the text with every newline replaced by "<BR>".
CString TextToHtml(const CString& text);

// The HTML font size (1..7) of a point size: below 7 gives 1, below 9 gives 2,
// up to 10 gives 3, below 13 gives 4, up to 16 gives 5, below 30 gives 6,
// otherwise 7.
int PointSizeToHtmlFontSize(int pointSize);

// The RTF form of one character, always 7-bit so that no reader has to guess
// a code page: newline "\par " and tab "\tab " (each with its delimiting
// blank), "\\", "\{", "\}", a byte from 128 to 255 and any other byte below
// 32 as "\'" and two lower-case hex digits; every other character stands for
// itself. The second form appends to a buffer, for writers of long texts.
CString RtfEscapeChar(TCHAR ch);
void RtfEscapeChar(TCHAR ch, std::string& out);
// The RTF forms of all the characters of a text, in order; the second form
// appends them to a buffer.
CString RtfEscapeText(const CString& text);
void RtfEscapeText(std::string_view text, std::string& out);

// Doubles every '&' (menu and tooltip texts) and returns the new length.
int EscapeAmpersands(CString& text);

// -1 when the start is at or beyond the end (or negative); otherwise the
// number of blanks and tabs from the start up to the first other character,
// or 0 when only blanks and tabs follow.
int CountLeadingBlanks(const CString& text, int start);

// The characters between the first '{' and the first '}' after it; empty
// when either is missing.
CString GetTextInBraces(const CString& text);

// Looks for a web address: a word that begins with "http://", "https://",
// "www.", "mailto:", "ftp://", "news:", "file://", "gopher://", "telnet:" or
// "wais:" (any letter case; prefixes tried in that order) at the start of the
// text or after a blank, tab, CR or LF. On success the text is replaced by
// that word and the result is 1; otherwise the text is unchanged and 0.
int FindUrlInText(CString& text);

// The help file topic of a dialog or property page by its help context
// identifier ("::/HelpHtml/...#..."); empty for an identifier without one.
CString GetHelpTopicForPage(int helpContextId);

// Splits a text into the parts before the separator on each line. Line ends
// first become single carriage returns (CR LF and a lone LF alike). Then, while
// the separator occurs, the text before its first occurrence is appended and
// the text continues after the next carriage return at or after it; without
// one, the rest is dropped. What remains when the separator no longer occurs
// is appended whole. Always answers 1.
int SplitAtSeparator(CString& text, CStringArray& lines, LPCTSTR separator);

// Removes every c from the text: 1, or 0 (the text unchanged) when it held
// none.
int RemoveCharacter(CString& text, TCHAR c);
// Puts d before every c of the text (LF becomes CR LF for the clipboard): 1,
// or 0 (the text unchanged) when it held no c.
int InsertBeforeCharacter(CString& text, TCHAR c, TCHAR d);
