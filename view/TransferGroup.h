// The frame of a group made to carry copies off the page (Copy Object, the
// view's drag source, a library item's content): fitted round its content.
#pragma once

#include "engine/cells/DRect.h"

class CGroup;
class CViewContext;

// The group's box made round its members' bounds (at least dMinSize each
// way, the local pin in its middle, following the size), its origin moved
// to the bounds' least corner with the members staying where they are,
// then its pin put at (0, 0) under the identity transform; the group is
// left with no view context. Answers the pin before it went to (0, 0): the
// corner where the content lay.
CDPoint FitTransferGroup(CGroup& group, CViewContext* pContext, double dMinSize);
