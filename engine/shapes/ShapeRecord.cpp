// The path shape's data after the shape base's record, on both archives:
// the sections, the show-text flag and the text block.
#include "engine/cells/ArchiveEx.h"
#include "engine/shapes/Shape.h"
#include "platform/base/Archive.h"

namespace {

// Files before this version have no show-text cell: their text is shown.
constexpr int kShowTextFromVersion = 23;

}  // namespace

void CShape::Serialize(CArchiveEx& ar, int nVersion)
{
    SerializeSections(ar, nVersion);
    if (ar.IsStoring() || nVersion >= kShowTextFromVersion)
        m_ShowText.SerializeEx(ar);
    m_pTextBlock->Serialize(ar, nVersion);
}

void CShape::SerializeCells(CArchive& ar, int nVersion)
{
    SerializeSections(ar, nVersion);
    m_ShowText.Serialize(ar);
    m_pTextBlock->SerializeNative(ar, nVersion);
}
