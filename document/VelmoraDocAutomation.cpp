// The document's operations for scripting, as plain member functions.
#include "document/VelmoraDoc.h"

void CVelmoraDoc::ShowWindow()
{
}

int32_t CVelmoraDoc::CreateBox(double x, double y)
{
    (void)x;
    (void)y;
    return -1;
}

int32_t CVelmoraDoc::MoveObject(int32_t, double, double)
{
    return 0;
}

int32_t CVelmoraDoc::RotateObject(int32_t, double)
{
    return 0;
}

int32_t CVelmoraDoc::ResizeObject(double, double, double)
{
    return 0;
}

int32_t CVelmoraDoc::NewObject()
{
    return 0;
}

int32_t CVelmoraDoc::CreateEllipse(double, double)
{
    return 0;
}

int32_t CVelmoraDoc::RefreshWindow()
{
    return 0;
}

int32_t CVelmoraDoc::AddLine(int32_t, double, double)
{
    return 0;
}

int32_t CVelmoraDoc::AddArc(int32_t, double, double, double)
{
    return 0;
}
