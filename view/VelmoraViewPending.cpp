// Stand-ins of operations that work in progress fills in; each does the
// least its callers rely on, answering as the operation does when it cannot
// act.
#include "view/VelmoraView.h"

#include "engine/render/ViewContext.h"
#include "engine/shapes/ShapeCodes.h"

// filled by the drag preview
int CVelmoraView::BuildDragPreview()
{
    return 0;
}

// filled by the drag steps
void CVelmoraView::RunDragStep(const CDPoint&)
{
}

// filled by the drag steps
void CVelmoraView::LinkSiblingControls()
{
}

// filled by the release's completions
void CVelmoraView::CompleteClickSelection()
{
}

// filled by the undo records of handle drags
int CVelmoraView::AddSizeUndo()
{
    return 0;
}

// filled by the undo records of handle drags
int CVelmoraView::AddTextBlockSizeUndo()
{
    return 0;
}

// filled by the undo records of handle drags
int CVelmoraView::AddVertexDragUndo()
{
    return 0;
}

// filled by the undo records of handle drags
int CVelmoraView::AddGeometryHandleUndo()
{
    return 0;
}

// filled by the undo records of handle drags
void CVelmoraView::UpdateGluedConnectors(const std::vector<CGluedControl>&, const std::vector<CPaint*>&)
{
}
