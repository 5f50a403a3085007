// The EPS export's font records, read from the face selected into a
// screen-compatible device context.
#include <cstring>
#include <vector>

#include "document/EpsFontRecord.h"
#include "document/EpsGlyphOutline.h"
#include "engine/render/FontTable.h"
#include "engine/render/TrueType.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/GdiText.h"
#include "platform/mfc/ScopedGdi.h"

namespace {

// The outlines are read 1000 units high: the writer's glyph unit.
constexpr int kEmUnits = 1000;
// The advance a glyph gets, as a share of the character's width.
constexpr double kAdvanceShare = 0.95;
// A font file larger than this is not read for its name.
constexpr DWORD kMaxFontFileBytes = 64u << 20;
// A glyph outline larger than this is not taken.
constexpr DWORD kMaxOutlineBytes = 1u << 20;

DWORD TableTag(const char (&tag)[5])
{
    DWORD value = 0;
    std::memcpy(&value, tag, 4);  // the tag's bytes in file order
    return value;
}

// The name record of the selected face's file, when it has one.
void ReadPostScriptName(HDC hdc, CString& strName)
{
    const DWORD nSize = GetFontData(hdc, 0, 0, nullptr, 0);
    if (nSize == GDI_ERROR || nSize == 0 || nSize > kMaxFontFileBytes)
        return;
    std::vector<BYTE> bytes(nSize);
    if (GetFontData(hdc, 0, 0, bytes.data(), nSize) != nSize)
        return;
    std::string path;
    int nFace = 0;
    if (!platform::GetFontFileInfo(hdc, path, nFace))
        nFace = 0;
    CString strFound;
    if (TtReadPostScriptName(TtBuffer{bytes.data(), bytes.size()}, strFound, nFace) && !strFound.IsEmpty())
        strName = strFound;
}

// A face whose file holds PostScript outlines.
bool HasCffTable(HDC hdc)
{
    return GetFontData(hdc, TableTag("CFF "), 0, nullptr, 0) != GDI_ERROR
        || GetFontData(hdc, TableTag("CFF2"), 0, nullptr, 0) != GDI_ERROR;
}

void ReadGlyphs(HDC hdc, const int (&widths)[256], CEpsFontRecord& record)
{
    static const MAT2 kIdentity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    if (HasCffTable(hdc)) {
        record.bCubicOutlines = true;
        return;
    }
    std::vector<BYTE> buffer;
    for (UINT nCode = 0; nCode < 256; ++nCode) {
        GLYPHMETRICS gm{};
        const DWORD nSize = GetGlyphOutline(hdc, nCode, GGO_NATIVE, &gm, 0, nullptr, &kIdentity);
        if (nSize == GDI_ERROR || nSize > kMaxOutlineBytes)
            continue;
        buffer.assign(nSize, 0);
        if (nSize > 0
            && GetGlyphOutline(hdc, nCode, GGO_NATIVE, &gm, nSize, buffer.data(), &kIdentity) == GDI_ERROR)
            continue;
        PsGlyph glyph;
        glyph.nCode = static_cast<int>(nCode);
        glyph.nAdvance = static_cast<int>(widths[nCode] * kAdvanceShare);
        const EpsOutlineResult result = EpsGlyphFromNativeOutline(buffer.data(), nSize, glyph);
        if (result == EpsOutlineResult::Cubic) {
            // Curves of the third degree: the face is left out whole.
            record.glyphs.clear();
            record.bCubicOutlines = true;
            return;
        }
        if (result == EpsOutlineResult::Ok)
            record.glyphs.push_back(std::move(glyph));
    }
}

void ReadSelectedFont(HDC hdc, bool bGlyphs, CEpsFontRecord& record)
{
    ReadPostScriptName(hdc, record.font.strBaseFont);

    int widths[256] = {};
    if (!GetCharWidth32(hdc, 0, 255, widths))
        std::memset(widths, 0, sizeof widths);

    OUTLINETEXTMETRIC otm{};
    if (GetOutlineTextMetrics(hdc, sizeof otm, &otm) != 0) {
        record.font.nLeft = otm.otmrcFontBox.left;
        record.font.nBottom = otm.otmrcFontBox.bottom;
        record.font.nRight = otm.otmrcFontBox.right;
        record.font.nTop = otm.otmrcFontBox.top;
    }
    record.font.dBoxWidth = double(record.font.nRight) - double(record.font.nLeft);

    if (bGlyphs)
        ReadGlyphs(hdc, widths, record);
}

}  // namespace

bool BuildEpsFontRecord(const CFontFace& face, int nStyle, bool bGlyphs, CEpsFontRecord& record)
{
    record = CEpsFontRecord();
    record.font.strFaceName = face.GetName();
    record.font.strBaseFont = record.font.strFaceName;
    record.font.nCodePage = static_cast<int>(platform::CharsetToCodePage(face.GetCharSet()));

    LOGFONT lf{};
    lf.lfHeight = -kEmUnits;
    lf.lfWeight = (nStyle & 1) != 0 ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (nStyle & 2) != 0 ? 1 : 0;
    lf.lfCharSet = face.GetCharSet();
    lf.lfOutPrecision = OUT_CHARACTER_PRECIS;
    lf.lfClipPrecision = CLIP_CHARACTER_PRECIS;
    lf.lfQuality = PROOF_QUALITY;
    lf.lfPitchAndFamily = VARIABLE_PITCH;
    std::strncpy(lf.lfFaceName, record.font.strFaceName, LF_FACESIZE - 1);

    HDC hdc = CreateCompatibleDC(nullptr);
    if (hdc == nullptr)
        return false;
    HFONT hFont = CreateFontIndirect(&lf);
    if (hFont == nullptr) {
        DeleteDC(hdc);
        return false;
    }
    {
        CGdiSelectGuard selectFont(hdc, hFont);
        ReadSelectedFont(hdc, bGlyphs, record);
    }
    DeleteObject(hFont);
    DeleteDC(hdc);
    return true;
}
