// The blank template's central theme: item 0 of the theme library, put at
// the page's centre as a generated map's theme is.
#pragma once

class CMapViewRole;

// FALSE when the library cannot be read or holds no item.
bool PlaceCentralTheme(CMapViewRole& view, const char* pszLibrary);
