// The order the search visits the units of a page in (library/SearchPage.cpp).
#pragma once

#include "platform/base/WinTypes.h"

class CPaint;

// Forward walks visit each group's members from the last to the first,
// backward walks from the first to the last.
CPaint* FirstSearchUnit(CPaint* pRoot, int bBackwards);
CPaint* LastSearchUnit(CPaint* pRoot, int bBackwards);
// The unit after pUnit; it wraps at the page's top level.
CPaint* NextSearchUnit(CPaint* pUnit, CPaint* pRoot, int bBackwards);
