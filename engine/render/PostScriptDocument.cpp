// CPsDevice's document structure: opening (header comments, prolog with the
// procedure set in PostScript mode, the outline-font helpers and the font
// definitions), page setup and page end, the trailer and closing, and the
// process-wide `pswrite` object.
#include "engine/render/PostScriptDevice.h"

#include <cmath>

#include "platform/base/NumberText.h"

// Built during static initialisation, so initialisers of other source files must not use it. The
// name given here ends up in the Creator comment and the resource name.
CPsDevice pswrite("pswrite");

namespace {

// Language level 1.0 and the procedure set's version, in its resource name.
constexpr int kLevelMajor = 1;
constexpr int kLevelMinor = 0;
constexpr int kProcSetVersion = 1001;

// The procedure set of PostScript mode. setpagesize takes width, height and
// a page-size name and changes the page only when the size differs from the
// last one: through the name's own definition where one exists, else
// setpagedevice, else the older setpage. The short operators after it are a
// level-1 set for compact output; the drawing written by this device spells
// its operators out and does not rely on them.
constexpr const char* kProcSetBody =
    "/PageSize [ 0 0 ] def\n"
    "/setpagesize\n"
    "{ 3 dict begin\n"
    "  /pn exch def /ph exch def /pw exch def\n"
    "  PageSize 0 get pw eq PageSize 1 get ph eq and not\n"
    "  { PageSize 0 pw put PageSize 1 ph put\n"
    "    pn where\n"
    "    { pn get exec }\n"
    "    { /setpagedevice where\n"
    "      { pop 1 dict dup /PageSize [ pw ph ] put setpagedevice }\n"
    "      { /setpage where\n"
    "        { pop pageparams 4 2 roll pop pop pw ph 4 2 roll setpage }\n"
    "        if }\n"
    "      ifelse }\n"
    "    ifelse\n"
    "  } if\n"
    "  end\n"
    "} bind def\n"
    "/! { bind def } bind def\n"
    "/# { load def } !\n"
    "/N /newpath #\n"
    "/rG /setrgbcolor #\n"
    "/G /setgray #\n"
    "/K { 4 1 roll 3 { 3 index add 1 exch sub dup 0 lt { pop 0 } if 3 1 roll } repeat\n"
    "     setrgbcolor pop } !\n"
    "/r6 { 6 -1 roll } !\n"
    "/r5 { 5 -1 roll } !\n"
    "/r3 { 3 -1 roll } !\n"
    "/w /setlinewidth #\n"
    "/J /setlinecap #\n"
    "/j /setlinejoin #\n"
    "/M /setmiterlimit #\n"
    "/d /setdash #\n"
    "/i /setflat #\n"
    "/p /moveto #\n"
    "/P /rmoveto #\n"
    "/h /closepath #\n"
    "/H { closepath newpath } !\n"
    "/lx { currentpoint exch pop lineto } !\n"
    "/ly { currentpoint pop exch lineto } !\n"
    "/v { currentpoint 6 2 roll curveto } !\n"
    "/y { 2 copy curveto } !\n"
    "/re { 4 2 roll moveto 1 index 0 rlineto 0 exch rlineto neg 0 rlineto closepath } !\n"
    "/^ /currentpoint #\n"
    "/f /fill #\n"
    "/f* /eofill #\n"
    "/s { closepath stroke } !\n"
    "/S /stroke #\n"
    "/q /gsave #\n"
    "/Q /grestore #\n"
    "/rf { re fill } !\n"
    "/Y { clip newpath } !\n"
    "/Y* { eoclip newpath } !\n"
    "/rY { re Y } !\n"
    "/|= { string /imagestr exch def } !\n"
    "/| { currentfile imagestr readhexstring pop } !\n"
    "/+ { 1 add } !\n"
    "/@ { /imageh exch def /imagew exch def } !\n"
    "/$ { imagew imageh 8 [ imagew 0 0 imageh neg 0 imageh ] } !\n"
    "/B { $ { | } false 3 colorimage } !\n"
    "/Ix { imagew imageh scale } !\n"
    "/, /translate #\n"
    "/If { $ { | } image } !\n"
    "/I { Ix If } !\n"
    "/|X { imagew 3 mul |= } !\n"
    "/$X { imagew imageh true [ imagew 0 0 imageh neg 0 imageh ] { | } imagemask } !\n"
    "/@X { |X Ix B } !\n";

}  // namespace

