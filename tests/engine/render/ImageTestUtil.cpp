// Helpers of the image file tests.
#include "tests/engine/render/ImageTestUtil.h"

namespace imagetest {

// The stream reads straight from the member copy, so the caller's string may be a temporary, but
// m_data must not change or move while the file is open.
MemoryStream::MemoryStream(const std::string& bytes)
    : m_data(bytes)
{
    // fmemopen refuses an empty buffer: give it one byte and read none.
    if (m_data.empty())
        m_pFile = fmemopen(nullptr, 1, "w+b");
    else
        m_pFile = fmemopen(m_data.data(), m_data.size(), "rb");
}

MemoryStream::~MemoryStream()
{
    if (m_pFile)
        std::fclose(m_pFile);
}

// An index needs colors above 0 for the modulus: with 16 colours, pixel (2, 3) gets (14 + 39 + 6)
// % 16 = 11.
void FillPattern(CImageFile& image, int colors)
{
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            if (image.GetBitsPerPixel() <= 8)
                image.SetPixelIndex(x, y, (x * 7 + y * 13 + x * y) % colors);
            else
                image.SetPixelRGB(x, y, BYTE(x * 9 + y), BYTE(y * 5), BYTE(x ^ y));
        }
}

// The middle byte, 255 - i, keeps up to 256 entries distinct although the others wrap: i = 7 gives
// 7 * 37 = 259, stored as 3.
void SetTestPalette(CImageFile& image, int count)
{
    std::vector<BYTE> triples;
    for (int i = 0; i < count; ++i) {
        triples.push_back(BYTE(i * 37));
        triples.push_back(BYTE(255 - i));
        triples.push_back(BYTE(i * 11 + 3));
    }
    image.imagePalette(count, triples.data());
}

MessageRecorder::MessageRecorder()
{
    // The handler captures this; texts is declared before m_driver and so outlives it.
    m_driver.AnswerEveryMessageBox([this](const CString& text, const CString&, UINT) {
        texts.emplace_back(static_cast<LPCTSTR>(text));
        return IDOK;
    });
}

}  // namespace imagetest
