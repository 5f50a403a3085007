// The addresses of hyperlink records as exported HTML links to them: a
// program's command line split into the program and its argument, an
// internet address completed with the scheme it lacks, and the test for a
// document of this program. Free functions on the record's address text.
#pragma once

#include "platform/base/String.h"

// The address without the blanks at either end.
CString TrimLinkAddress(const CString& strAddress);

// Whether the address names a document of this program: its last three
// characters, upper-cased, are "TVD".
bool IsDocumentAddress(const CString& strAddress);

// A program link's command line: with a double quote the program is the text
// between the first two quotes and the argument what follows them, or, when
// that rest holds a quote too, the text between its first two quotes.
// Without a quote the whole address is the program and there is no
// argument. False (both emptied) for an unmatched quote.
bool SplitProgramAddress(const CString& strAddress, CString& strProgram, CString& strArgument);

// The program, followed by pszFilePrefix (" file://" or " file:///") and the
// argument when there is one; false, with nothing, for an unmatched quote.
bool ProgramLinkUrl(const CString& strAddress, const char* pszFilePrefix, CString& strUrl);

// An internet address as a browser reaches it: one with a ':' as it is, else
// one with an '@' behind "mailto:", else one starting with '/', "./" or
// "../" as it is, any other behind "http://".
CString InternetLinkUrl(const CString& strAddress);
