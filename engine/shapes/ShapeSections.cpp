// The path shape's section-list record on both archives, and the row
// classes the loaders create by class code.
#include "engine/shapes/Shape.h"

#include "engine/cells/ArchiveEx.h"
#include "engine/shapes/geometry/SegmentRow.h"
#include "engine/shapes/geometry/SplineKnotRow.h"
#include "engine/shapes/geometry/SplineStartRow.h"
#include "engine/shapes/geometry/StartRow.h"
#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"

namespace {

// Files of this version or lower keep one Filled byte instead of the
// Visible and Filled cell records.
constexpr int kFilledByteUpToVersion = 13;
// The fewest bytes a section and a row can take on the engine's stream
// (counts are checked against what remains before anything is built).
constexpr DWORD kMinSectionBytes = 1 + 4;
constexpr DWORD kMinRowBytes = 4 + 4 + 9 + 9;

// A count read from the stream that cannot be met by what remains of it.
void CheckCount(CArchiveEx& ar, int32_t nCount, DWORD nMinBytes)
{
    if (nCount < 0 || static_cast<uint64_t>(nCount) * nMinBytes > ar.GetRemaining())
        throw CArchiveException(CArchiveException::endOfFile);
}

}  // namespace

std::unique_ptr<CGeometryRow> CreateRowForClass(int nClass, int nKind)
{
    std::unique_ptr<CGeometryRow> pRow;
    switch (nClass) {
    case ROW_CLASS_START:
        pRow = std::make_unique<CStartRow>();
        break;
    case ROW_CLASS_SEGMENT:
        pRow = std::make_unique<CSegmentRow>();
        break;
    case ROW_CLASS_SPLINE_KNOT:
        pRow = std::make_unique<CSplineKnotRow>();
        break;
    case ROW_CLASS_SPLINE_START:
        pRow = std::make_unique<CSplineStartRow>();
        break;
    default:
        return nullptr;
    }
    pRow->SetKind(nKind);
    return pRow;
}

void CShape::SerializeSections(CArchiveEx& ar, int nVersion)
{
    if (ar.IsStoring()) {
        // Always the present layout: the old forms are read only.
        ar.WriteInt(GetGeometryCount());
        for (const auto& pSection : m_Geometries) {
            pSection->Visible.SerializeEx(ar);
            pSection->Filled.SerializeEx(ar);
            ar.WriteInt(pSection->GetRowCount());
            for (int j = 0; j < pSection->GetRowCount(); ++j) {
                CGeometryRow* pRow = pSection->GetRow(j);
                ar.WriteInt(pRow->GetKind());
                ar.WriteInt(pRow->GetFileType());
                pRow->SerializeEx(ar, nVersion);
            }
        }
        return;
    }

    DeleteAllSections();
    try {
        const int32_t nSections = ar.ReadInt();
        CheckCount(ar, nSections, kMinSectionBytes);
        for (int32_t i = 0; i < nSections; ++i) {
            auto pSection = std::make_unique<CGeometry>(this);
            if (nVersion <= kFilledByteUpToVersion) {
                pSection->Filled.SetValue(ar.ReadByte());
            } else {
                pSection->Visible.SerializeEx(ar);
                pSection->Filled.SerializeEx(ar);
            }
            // The place the section takes in the list (a dropped section
            // takes none).
            const int nIndex = GetGeometryCount();
            const int32_t nRows = ar.ReadInt();
            CheckCount(ar, nRows, kMinRowBytes);
            for (int32_t j = 0; j < nRows; ++j) {
                const int32_t nKind = ar.ReadInt();
                const int32_t nClass = ar.ReadInt();
                std::unique_ptr<CGeometryRow> pRow = CreateRowForClass(nClass, nKind);
                if (!pRow)
                    throw CArchiveException(CArchiveException::badClass);
                pRow->SerializeEx(ar, nVersion);
                pRow->SetOwner(this);
                pRow->SetSection(pSection.get());
                pRow->SetSectionIndex(nIndex);
                pRow->SetRowIndex(j);
                pSection->AddRow(std::move(pRow));
            }
            if (pSection->GetRowCount() < kMinSectionRows)
                pSection->DeleteRows();
            else
                m_Geometries.push_back(std::move(pSection));
        }
    } catch (...) {
        DeleteAllSections();
        throw;
    }
}

void CShape::SerializeSections(CArchive& ar, int nVersion)
{
    if (ar.IsStoring()) {
        ar << GetGeometryCount();
        for (const auto& pSection : m_Geometries) {
            pSection->Visible.Serialize(ar);
            pSection->Filled.Serialize(ar);
            ar << pSection->GetRowCount();
            for (int j = 0; j < pSection->GetRowCount(); ++j) {
                CGeometryRow* pRow = pSection->GetRow(j);
                ar << pRow->GetKind();
                ar << pRow->GetFileType();
                pRow->Serialize(ar, nVersion);
            }
        }
        return;
    }

    DeleteAllSections();
    try {
        // Nothing is reserved from a count: each section and row is built
        // as its record arrives, and a short archive throws.
        int nSections = 0;
        ar >> nSections;
        if (nSections < 0)
            throw CArchiveException(CArchiveException::endOfFile);
        for (int i = 0; i < nSections; ++i) {
            auto pSection = std::make_unique<CGeometry>(this);
            pSection->Visible.Serialize(ar);
            pSection->Filled.Serialize(ar);
            int nRows = 0;
            ar >> nRows;
            if (nRows < 0)
                throw CArchiveException(CArchiveException::endOfFile);
            for (int j = 0; j < nRows; ++j) {
                int nKind = 0;
                int nClass = 0;
                ar >> nKind >> nClass;
                std::unique_ptr<CGeometryRow> pRow = CreateRowForClass(nClass, nKind);
                if (!pRow)
                    throw CArchiveException(CArchiveException::badClass);
                pRow->Serialize(ar, nVersion);
                pRow->SetOwner(this);
                pRow->SetSection(pSection.get());
                pRow->SetSectionIndex(i);
                pRow->SetRowIndex(j);
                pSection->AddRow(std::move(pRow));
            }
            m_Geometries.push_back(std::move(pSection));
        }
    } catch (...) {
        DeleteAllSections();
        throw;
    }
}
