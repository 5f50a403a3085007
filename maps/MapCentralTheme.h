// CMapCentralTheme: Turn Into Central Theme, which makes every selected
// plain object the central theme of a map of its own.
#pragma once

#include "platform/base/WinTypes.h"

class CMapViewRole;

class CMapCentralTheme {
public:
    explicit CMapCentralTheme(CMapViewRole& view);

    // Whether a selected object is plain (role 0) and not a guide.
    BOOL CanTurnIntoCentralTheme() const;
    // Each selected plain object that is not a guide becomes a central
    // theme with the connection point its branches will take. One step;
    // answers the number of themes made.
    int TurnIntoCentralTheme();

private:
    CMapViewRole& m_view;
};
