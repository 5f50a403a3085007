// One library item: its strings and the master shape it owns.
#include "library/LibraryItem.h"

#include <utility>

#include "engine/shapes/Paint.h"

CLibraryItem::CLibraryItem() = default;

CLibraryItem::~CLibraryItem() = default;

void CLibraryItem::SetShape(std::unique_ptr<CPaint> pShape)
{
    m_pShape = std::move(pShape);
}
