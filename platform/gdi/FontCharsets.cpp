// The character sets a face reports: the code pages 1250..1258 whose
// letters its fontconfig coverage holds (all ASCII letters and at least 95 %
// of the letters the code page places in 0x80-0xFF), SYMBOL_CHARSET alone
// for a symbol face, and the installed families with the face that speaks
// for each, its charsets worked out once per face file.
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "platform/base/String.h"
#include "platform/gdi/FontInternal.h"

namespace platform::gdi {
namespace {

// Which bytes 0x80-0xFF are letters (Unicode general category L) in each
// code page, bit (byte - 0x80) of four words, in the order of kCharsets.
constexpr DWORD kLetterBytes[9][4] = {
    {0xD4005508u, 0x04200400u, 0xFF7FFFFFu, 0xFF7FFFFFu},  // 1252
    {0xF400F400u, 0xD628842Au, 0xFF7FFFFFu, 0x7F7FFFFFu},  // 1250
    {0xF401F40Bu, 0xF53C852Eu, 0xFFFFFFFFu, 0xFFFFFFFFu},  // 1251
    {0x00000008u, 0xD7200004u, 0xFFFBFFFFu, 0x7FFFFFFFu},  // 1253
    {0x94001508u, 0x04200400u, 0xFF7FFFFFu, 0xFF7FFFFFu},  // 1254
    {0x00000108u, 0x00200000u, 0x00700000u, 0x07FFFFFFu},  // 1255
    {0x9501F50Au, 0x00200400u, 0xFF7FFFFFu, 0x9A10FFFFu},  // 1256
    {0x00004000u, 0x85208500u, 0xFF7FFFFFu, 0x7F7FFFFFu},  // 1257
    {0x90001108u, 0x04200400u, 0xBF7BEFFFu, 0xBF7BEFFFu},  // 1258
};

constexpr CharsetInfo kCharsets[] = {
    {ANSI_CHARSET, 1252, "Western"},          {EASTEUROPE_CHARSET, 1250, "Central European"},
    {RUSSIAN_CHARSET, 1251, "Cyrillic"},      {GREEK_CHARSET, 1253, "Greek"},
    {TURKISH_CHARSET, 1254, "Turkish"},       {HEBREW_CHARSET, 1255, "Hebrew"},
    {ARABIC_CHARSET, 1256, "Arabic"},         {BALTIC_CHARSET, 1257, "Baltic"},
    {VIETNAMESE_CHARSET, 1258, "Vietnamese"}, {SYMBOL_CHARSET, 0, "Symbol"},
};
constexpr size_t kCodePages = 9;

char32_t DecodeUtf8(const std::string& s)
{
    if (s.empty())
        return 0;
    const auto b = static_cast<unsigned char>(s[0]);
    if (b < 0x80)
        return b;
    const size_t extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
    char32_t c = b & (0x3F >> extra);
    for (size_t k = 1; k <= extra && k < s.size(); ++k)
        c = (c << 6) | (static_cast<unsigned char>(s[k]) & 0x3F);
    return c;
}

// The letters of each code page's upper half as code points, made once.
const std::vector<std::vector<char32_t>>& CodePageLetters()
{
    static const std::vector<std::vector<char32_t>> s_letters = [] {
        std::vector<std::vector<char32_t>> letters(kCodePages);
        for (size_t i = 0; i < kCodePages; ++i) {
            for (int b = 0x80; b < 0x100; ++b) {
                if ((kLetterBytes[i][(b - 0x80) / 32] >> ((b - 0x80) % 32) & 1u) == 0)
                    continue;
                const std::string byte(1, static_cast<char>(b));
                const char32_t c = DecodeUtf8(platform::AnsiToUtf8(byte, kCharsets[i].codePage));
                if (c >= 0x80)
                    letters[i].push_back(c);
            }
        }
        return letters;
    }();
    return s_letters;
}

// The (3,0) cmap of a symbol font, or, for a font without sfnt tables, no
// Unicode charmap at all (its own encoding places the symbols).
struct FaceKind {
    bool bOpened = false;
    bool bSfnt = false;
    bool bSymbol = false;
};

FaceKind KindOfFace(const std::string& file, int index)
{
    FaceKind kind;
    FT_Library lib = FreeTypeLibrary();
    FT_Face face = nullptr;
    if (lib == nullptr || FT_New_Face(lib, file.c_str(), index, &face) != 0)
        return kind;
    kind.bOpened = true;
    kind.bSfnt = FT_IS_SFNT(face);
    bool bUnicode = false;
    for (int i = 0; i < face->num_charmaps; ++i) {
        const FT_CharMap cmap = face->charmaps[i];
        if (cmap->platform_id == 3 && cmap->encoding_id == 0)
            kind.bSymbol = true;
        if (cmap->encoding == FT_ENCODING_UNICODE)
            bUnicode = true;
    }
    if (!kind.bSfnt && !bUnicode)
        kind.bSymbol = true;
    FT_Done_Face(face);
    return kind;
}

// One face that speaks for its family, as fontconfig lists it.
struct ListedFace {
    std::string family;
    std::string file;
    int nIndex = 0;
    bool bSfntFile = false;  // fontconfig's format says TrueType or CFF
    int nSlant = 0;
    double dWeight = 0;
    double dWidth = 100;
    FcCharSet* pCoverage = nullptr;  // borrowed from the listing
};

// Upright, nearest the regular weight and width, TrueType or OpenType
// before other formats; then the file name, so the choice is stable.
bool Better(const ListedFace& a, const ListedFace& b)
{
    if (a.bSfntFile != b.bSfntFile)
        return a.bSfntFile;
    if ((a.nSlant == FC_SLANT_ROMAN) != (b.nSlant == FC_SLANT_ROMAN))
        return a.nSlant == FC_SLANT_ROMAN;
    const double dA = std::abs(a.dWeight - FC_WEIGHT_REGULAR) + std::abs(a.dWidth - FC_WIDTH_NORMAL);
    const double dB = std::abs(b.dWeight - FC_WEIGHT_REGULAR) + std::abs(b.dWidth - FC_WIDTH_NORMAL);
    if (dA != dB)
        return dA < dB;
    return a.file < b.file;
}

// Family names compare folding A-Z only.
int CompareNames(const std::string& a, const std::string& b)
{
    return ::CompareNoCaseAscii(a.c_str(), b.c_str());
}

}  // namespace

const CharsetInfo* CharsetTable(size_t& nCount)
{
    nCount = std::size(kCharsets);
    return kCharsets;
}

const char* ScriptOfCharset(BYTE charset)
{
    for (const CharsetInfo& info : kCharsets) {
        if (info.charset == charset)
            return info.script;
    }
    return "";
}

std::vector<BYTE> CharsetsOfCoverage(const std::function<bool(char32_t)>& has, bool bSymbol)
{
    if (bSymbol)
        return {SYMBOL_CHARSET};
    for (char32_t c = 'A'; c <= 'Z'; ++c) {
        if (!has(c) || !has(c + 32))
            return {};
    }
    std::vector<BYTE> charsets;
    const auto& letters = CodePageLetters();
    for (size_t i = 0; i < kCodePages; ++i) {
        const auto nHeld = static_cast<size_t>(std::count_if(letters[i].begin(), letters[i].end(), has));
        // At least 95 % of the letters, in whole numbers.
        if (nHeld * 100 >= letters[i].size() * 95)
            charsets.push_back(kCharsets[i].charset);
    }
    if (charsets.empty())
        charsets.push_back(ANSI_CHARSET);
    return charsets;
}

std::vector<EnumFamily> EnumerableFamilies()
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_INDEX, FC_FONTFORMAT, FC_SLANT, FC_WEIGHT,
                                            FC_WIDTH, FC_CHARSET, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    std::vector<ListedFace> faces;
    for (int i = 0; set != nullptr && i < set->nfont; ++i) {
        FcPattern* font = set->fonts[i];
        FcChar8* family = nullptr;
        FcChar8* file = nullptr;
        if (FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch
            || FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
            continue;
        ListedFace face;
        face.family = reinterpret_cast<const char*>(family);
        face.file = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(font, FC_INDEX, 0, &face.nIndex);
        FcChar8* format = nullptr;
        if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) == FcResultMatch) {
            const std::string strFormat = reinterpret_cast<const char*>(format);
            face.bSfntFile = strFormat == "TrueType" || strFormat == "CFF";
        }
        FcPatternGetInteger(font, FC_SLANT, 0, &face.nSlant);
        FcPatternGetDouble(font, FC_WEIGHT, 0, &face.dWeight);
        FcPatternGetDouble(font, FC_WIDTH, 0, &face.dWidth);
        FcPatternGetCharSet(font, FC_CHARSET, 0, &face.pCoverage);
        faces.push_back(std::move(face));
    }
    // Name order folding A-Z, the best face of each family first.
    std::sort(faces.begin(), faces.end(), [](const ListedFace& a, const ListedFace& b) {
        const int n = CompareNames(a.family, b.family);
        return n != 0 ? n < 0 : Better(a, b);
    });

    // A face's charsets are worked out once per file: the fonts installed
    // later are listed, those already seen cost nothing more.
    static std::mutex s_mutex;
    static std::map<std::pair<std::string, int>, FaceCharsets> s_known;
    std::lock_guard<std::mutex> lock(s_mutex);
    std::vector<EnumFamily> families;
    const ListedFace* pPrevious = nullptr;
    for (const ListedFace& face : faces) {
        const bool bSameFamily = pPrevious != nullptr && CompareNames(pPrevious->family, face.family) == 0;
        pPrevious = &face;
        if (bSameFamily)
            continue;
        const auto key = std::make_pair(face.file, face.nIndex);
        auto it = s_known.find(key);
        if (it == s_known.end()) {
            FaceCharsets charsets;
            const FaceKind kind = KindOfFace(face.file, face.nIndex);
            if (kind.bOpened) {
                const FcCharSet* coverage = face.pCoverage;
                charsets.charsets = CharsetsOfCoverage(
                    [coverage](char32_t c) {
                        return coverage != nullptr && FcCharSetHasChar(coverage, static_cast<FcChar32>(c));
                    },
                    kind.bSymbol);
                charsets.bTrueType = kind.bSfnt;
            }
            it = s_known.emplace(key, std::move(charsets)).first;
        }
        if (!it->second.charsets.empty())
            families.push_back({face.family, it->second});
    }
    if (set != nullptr)
        FcFontSetDestroy(set);
    return families;
}

}  // namespace platform::gdi
