// CMapSettings: the application settings that the placement of mind-map
// branches reads, as the view context reaches them. The application shell
// implements it over its profile settings; a context without one uses the
// defaults.
#pragma once

class CMapSettings {
public:
    virtual ~CMapSettings() = default;

    // "DistanceBetweenBranches": the gap between neighbouring branches at
    // drawing scale 1, page units. A negative answer means the settings hold
    // no usable value.
    virtual double GetDistanceBetweenBranches() const = 0;
};
