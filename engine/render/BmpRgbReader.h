// CBmpRgbReader: reads an uncompressed BMP file of 1, 4, 8 or 24 bits into a
// top-down red-green-blue buffer (the export commands pass it on to the JPEG
// writer). It never shows a message: the status text is "OK" or says why
// the file was not read.
#pragma once

#include <memory>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CBmpRgbReader {
public:
    CBmpRgbReader() = default;

    // width × height × 3 bytes, rows top-down without padding, each pixel
    // red, green, blue; null on failure, with the reason in the status.
    // width and height are 0 until the header was read.
    std::unique_ptr<BYTE[]> ReadRgb(LPCTSTR path, int& width, int& height);

    const CString& GetStatus() const { return m_strStatus; }
    int GetBytesRead() const { return m_nBytesRead; }

private:
    CString m_strStatus = "OK";
    int m_nBytesRead = 0;
};
