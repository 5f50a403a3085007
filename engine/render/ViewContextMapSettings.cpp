// CViewContext: the distance between mind-map branches, from the settings
// the application hands the context.
#include "engine/render/ViewContext.h"

#include <cmath>

#include "engine/render/MapSettings.h"

double CViewContext::GetBranchDistance() const
{
    double dDistance = kDefaultBranchDistance;
    if (m_pMapSettings != nullptr) {
        const double dSetting = m_pMapSettings->GetDistanceBetweenBranches();
        // A value that is no finite length would carry into every placed
        // branch's formulas.
        if (dSetting >= 0.0 && std::isfinite(dSetting))
            dDistance = dSetting;
    }
    return GetDrawingScale() * dDistance;
}
