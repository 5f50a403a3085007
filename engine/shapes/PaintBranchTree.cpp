// The branch tree of map objects: where a child attaches to its parent.
#include "engine/shapes/Paint.h"

int CPaint::AddChildConnection()
{
    // FIXME: the attachment point comes with the branch tree.
    return -1;
}
