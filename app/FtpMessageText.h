// The text of the FTP thread messages (a file received, a request to run the
// FTP dialog): five fields separated by "\n" in a block of global memory. The
// sender allocates the block and gives it up with the message; the receiver
// reads it and frees it.
#pragma once

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

// The text split into its fields. A received file: the local path, then the
// first three connection strings, the fourth in the rest. A dialog request:
// the four connection strings, the local file list in the rest.
struct CFtpMessageText {
    CString m_strFields[4];
    CString m_strRest;  // after the fourth "\n", to the end
};

// A field is taken only when the "\n" that ends it is present, the rest only
// when four "\n" were found: what is missing stays empty.
CFtpMessageText SplitFtpMessageText(const CString& strText);
// The text of the block, up to its first zero byte or the block's end, never
// beyond; the block is freed. A null or invalid handle gives an empty text.
CString TakeFtpMessageText(HGLOBAL hText);
// A moveable block holding the fields joined by "\n" and a zero byte, for the
// receiver to free. Null when memory is short, or when one of the four
// fields holds a "\n" that the receiver would take for a field's end.
HGLOBAL MakeFtpMessageBlock(const CFtpMessageText& text);
