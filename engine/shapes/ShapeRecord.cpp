// The path shape's record on both archives: the shape base's record, then
// the sections, the show-text flag and the text block.
#include "engine/cells/ArchiveEx.h"
#include "engine/shapes/Shape.h"
#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"

namespace {

// Files before this version have no show-text cell: their text is shown.
constexpr int kShowTextFromVersion = 23;

}  // namespace

void CShape::Serialize(CArchiveEx& ar, int nVersion)
{
    CPaint::Serialize(ar, nVersion);
    SerializeSections(ar, nVersion);
    if (ar.IsStoring() || nVersion >= kShowTextFromVersion)
        m_ShowText.SerializeEx(ar);
    // Storing a shape whose block was never made writes the block it
    // stands for, without keeping it.
    if (ar.IsStoring() && !m_pTextBlock)
        NewStandInTextBlock()->Serialize(ar, nVersion);
    else
        MakeTextBlock()->Serialize(ar, nVersion);
}

int CShape::SerializeCells(CArchive& ar, int nVersion)
{
    CPaint::SerializeCells(ar, nVersion);
    try {
        SerializeSections(ar, nVersion);
    } catch (CArchiveException& e) {
        // A row class this program does not know: the record is refused,
        // which this archive's callers take as a failed read.
        if (e.m_cause == CArchiveException::badClass)
            return 0;
        throw;
    }
    m_ShowText.Serialize(ar);
    if (ar.IsStoring() && !m_pTextBlock)
        NewStandInTextBlock()->SerializeNative(ar, nVersion);
    else
        MakeTextBlock()->SerializeNative(ar, nVersion);
    return 1;
}
