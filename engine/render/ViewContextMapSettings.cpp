// CViewContext: the distance between mind-map branches, from the settings
// the application hands the context, or those of every context.
#include "engine/render/ViewContext.h"

#include <cmath>

#include "engine/render/MapSettings.h"

namespace {

const CMapSettings* s_pDefaultMapSettings = nullptr;

}  // namespace

void CViewContext::SetDefaultMapSettings(const CMapSettings* pSettings)
{
    s_pDefaultMapSettings = pSettings;
}

const CMapSettings* CViewContext::GetDefaultMapSettings()
{
    return s_pDefaultMapSettings;
}

double CViewContext::GetBranchDistance() const
{
    double dDistance = kDefaultBranchDistance;
    const CMapSettings* pSettings = m_pMapSettings != nullptr ? m_pMapSettings : s_pDefaultMapSettings;
    if (pSettings != nullptr) {
        const double dSetting = pSettings->GetDistanceBetweenBranches();
        // A value that is no finite length would carry into every placed
        // branch's formulas.
        if (dSetting >= 0.0 && std::isfinite(dSetting))
            dDistance = dSetting;
    }
    return GetDrawingScale() * dDistance;
}
