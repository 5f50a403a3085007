// WriteJpegFile: a red-green-blue buffer to a colour or greyscale JPEG.
#include "engine/render/JpegFile.h"

#include <memory>
#include <new>

#include "engine/render/JpegErrors.h"
#include "platform/base/Exceptions.h"
#include "platform/base/SaveFile.h"
#include "platform/user/MessageBox.h"

int WriteJpegFile(CString path, const BYTE* rgb, int width, int height, int color, int quality)
{
    if (!rgb || width <= 0 || height <= 0)
        return 0;
    const size_t pixels = size_t(width) * size_t(height);
    std::unique_ptr<BYTE[]> grey;
    if (color == 0) {
        grey.reset(new (std::nothrow) BYTE[pixels]);
        if (!grey) {
            AfxMessageBox("Memory error", MB_OK);
            return 0;
        }
        for (size_t i = 0; i < pixels; ++i) {
            const BYTE* p = rgb + 3 * i;
            grey[i] = BYTE(0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]);
        }
    }
    // Everything the error jump comes back to is set before the setjmp.
    CSaveFile out;
    if (!out.Open(path)) {
        CString text;
        text.Format("JpegFile :\nCan't open %s\n", static_cast<LPCTSTR>(path));
        AfxMessageBox(text, MB_OK);
        return 0;
    }
    // Read back after the error jump, so kept in memory (volatile) rather
    // than in registers that longjmp may not restore.
    const BYTE* const volatile samples = color ? rgb : grey.get();
    const volatile size_t rowBytes = color ? size_t(width) * 3 : size_t(width);

    jpeg_compress_struct cinfo{};
    jpegerr::Manager jerr;
    cinfo.err = jpegerr::Install(jerr);
    if (setjmp(jerr.jump)) {
        jpeg_destroy_compress(&cinfo);
        out.Abort();
        // Shown only now, outside the library's frames; the file it was
        // writing is named, since the library's text names none.
        CString text;
        text.Format("%s\n%s", static_cast<LPCTSTR>(path), jerr.message);
        MessageBox(nullptr, text, "JPEG Fatal Error", MB_OK | MB_ICONERROR);
        return 0;
    }
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, out.GetStream());
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = color ? 3 : 1;
    cinfo.in_color_space = color ? JCS_RGB : JCS_GRAYSCALE;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // The library takes rows as writable pointers but only reads them.
        JSAMPROW row = const_cast<BYTE*>(samples + cinfo.next_scanline * rowBytes);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // The last bytes may fail only as the file is closed (a full disk).
    CFileException error;
    if (!out.Commit(&error)) {
        CString text;
        text.Format("JpegFile :\nCan't write %s\n%s", static_cast<LPCTSTR>(path),
                    static_cast<LPCTSTR>(error.GetErrorMessage()));
        AfxMessageBox(text, MB_OK);
        return 0;
    }
    return 1;
}
