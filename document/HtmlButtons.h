// The Back and Next buttons of exported web pages: the program's bitmaps
// written straight into picture files of the pages' format.
#pragma once

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CProgressSink;

// Writes the bitmap resource nID as a picture at strPath: GIF through the
// colour reduction (pProgress may be null and may cancel by throwing
// CCancelException), PNG in 24 bits, JPEG at quality 100; nFormat as
// CHtmlExportInfo::format. TRUE when the file was written whole; on
// failure the user has been told which file and why, and an older file of
// that name is as it was.
BOOL WriteHtmlButton(UINT nID, const CString& strPath, int nFormat, CProgressSink* pProgress);
