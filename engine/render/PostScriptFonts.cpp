// The prolog's font definitions: re-encoded resident fonts and Type 3
// outline fonts, with the names they are defined under.
#include "engine/render/PostScriptFonts.h"

#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/PostScriptDevice.h"
#include "engine/render/PostScriptGlyphNames.h"
#include "engine/render/PostScriptOutput.h"

namespace {

using CodeNames = std::array<CString, 256>;

CodeNames NamesOfCodePage(int nCodePage)
{
    CodeNames names;
    for (int code = 0; code < 256; ++code)
        names[size_t(code)] = PsGlyphName(code, nCodePage);
    return names;
}

const char* NameOrNotdef(const CString& name)
{
    return name.IsEmpty() ? ".notdef" : static_cast<LPCTSTR>(name);
}

// A name that can follow '/' as it stands: printable ASCII without the
// PostScript delimiters.
bool IsPlainPsName(const CString& name)
{
    if (name.IsEmpty() || name.GetLength() > 127)
        return false;
    for (char c : name.view()) {
        if (c <= ' ' || c > '~')
            return false;
        switch (c) {
        case '(':
        case ')':
        case '<':
        case '>':
        case '[':
        case ']':
        case '{':
        case '}':
        case '/':
        case '%':
            return false;
        default:
            break;
        }
    }
    return true;
}

bool HasCode(int nCode)
{
    return nCode >= 0 && nCode < 256;
}

}  // namespace

int PsFontKeyStyle(DWORD nKey)
{
    return int((nKey >> 24) & 3);
}

void BuildPsName(PsFont& font, int nStyle)
{
    static const char* const kStyleWords[4] = {"_plain", "_bold", "_oblique", "_boldoblique"};
    // ASCII letters only: the name stays a plain PostScript name and the file
    // 7-bit, whatever the face name's code page holds.
    std::string name = "tvsfnt_";
    for (char c : font.strFaceName.view()) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            name += c;
    }
    int cp = font.nCodePage < 0 ? -font.nCodePage : font.nCodePage;
    name += '_';
    name += char('0' + (cp / 10) % 10);
    name += char('0' + cp % 10);
    name += '_';
    name += kStyleWords[nStyle & 3];
    font.strPsName = CString(std::string_view(name));
}

void PsWriteReencodedFonts(CPsOutput& out, PsFontTable& fonts)
{
    for (auto& [key, font] : fonts) {
        BuildPsName(font, PsFontKeyStyle(key));
        const CodeNames names = NamesOfCodePage(font.nCodePage);
        out.Printf("/%s findfont\n",
                   IsPlainPsName(font.strBaseFont) ? static_cast<LPCTSTR>(font.strBaseFont) : "Helvetica");
        out.Write("dup length dict begin\n"
                  "{ 1 index /FID ne\n"
                  " { def }\n"
                  " { pop pop }\n"
                  "   ifelse\n"
                  "} forall\n"
                  "  /Encoding [ \n");
        for (const CString& name : names)
            out.Printf(" /%s\n", NameOrNotdef(name));
        out.Write(" ] def\n"
                  "currentdict\n"
                  "end\n");
        out.Printf("/%s exch definefont pop\n", static_cast<LPCTSTR>(font.strPsName));
    }
}

void WriteGlyphOutline(CPsOutput& out, const PsGlyph& glyph)
{
    const auto& pts = glyph.points;
    const auto& starts = glyph.contourStarts;
    if (pts.empty())
        return;
    const int count = int(pts.size());
    for (size_t c = 0; c + 1 < starts.size(); ++c) {
        const int first = starts[c];
        const int end = starts[c + 1];
        // Starts come from outside the writer: a contour that does not lie
        // inside the points is skipped.
        if (first < 0 || end > count || first >= end)
            continue;
        out.Printf("%.2f %.2f m\n", pts[size_t(first)].x, pts[size_t(first)].y);
        for (int i = first + 1; i < end; ++i) {
            const PsGlyphPoint& p = pts[size_t(i)];
            if (p.nKind == PsGlyphPoint::kOffCurve) {
                const PsGlyphPoint& p0 = pts[size_t(i - 1)];
                const PsGlyphPoint& p1 = pts[size_t(i + 1 < end ? i + 1 : first)];
                out.Printf("%.2f %.2f %.2f %.2f %.2f %.2f c\n", (p0.x + 2 * p.x) / 3, (p0.y + 2 * p.y) / 3,
                           (p1.x + 2 * p.x) / 3, (p1.y + 2 * p.y) / 3, p1.x, p1.y);
            } else {
                out.Printf("%.2f %.2f l\n", p.x, p.y);
            }
        }
        out.Write("closepath\n");
    }
    out.Write("eofill\n");
}

