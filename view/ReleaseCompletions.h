// The release's completions of the drags that end on one object or on
// picked handles, and the common end's part for a new object
// (VelmoraViewCompleteHandles.cpp). They work on the view's gesture
// members as the release's switch leaves them.
#pragma once

#include "engine/cells/DRect.h"

class CPaint;
class CVelmoraView;

// Modes 3, 4, 6, 15, 19, 23 to 27, 30, 35, 37, 39 and 41; non-zero when the
// document changed. offset: the release's move offset.
int CompleteHandleDrag(CVelmoraView& view, int nMode, const CDPoint& offset);
// The object in m_pHitShape idle again; a new one of modes 3, 4, 6 and 26
// recorded as added to the page's root, joined to the press's first object
// in a connect mode, and a new text box's text edited.
void FinishNewObject(CVelmoraView& view, int nMode);
// Kind 48 for a new object of the page's root group.
void RecordObjectAdded(CVelmoraView& view, CPaint* pObject);
// Kinds 115 and 116 for a line glued at its begin and at its end.
void RecordEndGlue(CVelmoraView& view, CPaint* pObject);
