// Turn Into Central Theme.
#include "maps/MapCentralTheme.h"

#include <vector>

#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "maps/MapBranches.h"
#include "maps/MapUndo.h"
#include "maps/MapViewRole.h"

namespace {

bool IsPlainObject(const CPaint* pShape)
{
    return pShape != nullptr && pShape->GetRole() == ROLE_NONE && pShape->GetType() != SHAPE_GUIDE;
}

}  // namespace

CMapCentralTheme::CMapCentralTheme(CMapViewRole& view)
    : m_view(view)
{
}

BOOL CMapCentralTheme::CanTurnIntoCentralTheme() const
{
    for (int i = 0; i < m_view.GetMapSelectionCount(); i++)
        if (IsPlainObject(m_view.GetMapSelected(i)))
            return TRUE;
    return FALSE;
}

int CMapCentralTheme::TurnIntoCentralTheme()
{
    if (m_view.GetMapSelectionCount() == 0)
        return 0;
    // Taken first: a shape without text is wrapped in a new group, which
    // takes its place in the selection.
    std::vector<CPaint*> shapes;
    for (int i = 0; i < m_view.GetMapSelectionCount(); i++)
        if (CPaint* pShape = m_view.GetMapSelected(i); IsPlainObject(pShape))
            shapes.push_back(pShape);
    CMapBranches branches(m_view);
    int nMade = 0;
    map_undo::Begin(m_view);
    for (CPaint* pShape : shapes) {
        CPaint* pTheme = branches.MakeCentralTheme(pShape);
        if (pTheme == nullptr)
            continue;
        pTheme->AddChildConnection();
        ++nMade;
    }
    // The step takes its name from its records.
    map_undo::End(m_view);
    m_view.RefreshMapViews();
    return nMade;
}
