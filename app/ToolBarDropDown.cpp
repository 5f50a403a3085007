// The drop-down buttons' records of alternative images and commands.
#include "app/ToolBarDropDown.h"

CToolBarDropDowns::~CToolBarDropDowns() = default;

ToolBarDropDown* CToolBarDropDowns::Add(int, UINT, int)
{
    return nullptr;
}

ToolBarDropDown* CToolBarDropDowns::Find(int)
{
    return nullptr;
}

int CToolBarDropDowns::SetCommands(int, const UINT*, int)
{
    return 0;
}

bool CToolBarDropDowns::FindCommand(UINT, ToolBarDropDown**, int*)
{
    return false;
}

BOOL CToolBarDropDowns::CopyImage(const ToolBarDropDown&, int, HIMAGELIST, int)
{
    return FALSE;
}
