// Print jobs on printer DCs: StartDoc to EndDoc. Each page is drawn on a
// Cairo PDF surface (PostScript for a printer that takes no PDF, or a ".ps"
// file) at the device resolution; a queue gets a CUPS job that streams the
// pages as they end, a file target is written through a save file so that a
// failed or cancelled job leaves an older file unchanged.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdi.h"

struct DOCINFO {
    int cbSize = sizeof(DOCINFO);
    LPCSTR lpszDocName = nullptr;  // the job's name
    LPCSTR lpszOutput = nullptr;   // a file name prints to that file
    LPCSTR lpszDatatype = nullptr;
    DWORD fwType = 0;
};
using LPDOCINFO = DOCINFO*;

// Answered with FALSE, the job is cancelled; called between pages with
// nCode SP_ERROR after a failure, else 0.
using ABORTPROC = BOOL (*)(HDC hdc, int nCode);

#define SP_ERROR (-1)
#define SP_APPABORT (-2)
#define SP_USERABORT (-3)
#define SP_OUTOFDISK (-4)

// The job's id (> 0), or SP_ERROR with GetLastError set.
int StartDoc(HDC hdc, const DOCINFO* pDocInfo);
int StartPage(HDC hdc);
int EndPage(HDC hdc);
int EndDoc(HDC hdc);
int AbortDoc(HDC hdc);
int SetAbortProc(HDC hdc, ABORTPROC pfnAbort);

namespace platform {

// Why the last job on a DC failed, in words naming the printer or file; empty
// when it did not.
const char* GetPrintJobError(HDC hdc);

}  // namespace platform
