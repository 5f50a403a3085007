// Print jobs: the Cairo surface of the pages and its target (a CUPS job or a
// save file).
#include "platform/gdi/PrintJob.h"

int StartDoc(HDC /*hdc*/, const DOCINFO* /*pDocInfo*/)
{
    return SP_ERROR;
}

int StartPage(HDC /*hdc*/)
{
    return SP_ERROR;
}

int EndPage(HDC /*hdc*/)
{
    return SP_ERROR;
}

int EndDoc(HDC /*hdc*/)
{
    return SP_ERROR;
}

int AbortDoc(HDC /*hdc*/)
{
    return SP_ERROR;
}

int SetAbortProc(HDC /*hdc*/, ABORTPROC /*pfnAbort*/)
{
    return SP_ERROR;
}

const char* platform::GetPrintJobError(HDC /*hdc*/)
{
    return "";
}
