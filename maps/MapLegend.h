// CMapLegend: the legend of a page, a framed group (role 23) with one row
// per quick symbol used on the page, a copy of the symbol and its name;
// Insert Legend and Refresh Legend.
#pragma once

#include <functional>

#include "platform/base/WinTypes.h"

class CMapViewRole;
class CPaint;

class CMapLegend {
public:
    // What BuildLegend did.
    enum class Result {
        // A new legend is on the page.
        Built,
        // The page uses no quick symbol (or the symbols library is not
        // loaded): nothing was built, and a legend has nothing to show.
        NoSymbols,
        // The build failed and left the page as it was; the user was told.
        Failed,
    };

    explicit CMapLegend(CMapViewRole& view);

    // Whether the symbols library is loaded and the page uses a quick symbol.
    BOOL CanInsertLegend() const;
    // Replaces every legend of the page by a new one at its place, or adds
    // one when the page has none. One step.
    void InsertLegend();
    // Rebuilds the first selected object when it is a legend. One step;
    // FALSE when the first selected object is no legend.
    BOOL RefreshLegend();

    // Builds a legend of the page's quick symbols on top of the page and
    // selects it. With pOld the new one takes its frame's line and fill and
    // its upper left corner; pOld itself stays, for the caller to delete
    // unless the build failed. A legend is put on the page only complete:
    // a build that fails on the way removes what it made and says so
    // (there is not enough memory), and a missing "TextBox" master is named.
    Result BuildLegend(CPaint* pOld, CPaint** ppNew = nullptr);

    // Called before each row is built with its index (tests make a build
    // fail there); an empty function removes it.
    static void SetRowProbe(std::function<void(int nRow)> probe);

private:
    CMapViewRole& m_view;
};
