// Making a new shape from its stored type code.
#include "engine/shapes/ShapeFactory.h"

#include "engine/shapes/Group.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/OleObj.h"
#include "engine/shapes/RasterPicture.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/SmartConnector.h"
#include "engine/shapes/VectorPictureMF.h"

// Each case hands a derived object to the caller as its sole owner, to be deleted through CPaint,
// whose destructor must therefore be virtual.
std::unique_ptr<CPaint> NewShapeOfType(int nType)
{
    switch (nType) {
    case SHAPE_GROUP:
        return std::make_unique<CGroup>();
    case SHAPE_PATH:
        return std::make_unique<CShape>();
    case SHAPE_RASTER:
        return std::make_unique<CRasterPicture>();
    case SHAPE_GUIDE:
        return std::make_unique<CGuide>();
    case SHAPE_CONNECTOR:
        return std::make_unique<CSmartConnector>();
    case SHAPE_OLE:
        return std::make_unique<COleObj>();
    case SHAPE_METAFILE:
        return std::make_unique<CVectorPictureMF>();
    default:
        // Null means an unknown code, not a lack of memory, which make_unique reports by throwing;
        // callers must test for it before using the shape.
        return nullptr;
    }
}