CPsDevice::CPsDevice(LPCTSTR pszName)
    : CPsOperatorDevice(pszName)
{
}

CPsDevice::~CPsDevice() = default;

// WriteProcSet defines the dictionary under this name and BeginPage opens it by the same name, so
// both must call this.
CString CPsDevice::GetResourceName() const
{
    CString name;
    name.Format("TV_%s", static_cast<LPCTSTR>(m_strDeviceName));
    CString suffix;
    suffix.Format("_%d_%d_%d", kLevelMajor, kLevelMinor, kProcSetVersion);
    return name + suffix;
}

// What the header and the font definitions use must be set before this call: file name, mode,
// bounding box, fonts and m_bOutlineFonts.
int CPsDevice::Open()
{
    m_nPageCount = 0;
    if (!m_out.Open(m_strFileName))
        return -1;
    WriteHeader();
    m_out.Write("%%BeginProlog\n");
    m_out.Write("% Procedures and fonts for the drawing that follows.\n");
    m_out.Write("% Units are points, the origin is the lower left corner.\n");
    if (!m_bEps)
        WriteProcSet();
    m_out.Write("%%EndProlog\n");
    // Short names for the outline fonts' glyph procedures.
    m_out.Write("/l { lineto } def\n");
    // CPsOperatorDevice's MoveTo, LineTo and CurveTo also write m, l and c, and kProcSetBody
    // defines none of the three.
    m_out.Write("/m { moveto } def\n");
    m_out.Write("/c { curveto } def\n");
    if (m_bOutlineFonts)
        WriteOutlineFonts();
    else
        WriteReencodedFonts();
    return 0;
}

