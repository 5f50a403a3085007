// EnumFontFamiliesEx: the installed scalable families in name order, one
// call for each charset a family reports (in the charset table's order),
// with the records GDI gives TrueType fonts (ENUMLOGFONTEX and
// NEWTEXTMETRICEX) filled from the face at a 16-pixel cell.
#include "platform/gdi/FontInternal.h"

#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstring>

namespace platform::gdi {

namespace {

void CopyName(BYTE* dst, size_t size, const std::string& s)
{
    size_t n = std::min(s.size(), size - 1);
    std::memcpy(dst, s.data(), n);
    dst[n] = 0;
}

// Face names compare folding A-Z only.
bool SameName(const std::string& a, const std::string& b)
{
    auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; };
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return fold(x) == fold(y); });
}

}  // namespace

}  // namespace platform::gdi

using namespace platform::gdi;

int EnumFontFamiliesEx(HDC hdc, const LOGFONT* lf, FONTENUMPROC proc, LPARAM lParam, DWORD)
{
    // Any DC, a printer's among them, enumerates the same faces.
    if (!DCFromHandle(hdc) || !lf || !proc)
        return 0;
    std::string wanted(lf->lfFaceName, strnlen(lf->lfFaceName, LF_FACESIZE));
    int result = 1;
    for (const EnumFamily& family : EnumerableFamilies()) {
        // The face's metrics, realised once for all its charsets.
        std::shared_ptr<FontInstance> inst;
        for (BYTE charset : family.charsets.charsets) {
            if (lf->lfCharSet != DEFAULT_CHARSET && lf->lfCharSet != charset)
                continue;
            std::string name;
            // Names the code page cannot hold, or too long for a LOGFONT,
            // are left out: the program could not ask for them.
            if (!platform::Utf8ToAnsi(family.name, name, platform::CharsetToCodePage(charset))
                || name.size() >= LF_FACESIZE)
                continue;
            if (!wanted.empty() && !SameName(wanted, name))
                continue;
            ENUMLOGFONTEX elf{};
            elf.elfLogFont.lfHeight = 16;
            elf.elfLogFont.lfWeight = FW_NORMAL;
            elf.elfLogFont.lfCharSet = family.charsets.charsets.front();
            elf.elfLogFont.lfOutPrecision = OUT_STROKE_PRECIS;
            elf.elfLogFont.lfClipPrecision = CLIP_STROKE_PRECIS;
            elf.elfLogFont.lfQuality = DRAFT_QUALITY;
            std::memcpy(elf.elfLogFont.lfFaceName, name.data(), name.size());
            if (!inst)
                inst = GetFontInstance(elf.elfLogFont);
            if (!inst)
                break;
            elf.elfLogFont.lfCharSet = charset;
            elf.elfLogFont.lfPitchAndFamily =
                BYTE((inst->m_tm.tmPitchAndFamily & 0xF0)
                     | ((inst->m_tm.tmPitchAndFamily & TMPF_FIXED_PITCH) ? VARIABLE_PITCH : FIXED_PITCH));
            CopyName(elf.elfFullName, sizeof elf.elfFullName, name);
            CopyName(elf.elfStyle, sizeof elf.elfStyle, "Regular");
            CopyName(elf.elfScript, sizeof elf.elfScript, ScriptOfCharset(charset));
            NEWTEXTMETRICEX ntm{};
            ntm.ntmTm.tm = inst->m_tm;
            ntm.ntmTm.tm.tmCharSet = charset;
            ntm.ntmTm.ntmFlags = 0x40;  // NTM_REGULAR
            FT_Face face = inst->m_face->m_face;
            ntm.ntmTm.ntmSizeEM = face->units_per_EM;
            ntm.ntmTm.ntmCellHeight = UINT(face->ascender - face->descender);
            ntm.ntmTm.ntmAvgWidth = UINT(std::max<LONG>(inst->m_tm.tmAveCharWidth, 0));
            if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
                os2 && os2->version != 0xFFFF) {
                ntm.ntmFontSig.fsUsb[0] = DWORD(os2->ulUnicodeRange1);
                ntm.ntmFontSig.fsUsb[1] = DWORD(os2->ulUnicodeRange2);
                ntm.ntmFontSig.fsUsb[2] = DWORD(os2->ulUnicodeRange3);
                ntm.ntmFontSig.fsUsb[3] = DWORD(os2->ulUnicodeRange4);
                ntm.ntmFontSig.fsCsb[0] = DWORD(os2->ulCodePageRange1);
                ntm.ntmFontSig.fsCsb[1] = DWORD(os2->ulCodePageRange2);
            }
            const DWORD fontType = family.charsets.bTrueType ? TRUETYPE_FONTTYPE : 0;
            result = proc(&elf.elfLogFont, &ntm.ntmTm.tm, fontType, lParam);
            if (result == 0)
                return result;
        }
    }
    return result;
}
