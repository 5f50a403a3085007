// The searches that find what a dropped or moved line end lies on.
#include "engine/shapes/Paint.h"

// FIXME: the searches of a dropped end come with the end glue search;
// nothing is found until then.
int CPaint::FindGlueTarget(CDPoint&, int)
{
    return -1;
}

int CPaint::FindGluePoint(CDPoint&, CPaint*&, int)
{
    return -1;
}

int CPaint::FindGlueConnection(CDPoint&, CPaint*&, int, int)
{
    return -1;
}
