// Matching a LOGFONT to an installed face through fontconfig. The Windows
// family names the program asks for are replaced here, in one table, by
// installed faces with the same metrics (Arial by Liberation Sans...), and
// each LOGFONT's match is cached, so fontconfig is asked once per font.
#include "platform/gdi/FontInternal.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace platform::gdi {

namespace {

// Which kind of face a table entry stands for.
enum class Kind { Sans, Serif, Mono, Symbol, Dingbats };

struct Substitute {
    const char* name;
    Kind kind;
};

// Windows names and what replaces them. Names compare without case, as
// Windows face names do.
constexpr Substitute kSubstitutes[] = {
    {"Arial", Kind::Sans},
    {"Helvetica", Kind::Sans},
    {"Helv", Kind::Sans},
    {"MS Sans Serif", Kind::Sans},
    {"MS Shell Dlg", Kind::Sans},
    {"MS Shell Dlg 2", Kind::Sans},
    {"System", Kind::Sans},
    {"Microsoft Sans Serif", Kind::Sans},
    {"Times New Roman", Kind::Serif},
    {"Times", Kind::Serif},
    {"Tms Rmn", Kind::Serif},
    {"MS Serif", Kind::Serif},
    {"Courier New", Kind::Mono},
    {"Courier", Kind::Mono},
    {"Fixedsys", Kind::Mono},
    {"Terminal", Kind::Mono},
    {"Symbol", Kind::Symbol},
    {"Wingdings", Kind::Dingbats},
};

// The installed faces for each kind, best first. The first of the sans
// list is also the default face.
const std::vector<std::string>& FamiliesOf(Kind kind)
{
    static const std::vector<std::string> sans{"Liberation Sans", "Arimo", "DejaVu Sans"};
    static const std::vector<std::string> serif{"Liberation Serif", "Tinos", "DejaVu Serif"};
    static const std::vector<std::string> mono{"Liberation Mono", "Cousine", "DejaVu Sans Mono"};
    static const std::vector<std::string> symbol{"Symbol", "Standard Symbols PS", "OpenSymbol"};
    // No installed face has Wingdings' pictures at Wingdings' codes: without
    // it, the default face stands in.
    static const std::vector<std::string> dingbats{"Wingdings"};
    switch (kind) {
    case Kind::Serif:
        return serif;
    case Kind::Mono:
        return mono;
    case Kind::Symbol:
        return symbol;
    case Kind::Dingbats:
        return dingbats;
    default:
        return sans;
    }
}

bool EqualNoCase(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b) {
        char ca = (*a >= 'A' && *a <= 'Z') ? char(*a + 32) : *a;
        char cb = (*b >= 'A' && *b <= 'Z') ? char(*b + 32) : *b;
        if (ca != cb)
            return false;
    }
    return *a == *b;
}

std::string FaceOf(const LOGFONT& lf)
{
    size_t n = 0;
    while (n < LF_FACESIZE && lf.lfFaceName[n])
        ++n;
    return std::string(lf.lfFaceName, n);
}

// The language fontconfig should cover for a character set.
const char* LanguageOf(int charset)
{
    switch (charset) {
    case RUSSIAN_CHARSET:
        return "ru";
    case GREEK_CHARSET:
        return "el";
    case EASTEUROPE_CHARSET:
        return "pl";
    case TURKISH_CHARSET:
        return "tr";
    case BALTIC_CHARSET:
        return "lt";
    case HEBREW_CHARSET:
        return "he";
    case ARABIC_CHARSET:
        return "ar";
    case VIETNAMESE_CHARSET:
        return "vi";
    default:
        return nullptr;
    }
}