void PsWriteOutlineFonts(CPsOutput& out, PsFontTable& fonts)
{
    for (auto& [key, font] : fonts) {
        BuildPsName(font, PsFontKeyStyle(key));
        CodeNames names = NamesOfCodePage(font.nCodePage);
        // Codes without a glyph: their names would be found in the Encoding
        // but not among the widths.
        std::array<bool, 256> hasGlyph{};
        for (const PsGlyph& glyph : font.glyphs) {
            if (HasCode(glyph.nCode))
                hasGlyph[size_t(glyph.nCode)] = true;
        }
        for (size_t code = 0; code < 256; ++code) {
            if (!hasGlyph[code])
                names[code].Empty();
        }
        // The glyph procedures: the first glyph of each name. Codes that a
        // code page leaves undefined share the name of a defined neighbour
        // (cp1252's 81 prints as the Euro of 80), and the font's glyph for
        // such a code is its missing-glyph box, which must not replace the
        // neighbour's.
        std::vector<std::pair<const PsGlyph*, CString>> named;
        std::set<std::string> seen;
        for (const PsGlyph& glyph : font.glyphs) {
            if (!HasCode(glyph.nCode) || names[size_t(glyph.nCode)].IsEmpty())
                continue;
            const CString& name = names[size_t(glyph.nCode)];
            if (seen.insert(name.str()).second)
                named.emplace_back(&glyph, name);
        }

        out.Write("8 dict begin\n"
                  " /FontType 3 def\n"
                  " /FontMatrix [0.001 0 0 0.001 0 0] def\n");
        out.Printf(" /FontBBox [%d %d %d %d] def\n", font.nLeft, font.nBottom, font.nRight, font.nTop);
        out.Write(" /Encoding 256 array def\n");
        for (int code = 0; code < 256; ++code)
            out.Printf("       Encoding %d /%s put\n", code, NameOrNotdef(names[size_t(code)]));
        // The count takes in .notdef, so that a level 1 interpreter, whose
        // dictionaries do not grow, has room for every procedure.
        out.Printf(" /CharProcs %d dict def\n", int(named.size()) + 1);
        out.Write("    CharProcs begin\n"
                  "    /.notdef { } bind def\n");
        for (const auto& [glyph, name] : named) {
            out.Printf(" /%s\n", static_cast<LPCTSTR>(name));
            out.Write(" {\n");
            WriteGlyphOutline(out, *glyph);
            out.Write(" } bind def\n");
        }
        out.Write("end\n"
                  "/BuildGlyph\n"
                  "{\n"
                  " /my_widths 256 dict def\n"
                  "  my_widths begin\n");
        out.Printf("       /%s %g def\n", ".notdef", font.dBoxWidth / 2);
        for (const auto& [glyph, name] : named)
            out.Printf("       /%s %g def\n", static_cast<LPCTSTR>(name), double(glyph->nAdvance));
        out.Write("  end\n"
                  "  dup\n"
                  "  my_widths\n"
                  "  exch\n"
                  "  get\n"
                  "  0\n");
        out.Printf(" %d %d %d %d\n", font.nLeft, font.nBottom, font.nRight, font.nTop);
        out.Write(" setcachedevice\n"
                  " exch\n"
                  " /CharProcs\n"
                  " get\n"
                  " exch\n"
                  " 2 copy known not\n"
                  " { pop /.notdef}\n"
                  " if\n"
                  " get exec\n"
                  "} bind def\n"
                  "/BuildChar\n"
                  "{\n"
                  "    1 index /Encoding get exch get\n"
                  "    1 index /BuildGlyph get exec\n"
                  "} bind def\n"
                  "currentdict\n"
                  "end\n");
        out.Printf("/%s exch definefont pop\n", static_cast<LPCTSTR>(font.strPsName));
    }
}

int PsAddFont(int nKey, const PsFont& font)
{
    pswrite.m_fonts[DWORD(nKey)] = font;
    return 0;
}

int PsAddGlyph(int nKey, const PsGlyph& glyph)
{
    pswrite.m_fonts[DWORD(nKey)].glyphs.push_back(glyph);
    return 0;
}

void CPsDevice::WriteReencodedFonts()
{
    PsWriteReencodedFonts(m_out, m_fonts);
}

void CPsDevice::WriteOutlineFonts()
{
    PsWriteOutlineFonts(m_out, m_fonts);
}
