// Helpers of the image file tests: byte strings as streams, packed DIBs
// freed with their owner, deterministic test pictures and a message box
// recorder.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/ImageFile.h"
#include "platform/base/GlobalMemory.h"
#include "platform/host/TestDriver.h"

namespace imagetest {

// A read stream over bytes (closed by the destructor).
class MemoryStream {
public:
    explicit MemoryStream(const std::string& bytes);
    ~MemoryStream();
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;
    FILE* Get() const { return m_pFile; }

private:
    std::string m_data;
    FILE* m_pFile = nullptr;
};

// A packed DIB from the readers, given back to the global heap.
struct DibFree {
    void operator()(BITMAPINFOHEADER* dib) const { GlobalFree(dib); }
};
using DibPtr = std::unique_ptr<BITMAPINFOHEADER, DibFree>;

// Fills an image with a deterministic pattern: indices for 8 bits or fewer
// (below colors), colours for deeper images.
void FillPattern(CImageFile& image, int colors = 256);
// A palette of count distinct colours.
void SetTestPalette(CImageFile& image, int count);

// Records the message boxes shown while it lives (answering OK), through a
// test driver of its own.
class MessageRecorder {
public:
    MessageRecorder();
    std::vector<std::string> texts;

private:
    platform::CTestDriver m_driver;
};

}  // namespace imagetest
