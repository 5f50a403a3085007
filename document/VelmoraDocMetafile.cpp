// CVelmoraDoc: the enhanced-metafile export, and the writing of a metafile
// file that it shares with the view's Convert to metafile.
#include "document/VelmoraDoc.h"

#include <cstring>
#include <new>
#include <vector>

#include "document/PictureRender.h"
#include "engine/render/DrawDevice.h"
#include "engine/render/ImageExportInfo.h"
#include "engine/render/RenderContext.h"
#include "platform/base/Exceptions.h"
#include "platform/base/SaveFile.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiMetafile.h"
#include "platform/gdi/Printer.h"
#include "platform/mfc/DC.h"

namespace {

// The display's DC, the metafile's reference device, deleted with the guard.
class CDisplayDC {
public:
    CDisplayDC()
        : m_hDC(::CreateDC("DISPLAY", nullptr, nullptr, nullptr))
    {
    }
    ~CDisplayDC()
    {
        if (m_hDC != nullptr)
            ::DeleteDC(m_hDC);
    }
    CDisplayDC(const CDisplayDC&) = delete;
    CDisplayDC& operator=(const CDisplayDC&) = delete;
    HDC Get() const { return m_hDC; }

private:
    HDC m_hDC;
};

// The metafile's bytes with the header's millimetre size made from the
// display's logical resolution instead of its physical size, so that readers
// size the picture as the screen shows it.
void SetLogicalMillimetres(std::vector<BYTE>& bytes, int nDpiX, int nDpiY)
{
    if (bytes.size() < sizeof(ENHMETAHEADER) || nDpiX <= 0 || nDpiY <= 0)
        return;
    ENHMETAHEADER header;
    std::memcpy(&header, bytes.data(), sizeof header);
    header.szlMillimeters.cx = static_cast<LONG>(header.szlDevice.cx / (nDpiX / 25.4));
    header.szlMillimeters.cy = static_cast<LONG>(header.szlDevice.cy / (nDpiY / 25.4));
    std::memcpy(bytes.data(), &header, sizeof header);
}

}  // namespace

int CVelmoraDoc::ExportMetafile(const CString& strPath, const CString& strDescription,
                                CImageExportInfo* pInfo)
{
    if (pInfo == nullptr)
        return 0;
    // 1. The display is the reference device.
    CDisplayDC display;
    if (display.Get() == nullptr)
        return 0;
    const int nDpiX = ::GetDeviceCaps(display.Get(), LOGPIXELSX);
    const int nDpiY = ::GetDeviceCaps(display.Get(), LOGPIXELSY);
    if (nDpiX <= 0 || nDpiY <= 0)
        return 0;

    // 2. The region and the picture size as for a bitmap.
    CRenderContext context;
    CPictureSetup setup;
    const PictureSetupResult result = SetUpPictureContext(*this, *pInfo, context, setup);
    if (result != PictureSetupResult::kReady) {
        ReportPictureSetup(result, setup.size);
        return 0;
    }

    // 3. The frame: the picture's pixels in 0.01 mm on the display.
    const RECT frame{0, 0, static_cast<LONG>(static_cast<long long>(setup.size.cx) * 2540 / nDpiX),
                     static_cast<LONG>(static_cast<long long>(setup.size.cy) * 2540 / nDpiY)};
    HDC hMeta = ::CreateEnhMetaFileCounted(display.Get(), nullptr, &frame, strDescription,
                                           static_cast<size_t>(strDescription.GetLength()));
    if (hMeta == nullptr)
        return 0;

    // 4 and 5. The shapes record themselves; nothing paints a background.
    HENHMETAFILE hEmf = nullptr;
    {
        CDC dc;
        dc.Attach(hMeta);
        dc.SetAttribDC(display.Get());
        dc.SetMapMode(MM_TEXT);
        context.SetDC(&dc);
        const int nOldMode = context.GetDevice()->GetDrawMode();
        context.GetDevice()->SetDrawMode(CDrawDevice::kDrawPicture);
        context.SetExportMode(1);
        try {
            DrawPictureShapes(*pInfo, context, setup);
        } catch (...) {
            context.SetDC(nullptr);
            dc.ReleaseAttribDC();
            ::DeleteEnhMetaFile(::CloseEnhMetaFile(dc.Detach()));
            throw;
        }
        context.GetDevice()->SetDrawMode(nOldMode);
        context.SetDC(nullptr);
        dc.ReleaseAttribDC();
        // 6. The recording ends.
        hEmf = ::CloseEnhMetaFile(dc.Detach());
    }
    if (hEmf == nullptr)
        return 0;

    const int nWritten = SaveMetafileFile(hEmf, strPath, nDpiX, nDpiY);
    ::DeleteEnhMetaFile(hEmf);
    return nWritten;
}

int SaveMetafileFile(HENHMETAFILE hEmf, const CString& strPath, int nDpiX, int nDpiY)
{
    std::vector<BYTE> bytes;
    try {
        bytes.resize(::GetEnhMetaFileBits(hEmf, 0, nullptr));
    } catch (const std::bad_alloc&) {
        ReportExportNoMemory();
        return 0;
    }
    ::GetEnhMetaFileBits(hEmf, static_cast<UINT>(bytes.size()), bytes.data());
    SetLogicalMillimetres(bytes, nDpiX, nDpiY);

    // The file replaces an older one only when all of it was written.
    CSaveFile file;
    CFileException error;
    if (!file.Open(strPath, &error)) {
        ReportExportFailure(strPath, error.GetErrorMessage());
        return 0;
    }
    const bool bWritten = std::fwrite(bytes.data(), 1, bytes.size(), file.GetStream()) == bytes.size();
    if (!file.Commit(&error) || !bWritten) {
        ReportExportFailure(strPath, error.GetErrorMessage());
        return 0;
    }
    return 1;
}