// Asks fontconfig for its best face for family (null: the generic name
// fallback) with the LOGFONT's style. Fills m and returns true when a face
// was found; the family found may differ from the one asked for.
bool Query(const char* family, const LOGFONT& lf, FontMatch& m)
{
    FcPattern* pat = FcPatternCreate();
    if (!pat)
        return false;
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    int weight = lf.lfWeight <= 0 ? FW_NORMAL : std::min<int>(lf.lfWeight, 1000);
    FcPatternAddInteger(pat, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pat, FC_SLANT, lf.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    if (const char* lang = LanguageOf(lf.lfCharSet))
        FcPatternAddString(pat, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    // The best face that has tables (TrueType or OpenType), which GDI's
    // metrics and GetFontData need, or else the best face at all. The order
    // of fontconfig's sort is that of its match.
    FcResult result = FcResultNoMatch;
    FcFontSet* sorted = FcFontSort(nullptr, pat, FcTrue, nullptr, &result);
    FcPatternDestroy(pat);
    if (!sorted)
        return false;
    FcPattern* found = nullptr;
    for (int i = 0; i < sorted->nfont && !found; ++i) {
        FcChar8* format = nullptr;
        if (FcPatternGetString(sorted->fonts[i], FC_FONTFORMAT, 0, &format) == FcResultMatch
            && (std::strcmp(reinterpret_cast<const char*>(format), "TrueType") == 0
                || std::strcmp(reinterpret_cast<const char*>(format), "CFF") == 0))
            found = sorted->fonts[i];
    }
    if (!found && sorted->nfont > 0)
        found = sorted->fonts[0];
    if (!found) {
        FcFontSetDestroy(sorted);
        return false;
    }
    FcChar8* file = nullptr;
    FcChar8* fam = nullptr;
    int index = 0;
    int fcWeight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    bool ok = FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch;
    if (ok) {
        FcPatternGetInteger(found, FC_INDEX, 0, &index);
        FcPatternGetInteger(found, FC_WEIGHT, 0, &fcWeight);
        FcPatternGetInteger(found, FC_SLANT, 0, &slant);
        m.file = reinterpret_cast<const char*>(file);
        m.nIndex = index & 0xFFFF;  // the high bits name a variable font's instance
        m.family = FcPatternGetString(found, FC_FAMILY, 0, &fam) == FcResultMatch
            ? reinterpret_cast<const char*>(fam)
            : std::string();
        m.nWeight = FcWeightToOpenType(fcWeight);
        m.bItalic = slant != FC_SLANT_ROMAN;
    }
    FcFontSetDestroy(sorted);
    return ok;
}

const Substitute* FindSubstitute(const std::string& face)
{
    for (const Substitute& s : kSubstitutes)
        if (EqualNoCase(s.name, face.c_str()))
            return &s;
    return nullptr;
}

Kind KindForEmptyFace(int charset, int pitchAndFamily)
{
    if (charset == SYMBOL_CHARSET)
        return Kind::Symbol;
    if ((pitchAndFamily & 3) == FIXED_PITCH || (pitchAndFamily & 0xF0) == FF_MODERN)
        return Kind::Mono;
    if ((pitchAndFamily & 0xF0) == FF_ROMAN)
        return Kind::Serif;
    return Kind::Sans;
}

// Tries each family in turn; the first that fontconfig really has wins.
bool QueryFirstInstalled(const std::vector<std::string>& families, const LOGFONT& lf, FontMatch& m)
{
    for (const std::string& family : families) {
        FontMatch candidate;
        if (Query(family.c_str(), lf, candidate) && EqualNoCase(candidate.family.c_str(), family.c_str())) {
            m = candidate;
            return true;
        }
    }
    return false;
}

std::unique_ptr<FontMatch> Resolve(const LOGFONT& lf)
{
    auto m = std::make_unique<FontMatch>();
    std::string face = FaceOf(lf);
    const Substitute* sub = face.empty() ? nullptr : FindSubstitute(face);
    if (face.empty() || sub) {
        Kind kind = sub ? sub->kind : KindForEmptyFace(lf.lfCharSet, lf.lfPitchAndFamily);
        if (QueryFirstInstalled(FamiliesOf(kind), lf, *m)) {
            m->bSymbol = kind == Kind::Symbol || kind == Kind::Dingbats;
            return m;
        }
        // A symbol face that is not installed, or no face of the kind: the
        // default face.
        if (QueryFirstInstalled(FamiliesOf(Kind::Sans), lf, *m))
            return m;
        return Query("sans-serif", lf, *m) ? std::move(m) : nullptr;
    }
    // Any other name: fontconfig's best match, which may be another family.
    if (Query(face.c_str(), lf, *m))
        return m;
    return Query("sans-serif", lf, *m) ? std::move(m) : nullptr;
}

std::string MatchKey(const LOGFONT& lf)
{
    std::string key;
    for (char c : FaceOf(lf))
        key += (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
    key += '\x01';
    int weight = lf.lfWeight <= 0 ? FW_NORMAL : std::min<int>(lf.lfWeight, 1000);
    key += std::to_string(weight);
    key += lf.lfItalic ? 'i' : 'r';
    key += char('A' + (lf.lfCharSet >> 4));
    key += char('A' + (lf.lfCharSet & 15));
    key += char('A' + (lf.lfPitchAndFamily >> 4));
    key += char('A' + (lf.lfPitchAndFamily & 15));
    return key;
}

}  // namespace

std::vector<std::string> SubstituteFamilies(const char* face, int charset, int pitchAndFamily)
{
    std::string name = face ? face : "";
    if (name.empty())
        return FamiliesOf(KindForEmptyFace(charset, pitchAndFamily));
    const Substitute* sub = FindSubstitute(name);
    return sub ? FamiliesOf(sub->kind) : std::vector<std::string>();
}

const FontMatch* MatchFont(const LOGFONT& lf)
{
    static std::unordered_map<std::string, std::unique_ptr<FontMatch>> s_cache;
    std::string key = MatchKey(lf);
    auto it = s_cache.find(key);
    if (it != s_cache.end())
        return it->second.get();
    std::unique_ptr<FontMatch> m = Resolve(lf);
    const FontMatch* p = m.get();
    s_cache.emplace(std::move(key), std::move(m));
    return p;
}

}  // namespace platform::gdi
