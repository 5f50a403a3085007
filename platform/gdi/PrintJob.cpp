// Print jobs: the Cairo surface of the pages and its target (a CUPS job or a
// save file).
#include "platform/gdi/PrintJob.h"

#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo.h>
#include <cstring>
#include <cups/cups.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/SaveFile.h"
#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/GdiMetafile.h"
#include "platform/gdi/MetafileInternal.h"
#include "platform/gdi/PrintInternal.h"

using namespace platform::gdi;

namespace {

// The scheduler gets this long to answer when a job starts.
constexpr int kConnectMs = 1000;

// One job from StartDoc until EndDoc, AbortDoc or a failure ends it. StartDoc fills either pFile
// or http, not both. The surface keeps the Job's address as its write closure, so the object stays
// on the heap and must not move while the surface lives.
struct Job {
    ~Job() { Close(); }

    // Ends the surface and drops the target; nothing is kept.
    void Close()
    {
        // Destroying a surface that is not finished yet finishes it, and that writes through
        // WriteOut into this job. The connection and the file therefore have to outlive it.
        if (pSurface) {
            cairo_surface_destroy(pSurface);
            pSurface = nullptr;
        }
        if (http) {
            httpClose(http);
            http = nullptr;
        }
        pFile.reset();
    }

    std::unique_ptr<CSaveFile> pFile;  // a file target
    http_t* http = nullptr;            // a queue target
    std::string strQueue;
    // Above 0 once the scheduler has created the job; it stays 0 for a file target.
    int nJobId = 0;
    cairo_surface_t* pSurface = nullptr;
    // Set by the first failed write and then kept: WriteOut refuses later data, and EndPage and
    // EndDoc fail the job on it.
    bool bWriteFailed = false;
    bool bInPage = false;
    int nPages = 0;
    ABORTPROC pfnAbort = nullptr;
};

// What a printer DC keeps from one job to the next. An abort procedure may be set before StartDoc
// and an error read after the job is gone, so both live here and not just in Job.
struct PrinterJobState {
    PrinterDCInfo info;
    std::unique_ptr<Job> pJob;
    ABORTPROC pfnAbort = nullptr;
    std::string strError;
};

std::map<HDC, PrinterJobState>& States()
{
    // A std::map leaves its entries in place when others are added, so a pointer from StateOf
    // survives the making of further printer DCs.
    static std::map<HDC, PrinterJobState> s_states;
    return s_states;
}

PrinterJobState* StateOf(HDC hdc)
{
    // A handle may come back for another DC once its printer DC is gone.
    auto it = States().find(hdc);
    DeviceContext* dc = DCFromHandle(hdc);
    return it != States().end() && dc && dc->m_kind == DeviceContext::kPrinter ? &it->second : nullptr;
}

// Cairo hands over the finished PDF or PostScript bytes here in pieces, during drawing calls as
// well as when the surface is finished.
cairo_status_t WriteOut(void* closure, const unsigned char* data, unsigned int length)
{
    Job* job = static_cast<Job*>(closure);
    if (job->bWriteFailed)
        return CAIRO_STATUS_WRITE_ERROR;
    // A short count is a failure for the file. For the queue, HTTP_STATUS_CONTINUE means that the
    // open request takes more data.
    bool bOk = job->pFile ? std::fwrite(data, 1, length, job->pFile->GetStream()) == length
                          : cupsWriteRequestData(job->http, reinterpret_cast<const char*>(data), length)
            == HTTP_STATUS_CONTINUE;
    job->bWriteFailed = !bOk;
    return bOk ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

bool EndsWithPs(const char* pszName)
{
    size_t n = std::strlen(pszName);
    // The length test keeps the pointer inside the name: "a.PS" compares its last three characters
    // and matches, "ps" is too short.
    return n >= 3 && strcasecmp(pszName + n - 3, ".ps") == 0;
}

// Where the job goes, for its messages.
std::string TargetName(const PrinterJobState& st)
{
    return st.pJob && st.pJob->pFile ? "the file \"" + st.pJob->pFile->GetTargetName() + "\""
                                     : "the printer \"" + st.info.strPrinter + "\"";
}

// The job ends badly: the queue's job is cancelled where the scheduler
// still answers, a file target keeps its older content.
void Fail(PrinterJobState& st, const std::string& strError)
{
    // Needs a running job. On return st.pJob is null and a Job reference held by the caller is
    // dead.
    Job& job = *st.pJob;
    // The first cause stays. An empty text ends the job without a message, which is how a
    // cancelled job differs from a failed one.
    if (st.strError.empty())
        st.strError = strError;
    if (job.pSurface) {
        // The surface's last writes go nowhere.
        job.bWriteFailed = true;
        // Finishing now, with the write flag set, makes WriteOut turn the closing bytes away
        // before the file is aborted and the job cancelled.
        cairo_surface_finish(job.pSurface);
    }
    if (job.pFile)
        job.pFile->Abort();
    if (job.http && job.nJobId > 0)
        cupsCancelJob2(job.http, job.strQueue.c_str(), job.nJobId, 0);
    st.pJob.reset();
}

// The page as paths and glyphs: it is played on a recording first, and only
// put on the paper when nothing in it needed pixels.
bool PlayOnVector(HENHMETAFILE hemf, const RECT& rc, int cx, int cy, cairo_surface_t* pPaper)
{
    cairo_rectangle_t extents{0, 0, double(cx), double(cy)};
    cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
    HDC hdcPage = CreateVectorDC(rec, cx, cy);
    PlayEnhMetaFile(hdcPage, hemf, &rc);
    // The DC has to be asked before DeleteDC. On false the paper has not been touched, so
    // PlayOnPixels can still paint the same page.
    bool bOk = !VectorDCMissedPixels(hdcPage) && cairo_surface_status(rec) == CAIRO_STATUS_SUCCESS;
    DeleteDC(hdcPage);
    if (bOk) {
        cairo_t* cr = cairo_create(pPaper);
        cairo_set_source_surface(cr, rec, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    cairo_surface_destroy(rec);
    return bOk;
}

// The page painted at the device resolution by the drawing device and
// placed on the paper whole: raster operations and the like need pixels.
bool PlayOnPixels(HENHMETAFILE hemf, const RECT& rc, int cx, int cy, cairo_surface_t* pPaper)
{
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cx, cy);
    bool bOk = cairo_surface_status(image) == CAIRO_STATUS_SUCCESS;
    if (bOk) {
        cairo_t* cr = cairo_create(image);
        // A new image surface is all zeros, which is black in RGB24, so the paper's white is
        // painted first.
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_destroy(cr);
        HDC hdcPage = CreateSurfaceDC(image, POINT{0, 0}, nullptr);
        PlayEnhMetaFile(hdcPage, hemf, &rc);
        DeleteDC(hdcPage);
        // Cairo requires a flush after drawing that may have bypassed it, before the image serves
        // as a source.
        cairo_surface_flush(image);
        cr = cairo_create(pPaper);
        // One image pixel is one unit on the paper, as StartDoc set the device scale. An A4 page
        // at 300 dpi is 2480 x 3508 pixels, about 35 MB while it is held.
        cairo_set_source_surface(cr, image, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    cairo_surface_destroy(image);
    return bOk;
}

}  // namespace

namespace platform::gdi {

void SetPrinterDCInfo(HDC hdc, const PrinterDCInfo& info)
{
    // A whole new state replaces what an earlier DC with the same handle value left behind: its
    // settings, error, abort procedure and job.
    PrinterJobState st;
    st.info = info;
    States()[hdc] = std::move(st);
}

const PrinterDCInfo* GetPrinterDCInfo(HDC hdc)
{
    PrinterJobState* st = StateOf(hdc);
    return st ? &st->info : nullptr;
}

}  // namespace platform::gdi

int StartDoc(HDC hdc, const DOCINFO* pDocInfo)
{
    PrinterJobState* st = StateOf(hdc);
    DeviceContext* dc = DCFromHandle(hdc);
    // A DC runs one job at a time; a second StartDoc leaves the first job as it is.
    if (!st || !dc || st->pJob)
        return SP_ERROR;
    st->strError.clear();
    const char* pszTitle = pDocInfo && pDocInfo->lpszDocName ? pDocInfo->lpszDocName : "Untitled";
    const char* pszOutput = pDocInfo && pDocInfo->lpszOutput && *pDocInfo->lpszOutput ? pDocInfo->lpszOutput
                                                                                      : nullptr;
    auto job = std::make_unique<Job>();
    bool bPostScript = false;
    if (pszOutput) {
        job->pFile = std::make_unique<CSaveFile>();
        if (!job->pFile->Open(pszOutput)) {
            st->strError = std::string("The file \"") + pszOutput
                + "\" cannot be written: " + std::strerror(errno) + ".";
            return SP_ERROR;
        }
        // For a file the name alone picks the format: ".ps" gives PostScript, other names give
        // PDF.
        bPostScript = EndsWithPs(pszOutput);
    } else if (st->info.bFilePrinter) {
        st->strError = "\"" + st->info.strPrinter + "\" prints only to a file, and no file was named.";
        return SP_ERROR;
    } else {
        job->strQueue = st->info.strPrinter;
        job->http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectMs,
                                 nullptr);
        if (!job->http) {
            st->strError = "The printer \"" + st->info.strPrinter + "\" cannot be reached: the print service "
                + "does not answer.";
            return SP_ERROR;
        }
        cups_option_t* options = nullptr;
        int nOptions = 0;
        if (!st->info.strMedia.empty())
            nOptions = cupsAddOption("media", st->info.strMedia.c_str(), nOptions, &options);
        // The document is opened on the same connection right after the job, and WriteOut then
        // streams into that open request until EndDoc finishes it.
        job->nJobId = cupsCreateJob(job->http, job->strQueue.c_str(), pszTitle, nOptions, options);
        bPostScript = !st->info.bTakesPdf;
        if (job->nJobId <= 0
            || cupsStartDocument(job->http, job->strQueue.c_str(), job->nJobId, pszTitle,
                                 bPostScript ? CUPS_FORMAT_POSTSCRIPT : CUPS_FORMAT_PDF, 1)
                != HTTP_STATUS_CONTINUE) {
            st->strError =
                "The printer \"" + st->info.strPrinter + "\" refused the job: " + cupsLastErrorString() + ".";
            cupsFreeOptions(nOptions, options);
            // The job may exist although its document was refused; it is cancelled so that no
            // empty job stays in the queue.
            if (job->nJobId > 0)
                cupsCancelJob2(job->http, job->strQueue.c_str(), job->nJobId, 0);
            return SP_ERROR;
        }
        cupsFreeOptions(nOptions, options);
    }
    // Points for the page, device pixels for the drawing.
    double wpt = dc->m_nPhysWidth * 72.0 / st->info.nDpiX;
    double hpt = dc->m_nPhysHeight * 72.0 / st->info.nDpiY;
    job->pSurface = bPostScript ? cairo_ps_surface_create_for_stream(WriteOut, job.get(), wpt, hpt)
                                : cairo_pdf_surface_create_for_stream(WriteOut, job.get(), wpt, hpt);
    // Lets the pages be drawn in device pixels. At 300 dpi the scale is 0.24, so an A4 width of
    // 2480 pixels covers 595.2 points, the width given to the surface above.
    cairo_surface_set_device_scale(job->pSurface, 72.0 / st->info.nDpiX, 72.0 / st->info.nDpiY);
    // What Cairo cannot express in PDF or PostScript it turns into an image, here at the printer's
    // own resolution.
    cairo_surface_set_fallback_resolution(job->pSurface, st->info.nDpiX, st->info.nDpiY);
    job->pfnAbort = st->pfnAbort;
    // A file has no scheduler id, but the caller expects a number above 0 for success.
    int nId = job->nJobId > 0 ? job->nJobId : 1;
    st->pJob = std::move(job);
    return nId;
}

int StartPage(HDC hdc)
{
    PrinterJobState* st = StateOf(hdc);
    DeviceContext* dc = DCFromHandle(hdc);
    if (!st || !st->pJob || st->pJob->bInPage)
        return SP_ERROR;
    // A fresh recording of the printable area
    // (in 0.01 mm at the DC's logical inch, as the recording measures its
    // device: whole millimetres would stretch the page by a pixel or more).
    RECT frame{0, 0, LONG((dc->m_nHorzRes * 2540LL + dc->m_nDpiX / 2) / dc->m_nDpiX),
               LONG((dc->m_nVertRes * 2540LL + dc->m_nDpiY / 2) / dc->m_nDpiY)};
    // Replaces the recorder the DC had, so drawing done before StartPage does not reach the page.
    dc->m_pRecorder.reset(new EmfRecorder(*dc, &frame, std::u16string()));
    // The page starts with what the DC holds, as drawing on it expects.
    EmfRecorder& rec = *dc->m_pRecorder;
    const DCState& s = dc->m_state;
    for (GdiObject* obj :
         {static_cast<GdiObject*>(s.pen.Get()), static_cast<GdiObject*>(s.brush.Get()), s.font.Get()}) {
        if (obj)
            rec.Select(obj);
    }
    rec.Value(emr::SETBKMODE, uint32_t(s.nBkMode));
    rec.Value(emr::SETBKCOLOR, s.bkColor);
    rec.Value(emr::SETTEXTCOLOR, s.textColor);
    rec.Value(emr::SETROP2, uint32_t(s.nRop2));
    rec.Value(emr::SETPOLYFILLMODE, uint32_t(s.nPolyFillMode));
    rec.Value(emr::SETTEXTALIGN, s.nTextAlign);
    rec.Value(emr::SETMAPMODE, uint32_t(s.nMapMode));
    // In GDI the other mapping modes fix their own extents. The mode goes first, and the window
    // extent before the viewport's, because the isotropic mode adjusts the viewport to the window.
    if (s.nMapMode == MM_ISOTROPIC || s.nMapMode == MM_ANISOTROPIC) {
        rec.Point(emr::SETWINDOWEXTEX, s.windowExt.cx, s.windowExt.cy);
        rec.Point(emr::SETVIEWPORTEXTEX, s.viewportExt.cx, s.viewportExt.cy);
    }
    rec.Point(emr::SETWINDOWORGEX, s.windowOrg.x, s.windowOrg.y);
    rec.Point(emr::SETVIEWPORTORGEX, s.viewportOrg.x, s.viewportOrg.y);
    st->pJob->bInPage = true;
    return 1;
}

int EndPage(HDC hdc)
{
    PrinterJobState* st = StateOf(hdc);
    DeviceContext* dc = DCFromHandle(hdc);
    if (!st || !st->pJob || !st->pJob->bInPage)
        return SP_ERROR;
    Job& job = *st->pJob;
    // Cleared before anything can fail, so a page is ended once.
    job.bInPage = false;
    HENHMETAFILE hemf = NewEnhMetaFile(dc->m_pRecorder->Finish());
    // The DC goes on recording between pages; the next StartPage drops this recorder with whatever
    // it holds.
    dc->m_pRecorder.reset(new EmfRecorder(*dc, nullptr, std::u16string()));
    // The recording starts at the printable area's corner, so it is played at the physical offset.
    // With 75 pixel margins on a 2480 pixel page it spans 75 to 2405.
    RECT rc{dc->m_nPhysOffsetX, dc->m_nPhysOffsetY, dc->m_nPhysOffsetX + dc->m_nHorzRes,
            dc->m_nPhysOffsetY + dc->m_nVertRes};
    bool bPainted = PlayOnVector(hemf, rc, dc->m_nPhysWidth, dc->m_nPhysHeight, job.pSurface)
        || PlayOnPixels(hemf, rc, dc->m_nPhysWidth, dc->m_nPhysHeight, job.pSurface);
    DeleteEnhMetaFile(hemf);
    cairo_surface_show_page(job.pSurface);
    ++job.nPages;
    if (!bPainted || job.bWriteFailed || cairo_surface_status(job.pSurface) != CAIRO_STATUS_SUCCESS) {
        // The message is built before Fail runs, while TargetName can still see the job's file.
        Fail(*st, "Page " + std::to_string(job.nPages) + " could not be sent to " + TargetName(*st) + ".");
        return SP_ERROR;
    }
    // Between pages the application may look at its messages and cancel.
    if (job.pfnAbort && !job.pfnAbort(hdc, 0)) {
        Fail(*st, std::string());
        return SP_APPABORT;
    }
    return 1;
}

int EndDoc(HDC hdc)
{
    PrinterJobState* st = StateOf(hdc);
    if (!st || !st->pJob)
        return SP_ERROR;
    Job& job = *st->pJob;
    // An application may call EndDoc with a page still open. EndPage can end the whole job, by
    // failure or by the abort procedure, so pJob is tested again and job is not used before that.
    if (job.bInPage)
        EndPage(hdc);
    if (!st->pJob)
        return SP_ERROR;
    // The end of the document is written here, so the write flag and the status mean something for
    // the whole job only afterwards, and the target is completed after that.
    cairo_surface_finish(job.pSurface);
    bool bOk = !job.bWriteFailed && cairo_surface_status(job.pSurface) == CAIRO_STATUS_SUCCESS;
    if (bOk && job.pFile) {
        CFileException error;
        const std::string strTarget = TargetName(*st);  // the save forgets it when it fails
        if (!job.pFile->Commit(&error)) {
            Fail(*st, "The job could not be written to " + strTarget + ".");
            return SP_ERROR;
        }
    } else if (bOk && job.http) {
        bOk = cupsFinishDocument(job.http, job.strQueue.c_str()) == IPP_STATUS_OK;
        if (!bOk) {
            // Copied first, because cancelling the job in Fail is another CUPS request and can
            // replace the last error.
            std::string strCause = cupsLastErrorString();
            Fail(*st, "The printer \"" + st->info.strPrinter + "\" did not take the job: " + strCause + ".");
            return SP_ERROR;
        }
    }
    if (!bOk) {
        Fail(*st, "The job could not be sent to " + TargetName(*st) + ".");
        return SP_ERROR;
    }
    st->pJob.reset();
    return 1;
}

int AbortDoc(HDC hdc)
{
    PrinterJobState* st = StateOf(hdc);
    if (!st || !st->pJob)
        return SP_ERROR;
    // StartDoc cleared the error, so after a cancel GetPrintJobError answers an empty text.
    Fail(*st, std::string());
    return 1;
}

int SetAbortProc(HDC hdc, ABORTPROC pfnAbort)
{
    PrinterJobState* st = StateOf(hdc);
    if (!st)
        return SP_ERROR;
    // Kept for later jobs; the running job has its own copy, which is the one EndPage calls.
    st->pfnAbort = pfnAbort;
    if (st->pJob)
        st->pJob->pfnAbort = pfnAbort;
    return 1;
}

const char* platform::GetPrintJobError(HDC hdc)
{
    PrinterJobState* st = StateOf(hdc);
    // The text belongs to the DC's state: the next StartDoc on that DC clears it, so a caller that
    // needs it longer copies it.
    return st ? st->strError.c_str() : "";
}
