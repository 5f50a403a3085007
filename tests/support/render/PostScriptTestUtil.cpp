// Helpers of the PostScript writer tests: goldens, the writer fixture and
// Ghostscript.
#include "tests/support/render/PostScriptTestUtil.h"

#include <cairo.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "engine/render/PostScriptDevice.h"
#include "engine/render/PostScriptWriter.h"
#include "tests/support/Require.h"
#include "tests/support/TestEnv.h"

// Takes the process-wide PostScript writer through one page per test and lets Ghostscript judge
// the file. Open configures the writer and begins the page, the test draws, and Finish ends the
// page, closes, checks and reads the file back; Body cuts the drawing out of it. RunGs starts gs
// for the version probe, the check and the rendering alike. A missing gs only sets a flag, which
// TearDown turns into the test's outcome. PngPixels reads a rendered page back for colour checks.
extern char** environ;

namespace pstestutil {

std::string Crlf(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char ch : text) {
        if (ch == '\n')
            out += '\r';
        out += ch;
    }
    return out;
}

void PsWriterTest::SetUp()
{
    PsResetForTests();
    std::tm fixed{};
    fixed.tm_year = 2024 - 1900;
    fixed.tm_mon = 2;
    fixed.tm_mday = 5;
    fixed.tm_hour = 7;
    fixed.tm_min = 8;
    fixed.tm_sec = 9;
    pswrite.SetCreationTimeForTests(&fixed);
    m_strDir = testenv::MakeTempDir("postscript");
    m_strPath = m_strDir + "/out.eps";
}

void PsWriterTest::TearDown()
{
    PsResetForTests();
    // Last, so that the body's own checks ran: a failure among them still
    // fails the test.
    REQUIRE_OR_SKIP(!m_bUncheckedFile, "Ghostscript (gs), which checks every file the test writes");
}

void PsWriterTest::Open(bool eps)
{
    // The order gives the indexes kBlack to kWhite in the header; moving a line would make those
    // constants name other colours.
    PsAddColor(0, 0, 0);
    PsAddColor(255, 0, 0);
    PsAddColor(0, 0, 255);
    PsAddColor(128, 0, 255);
    PsAddColor(255, 255, 255);
    if (eps)
        PsSetEpsMode();
    else
        PsClearEpsMode();
    PsSetOptions(0, 0, 0);
    PsSetFileName(m_strPath.c_str());
    PsSetPageInfo(1.0);
    PsSetPageSize(0, 2540, 2540, 2540);
    ASSERT_EQ(0, PsOpen());
    ASSERT_EQ(0, PsBeginPage());
}

std::string PsWriterTest::Finish()
{
    // ASSERT_EQ needs a function returning void, so the checks here are EXPECT_EQ and a failure
    // still runs the remaining steps.
    EXPECT_EQ(0, PsEndPage());
    EXPECT_EQ(0, PsClose());
    ExpectGhostscriptAccepts(m_strPath);
    return testenv::ReadFile(m_strPath);
}

std::string PsWriterTest::Body(const std::string& file)
{
    const std::string start = "/c { curveto } def\r\n";
    size_t begin = file.find(start);
    if (begin == std::string::npos)
        return "<no prolog end>";
    begin += start.size();
    // The search runs from the end, so an earlier trailer text inside the drawing does not cut it
    // short.
    size_t end = file.rfind("%%EOF\r\n");
    if (end == std::string::npos || end < begin)
        return "<no %%EOF>";
    return file.substr(begin, end - begin);
}

namespace {

// Runs gs with the arguments (an argument vector, no shell); the exit status
// and what it printed.
int RunGs(const std::vector<std::string>& args, std::string& output)
{
    std::string log = testenv::MakeTempDir("gslog") + "/gs.log";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Must follow the opening of descriptor 1: errors then share the log with the normal output,
    // while the reverse order would send them to the inherited output.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>("gs"));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "gs", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        output = "gs could not be started";
        return -1;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {}
    output = testenv::ReadFile(log);
    // Death by a signal gives -1, like a failed start; callers take only 0 as success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

bool HaveGhostscript()
{
    // Probed once per process; later calls reuse the answer.
    static const bool have = [] {
        std::string output;
        return RunGs({"-q", "--version"}, output) == 0;
    }();
    return have;
}

std::string GhostscriptErrors(const std::string& file)
{
    std::string output;
    int rc = RunGs({"-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=nullpage", file}, output);
    // gs reports PostScript errors on its output, and some of them (in the
    // page's own error handler) with a zero exit status.
    if (rc == 0 && output.find("Error") == std::string::npos)
        return "";
    return "gs exit " + std::to_string(rc) + ": " + output;
}

void PsWriterTest::ExpectGhostscriptAccepts(const std::string& file)
{
    if (!HaveGhostscript()) {
        m_bUncheckedFile = true;
        return;
    }
    EXPECT_EQ("", GhostscriptErrors(file)) << file;
}

int PagePixelX(double pageUnits)
{
    // At 254 units to the inch and 72 pixels to the inch, 1270 gives 360; fractions are cut off,
    // so 100 gives 28.
    return static_cast<int>(pageUnits * 72 / 254);
}

int PagePixelY(double pageUnits)
{
    return 1 + static_cast<int>(pageUnits * 72 / 254);
}

bool RenderPng(const std::string& file, const std::string& png)
{
    std::string output;
    // One alpha bit turns smoothing off, so edge pixels keep exact colours the tests can compare.
    int rc = RunGs({"-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=png16m", "-r72", "-dTextAlphaBits=1",
                    "-dGraphicsAlphaBits=1", "-sOutputFile=" + png, file},
                   output);
    return rc == 0 && output.find("Error") == std::string::npos;
}

PngPixels::PngPixels(const std::string& png)
{
    cairo_surface_t* surface = cairo_image_surface_create_from_png(png.c_str());
    // On failure cairo returns an error surface, not null: the size stays 0, At answers -1, and
    // the surface can still be destroyed.
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(surface);
        int w = cairo_image_surface_get_width(surface);
        int h = cairo_image_surface_get_height(surface);
        int stride = cairo_image_surface_get_stride(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        if (data && w > 0 && h > 0) {
            m_pixels.resize(static_cast<size_t>(w) * h);
            // Rows are copied singly because the stride may be wider than w * 4 bytes; m_pixels
            // has no such padding.
            for (int y = 0; y < h; ++y)
                std::memcpy(&m_pixels[static_cast<size_t>(y) * w], data + static_cast<size_t>(y) * stride,
                            static_cast<size_t>(w) * 4);
            m_nWidth = w;
            m_nHeight = h;
        }
    }
    cairo_surface_destroy(surface);
}

long PngPixels::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return -1;
    // Drops the top byte, so a pixel is never negative and cannot be mistaken for -1.
    return static_cast<long>(m_pixels[static_cast<size_t>(y) * m_nWidth + x] & 0xFFFFFF);
}

long PngPixel(const std::string& png, int x, int y)
{
    return PngPixels(png).At(x, y);
}

}  // namespace pstestutil
