// Helpers of the PostScript writer and EPS canvas tests: CR LF goldens, a
// fixture that puts the process-wide writer back to its start state around
// each test, and Ghostscript as the oracle that a written file is valid
// PostScript (and, rendered to PNG, draws what it should).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace pstestutil {

// The text with every '\n' written as CR LF, as the writer does.
std::string Crlf(std::string_view text);

// Resets `pswrite` before and after each test, fixes the creation date and
// points the output at a file of a fresh temporary folder. Every file the test
// writes is checked by Ghostscript; without it the file goes unchecked, and the
// test ends through REQUIRE_OR_SKIP in TearDown: skipped with the reason
// outside CI, failed under CI, never passed.
class PsWriterTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes one EPS (or PostScript, eps = false) page whose drawing is made
    // by draw, between PsBeginPage and PsEndPage, and returns the file.
    template <typename Draw>
    std::string Export(Draw draw, bool eps = true)
    {
        Open(eps);
        draw();
        return Finish();
    }
    // Configures (page 0, 0 .. 2540 x 2540 page units = 720 points square,
    // scale 1, the colours below), opens and begins the page.
    void Open(bool eps);
    // Ends the page, closes and returns the file's bytes; Ghostscript must
    // accept the file.
    std::string Finish();
    // Fails the test when Ghostscript rejects the file; without Ghostscript,
    // marks the test as unchecked for TearDown.
    void ExpectGhostscriptAccepts(const std::string& file);
    // The drawing of an EPS file: what follows the prolog's "/c" definition
    // (and the font definitions, when there are none) up to "%%EOF".
    static std::string Body(const std::string& file);

    // Colour indexes of the colours Open registers.
    static constexpr unsigned kBlack = 0;
    static constexpr unsigned kRed = 1;
    static constexpr unsigned kBlue = 2;
    static constexpr unsigned kPurple = 3;  // 128, 0, 255
    static constexpr unsigned kWhite = 4;

    std::string m_strDir;
    std::string m_strPath;

private:
    bool m_bUncheckedFile = false;  // a file was written while gs was missing
};

// True when the gs program can be run.
bool HaveGhostscript();
// Runs Ghostscript on the file with the null device; "" when it was accepted,
// else its exit status and messages.
std::string GhostscriptErrors(const std::string& file);
// Renders the first page at 72 dpi into a PNG; false on any error.
bool RenderPng(const std::string& file, const std::string& png);

// Where a page point of the fixture's page lands in the PNG that RenderPng
// makes of it: the page is 2540 page units square, 721 points once rounded
// up, so the point (x, y) lands on the pixel (x, y) * 72 / 254, one row
// further down (both y axes run downwards).
int PagePixelX(double pageUnits);
int PagePixelY(double pageUnits);

// What the pixel tests read back: the fixture's colours as PngPixels
// answers them, and where a page point lands.
namespace pixels {
constexpr long kRedPixel = 0xFF0000;
constexpr long kBluePixel = 0x0000FF;
constexpr long kBlackPixel = 0x000000;
constexpr long kWhitePixel = 0xFFFFFF;
constexpr long kPurplePixel = 0x8000FF;
using pstestutil::PagePixelX;
using pstestutil::PagePixelY;
}  // namespace pixels

// The pixels of a PNG file, read once.
class PngPixels {
public:
    explicit PngPixels(const std::string& png);
    bool IsValid() const { return m_nWidth > 0; }
    int Height() const { return m_nHeight; }
    // The pixel as 0xRRGGBB; -1 outside the picture.
    long At(int x, int y) const;

private:
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::vector<uint32_t> m_pixels;  // ARGB, row after row
};

// One pixel of a PNG file as 0xRRGGBB (reads the whole file; use PngPixels
// for many points); -1 when it cannot be read or the point lies outside.
long PngPixel(const std::string& png, int x, int y);

}  // namespace pstestutil
