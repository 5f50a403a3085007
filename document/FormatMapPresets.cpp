// The seven built-in themes of a format map.
#include "document/FormatMap.h"

#include "resources/DocumentIds.h"

namespace {

// What a theme sets beyond the defaults; -1 leaves the default.
struct Preset {
    int nFillFore;
    int nFillBack;
    int nFillPattern;
    int nSubShape;
    int nTopicShape;
};

constexpr Preset kPresets[CFormatMap::kPresetCount] = {
    {-1, -1, -1, -1, -1},  // Default
    {-1, -1, -1, 1, 3},    // Straight
    {7, -1, 52, 3, 6},     // Arrow
    {5, -1, 52, -1, 7},    // Cloudy
    {1, 2, 52, 2, 8},      // Rectangular
    {5, 4, 52, -1, 9},     // Round
    {2, 1, 52, 1, 10},     // Star
};

void SetIfGiven(CFormatInt& holder, int nValue)
{
    if (nValue >= 0)
        holder.Set(nValue);
}

// Line n (from 0) of the main-branch form names; empty past the last.
CString MainFormName(int nLine)
{
    CString strFirst;
    CString strMore;
    strFirst.LoadString(IDS_MAIN_BRANCH_FORMS);
    strMore.LoadString(IDS_MAIN_BRANCH_FORMS_MORE);
    CString strNames = strFirst + "\n" + strMore;
    for (int nStart = 0, nIndex = 0; nStart <= strNames.GetLength(); ++nIndex) {
        int nEnd = strNames.Find('\n', nStart);
        if (nEnd < 0)
            nEnd = strNames.GetLength();
        if (nIndex == nLine)
            return strNames.Mid(nStart, nEnd - nStart);
        nStart = nEnd + 1;
    }
    return CString();
}

}  // namespace

void CFormatMap::ApplyPreset(int nPreset)
{
    SetDefaults();
    if (nPreset <= 0 || nPreset >= kPresetCount) {
        CString strName;
        strName.LoadString(IDS_THEME_DEFAULT);
        m_strName = strName;
        return;
    }
    const Preset& preset = kPresets[nPreset];
    SetIfGiven(topic_fill_fore, preset.nFillFore);
    SetIfGiven(topic_fill_back, preset.nFillBack);
    SetIfGiven(topic_fill_pattern, preset.nFillPattern);
    SetIfGiven(sub_shape, preset.nSubShape);
    SetIfGiven(topic_shape, preset.nTopicShape);
    // The theme is named after its main-branch form.
    m_strName = MainFormName(topic_shape.Get());
}
