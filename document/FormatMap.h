// CFormatValue, a value holder that remembers whether it was given a value
// and whether that value changed since, and CFormatMap, the 43 formats a mind
// map gives its main branches and sub-branches, with its stored record.
#pragma once

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CArchiveEx;

class CFormatMap {
public:
    CFormatMap();

    // The record of the "MIND" chunk at the chunk's version: every value,
    // then the theme name (read from version 1). Loading gives each value
    // through its holder's Set.
    void Serialize(CArchiveEx& ar, int nVersion);
    // Every changed flag and the pending field to 0.
    void ClearChanged();
};