void CPsDevice::WriteHeader()
{
    if (m_bEps) {
        m_out.Write("%!PS-Adobe-3.0 EPSF-3.0\n");
    } else {
        m_out.Write("%!PS-Adobe-3.0\n");
        m_out.Write("%%Pages: (atend)\n");
    }
    // Rounds outwards so that the whole-point box still encloses the real one: 10.4 to 99.2
    // becomes 10 to 100. The doubled percent signs are printf escapes, four of them giving the two
    // in the file.
    m_out.Printf("%%%%BoundingBox: %d %d %d %d\n", platform::DoubleToInt(std::floor(m_dBoxLeft)),
                 platform::DoubleToInt(std::floor(m_dBoxBottom)),
                 platform::DoubleToInt(std::ceil(m_dBoxRight)), platform::DoubleToInt(std::ceil(m_dBoxTop)));
    m_out.Printf("%%%%Creator: %s %ld (%s)\n", "Tavolen", 1L, static_cast<LPCTSTR>(m_strDeviceName));
    std::tm local{};
    if (m_fixedTime) {
        local = *m_fixedTime;
    } else {
        std::time_t now = std::time(nullptr);
        localtime_r(&now, &local);
    }
    // tm counts years from 1900 and months from 0, so tm_year 100 and tm_mon 0 print as 2000/01.
    m_out.Printf("%%%%CreationDate: %d/%02d/%02d %02d:%02d:%02d\n", local.tm_year + 1900, local.tm_mon + 1,
                 local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    m_out.Write("%%DocumentData: Clean7Bit\n");
    m_out.Write("%%EndComments\n");
}

void CPsDevice::WriteProcSet()
{
    CString name = GetResourceName();
    m_out.Printf("%%%%BeginResource: procset %s\n", static_cast<LPCTSTR>(name));
    // Name and dictionary wait on the operand stack while the body fills the dictionary. 80 is its
    // fixed room at language level 1, so added definitions must stay within it.
    m_out.Printf("/%s 80 dict dup begin\n", static_cast<LPCTSTR>(name));
    m_out.Write(kProcSetBody);
    // readonly bars new entries in the dictionary, but setpagesize can still store into the
    // PageSize array, which is an object of its own.
    m_out.Write("end readonly def\n");
    m_out.Write("%%EndResource\n");
    // The store in BeginPage replaces a key where it finds it. Without this definition it would
    // write to the topmost dictionary, the read-only procedure set, and fail.
    m_out.Write("/pagesave null def\n");
}

int CPsDevice::BeginPage()
{
    if (!IsOpen())
        return -1;
    if (m_bEps)
        return 0;
    // A page is counted in EndPage, not here, so a second BeginPage without it would write the
    // same number again.
    long n = m_nPageCount + 1L;
    m_out.Printf("%%%%Page: %ld %ld\n%%%%BeginPageSetup\n", n, n);
    m_out.Printf("%s begin\n", static_cast<LPCTSTR>(GetResourceName()));
    // Truncation plus 1 turns 595.27 into 596, and a whole 595 into 596 as well. The call must
    // stay before the save: EndPage's restore would otherwise undo the new page size and the one
    // remembered in PageSize.
    m_out.Printf("%d %d %s setpagesize\n", platform::DoubleToInt(std::trunc(m_dPageWidth) + 1.0),
                 platform::DoubleToInt(std::trunc(m_dPageHeight) + 1.0), "/velmoraualpage");
    m_out.Write("/pagesave save store 100 dict begin\n");
    m_out.Write("%%EndPageSetup\n");
    // EndPage's cleartomark removes whatever the drawing leaves above this mark; restore would
    // fail if newer composite objects were still on the stack.
    m_out.Write("gsave mark\n");
    return 0;
}

int CPsDevice::EndPage()
{
    if (!IsOpen())
        return -1;
    // Undoes BeginPage in reverse: the mark, the 100-entry dictionary, the procedure set, then the
    // save, whose restore also undoes the gsave.
    if (!m_bEps)
        m_out.Printf("cleartomark end end pagesave restore %s\n%%%%PageTrailer\n", "showpage");
    ++m_nPageCount;
    return 0;
}

int CPsDevice::Close()
{
    int result = -1;
    if (IsOpen()) {
        // The page total is known only now, which is why the PostScript header says (atend).
        if (m_bEps)
            m_out.Write("%%EOF\n");
        else
            m_out.Printf("%%%%Trailer\n%%%%Pages: %ld\n", static_cast<long>(m_nPageCount));
        result = m_out.Close() ? 0 : -1;
    }
    // Emptied even when nothing was open: each export registers its own.
    m_fonts.clear();
    m_colors.clear();
    return result;
}

void CPsDevice::Reset()
{
    m_out.Abandon();
    m_fonts.clear();
    m_colors.clear();
    m_strFileName = "default.ps";
    m_dScale = 1.0;
    m_nResolutionX = kResolution;
    m_nResolutionY = kResolution;
    // Follows the resolutions it computes from and precedes the box, which copies its result.
    SetDefaultPage();
    m_dBoxLeft = 0;
    m_dBoxBottom = 0;
    m_dBoxRight = m_nPageWidth;
    m_dBoxTop = m_nPageHeight;
    m_bEps = true;
    m_nPageCount = 0;
    m_dOffsetX = 0;
    m_dOffsetY = 0;
    m_bPatternLines = false;
    m_bGradientLines = false;
    m_bOutlineFonts = false;
    m_fixedTime.reset();
}

void CPsDevice::SetCreationTimeForTests(const std::tm* pTime)
{
    // Copies the value, so the caller's tm need not outlive the call.
    if (pTime)
        m_fixedTime = *pTime;
    else
        m_fixedTime.reset();
}
