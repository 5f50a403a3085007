// Path cutting: CShape::CutBy cuts the shape's first section, a closed
// outline, along the sections of another path shape (the knife) and hands
// the pieces back as new path shapes. The knife is first copied into this
// shape's frame, so that its whole rows and every point computed from
// samples share this shape's local units; each cut of a piece by one knife
// section builds two halves (CHalfBuilder); the final pieces become the only
// sections of new shapes.
#include "engine/shapes/Shape.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/geometry/RowCut.h"
#include "engine/shapes/geometry/RowGeometry.h"
#include "engine/shapes/geometry/SplineKnotRow.h"
#include "engine/shapes/geometry/SplineStartRow.h"

namespace {

using SectionList = std::vector<std::unique_ptr<CGeometry>>;

// The first sample of a knot's curve (sample 0 is the same point again).
constexpr int kFirstCurveSample = 1;

// A row that cannot be copied (a row class without Clone): the cut fails
// whole.
struct CutFailed {};

bool Coincide(const CDPoint& a, const CDPoint& b)
{
    return std::fabs(a.x - b.x) <= 0.0001 && std::fabs(a.y - b.y) <= 0.0001;
}

CDPoint CellPair(CGeometryRow* pRow, int nFirstCell)
{
    const CCell* pX = pRow->GetCell(nFirstCell);
    const CCell* pY = pRow->GetCell(nFirstCell + 1);
    if (pX == nullptr || pY == nullptr)
        return CDPoint(pRow->X.GetValue(), pRow->Y.GetValue());
    return CDPoint(pX->GetNumber(), pY->GetNumber());
}

// A copied cell may hold a locked formula that refuses a new value: the
// pair becomes plain values.
void PutPair(CGeometryRow* pRow, int nFirstCell, const CDPoint& p)
{
    for (int i = 0; i < 2; ++i) {
        if (auto* pCell = dynamic_cast<CDoubleCell*>(pRow->GetCell(nFirstCell + i))) {
            pCell->Clear();
            pCell->SetValue(i == 0 ? p.x : p.y);
        }
    }
}

CDPoint Mirrored(const CDPoint& vertex, const CDPoint& handle)
{
    return CDPoint(2.0 * vertex.x - handle.x, 2.0 * vertex.y - handle.y);
}

// One crossing of a knife section with a cut section: the rows crossed and
// on each the sample that ends the crossed piece of its polyline (0: the
// piece from the previous row's end), and the page point.
struct Crossing {
    int nKnifeRow = -1;
    int nKnifeSample = 0;
    int nRow = -1;
    int nSample = 0;
    CDPoint point;
};

// Whether the point b (row, sample) lies at or after a along the section.
// Two points on one polyline piece are ordered by their distance from the
// sample that ends it.
bool AtOrAfter(const CGeometry* pSection, int nRowA, int nSampleA, const CDPoint& a, int nRowB, int nSampleB,
               const CDPoint& b)
{
    if (nRowB != nRowA)
        return nRowB > nRowA;
    if (nSampleB != nSampleA)
        return nSampleB > nSampleA;
    const CDPoint end = pSection->GetRow(nRowA)->GetSamplePoint(nSampleA);
    return DistanceSquared(b, end) <= DistanceSquared(a, end);
}

// The first crossing along the knife section K with S, and the last one
// that does not coincide with it. False when either is missing.
bool FindCrossings(CGeometry* pSection, CGeometry* pKnife, Crossing& first, Crossing& last)
{
    first = Crossing();
    for (int r = 0; r < pKnife->GetRowCount() && first.nRow < 0; ++r) {
        int out[2] = {0, 0};
        CDPoint point;
        const int nRow = pKnife->GetRow(r)->FindFirstCrossing(pSection, &point, out);
        if (nRow >= 0)
            first = Crossing{r, out[0], nRow, out[1], point};
    }
    if (first.nRow < 0)
        return false;
    last = Crossing();
    for (int r = pKnife->GetRowCount() - 1; r >= 0 && last.nRow < 0; --r) {
        int out[2] = {0, 0};
        CDPoint point = first.point;
        const int nRow = pKnife->GetRow(r)->FindLastCrossing(pSection, &point, out);
        if (nRow >= 0)
            last = Crossing{r, out[0], nRow, out[1], point};
    }
    return last.nRow >= 0;
}

// One end of the part of a row that a half takes: the row's start, its end,
// or a crossing on it (page point and the sample that ends its piece).
struct RowEnd {
    enum Kind { START, END, POINT };
    Kind nKind = POINT;
    CDPoint page;
    int nSample = 0;

    static RowEnd AtStart() { return RowEnd{START, CDPoint(), 0}; }
    static RowEnd AtEnd() { return RowEnd{END, CDPoint(), 0}; }
    static RowEnd At(const CDPoint& page, int nSample) { return RowEnd{POINT, page, nSample}; }
};

// Builds one half of a cut into its section: rows made for the cut shape
// (local units), copied whole from the cut section or the knife copy, or
// computed from their samples (page points converted into local units).
class CHalfBuilder {
public:
    CHalfBuilder(CShape* pShape, CGeometry* pHalf, int nSectionIndex)
        : m_pShape(pShape)
        , m_pHalf(pHalf)
        , m_nSectionIndex(nSectionIndex)
    {
    }

    // The start row: a copy of the source's row 0 moved to the page point.
    void Start(CGeometryRow* pSourceStart, const CDPoint& page)
    {
        PutPair(Copy(pSourceStart), ROW_CELL_X, Local(page));
    }

    // Copies of the source's rows nFirst to nLast. With bJoin the run does
    // not follow its own previous row: a knot that opens it gets a spline
    // start at the current end, whose handle is the outgoing handle of the
    // row before the knot (a knot's (C, D), else its (A, B)).
    void CopyRows(const CGeometry* pSource, int nFirst, int nLast, bool bJoin)
    {
        for (int r = std::max(nFirst, 0); r <= nLast; ++r) {
            CGeometryRow* pRow = pSource->GetRow(r);
            if (r == nFirst && bJoin && pRow->GetKind() == ROW_KIND_SPLINEKNOT && r > 0)
                NewSplineStart(OutgoingHandle(pSource->GetRow(r - 1)));
            Copy(pRow);
        }
    }

    // The part of a row from one end to the other, walked forward (from
    // before to) or backward.
    void Part(CGeometryRow* pRow, const RowEnd& from, const RowEnd& to, bool bForward)
    {
        if (auto* pKnot = dynamic_cast<CSplineKnotRow*>(pRow))
            KnotPart(pKnot, from, to, bForward);
        else if (pRow->GetKind() >= ROW_KIND_LINETO && pRow->GetKind() <= ROW_KIND_ELLIPSETO)
            SegmentPart(pRow, from, to, bForward);
    }

    // Whole rows nFrom down to nTo, each walked from its end to its start.
    void ReversedRows(CGeometry* pSource, int nFrom, int nTo)
    {
        // The source index of the last whole row reversed into the half;
        // only such a knot or spline start hands the next knot its handle.
        int nLastWhole = -1;
        for (int r = nFrom; r >= nTo && r >= 1; --r) {
            CGeometryRow* pRow = pSource->GetRow(r);
            CGeometryRow* pPrevious = pSource->GetRow(r - 1);
            const CDPoint start = Vertex(pPrevious);
            const int nKind = pRow->GetKind();
            if (nKind >= ROW_KIND_LINETO && nKind <= ROW_KIND_ELLIPSETO) {
                CGeometryRow* pCopy = Copy(pRow);
                PutPair(pCopy, ROW_CELL_X, start);
                pCopy->Reverse();
            } else if (nKind == ROW_KIND_SPLINEKNOT) {
                const CGeometryRow* pAfter = pSource->GetRow(r + 1);
                const bool bHandedOn = nLastWhole == r + 1 && pAfter != nullptr
                    && (pAfter->GetKind() == ROW_KIND_SPLINEKNOT
                        || pAfter->GetKind() == ROW_KIND_SPLINESTART);
                if (!bHandedOn)
                    NewSplineStart(CellPair(pRow, ROW_CELL_A));
                CGeometryRow* pCopy = Copy(pRow);
                PutPair(pCopy, ROW_CELL_X, start);
                if (pPrevious->GetKind() == ROW_KIND_SPLINEKNOT) {
                    PutPair(pCopy, ROW_CELL_A, CellPair(pPrevious, ROW_CELL_C));
                    PutPair(pCopy, ROW_CELL_C, CellPair(pPrevious, ROW_CELL_A));
                } else {
                    const CDPoint handle =
                        pPrevious->GetCell(ROW_CELL_A) != nullptr ? CellPair(pPrevious, ROW_CELL_A) : start;
                    PutPair(pCopy, ROW_CELL_A, handle);
                    PutPair(pCopy, ROW_CELL_C, Mirrored(start, handle));
                }
            } else if (nKind == ROW_KIND_SPLINESTART) {
                // Reversed, it opens the curve of the knot before it.
                if (pPrevious->GetKind() != ROW_KIND_SPLINEKNOT)
                    continue;
                PutPair(Copy(pRow), ROW_CELL_A, CellPair(pPrevious, ROW_CELL_A));
            } else {
                continue;
            }
            nLastWhole = r;
        }
    }

    // The knife from crossing F to crossing T: forward when T lies at or
    // after F along the knife, else backward.
    void Knife(CGeometry* pKnife, const Crossing& from, const Crossing& to)
    {
        const RowEnd f = RowEnd::At(from.point, from.nKnifeSample);
        const RowEnd t = RowEnd::At(to.point, to.nKnifeSample);
        CGeometryRow* pFromRow = pKnife->GetRow(from.nKnifeRow);
        CGeometryRow* pToRow = pKnife->GetRow(to.nKnifeRow);
        const bool bForward = AtOrAfter(pKnife, from.nKnifeRow, from.nKnifeSample, from.point, to.nKnifeRow,
                                        to.nKnifeSample, to.point);
        if (from.nKnifeRow == to.nKnifeRow) {
            Part(pFromRow, f, t, bForward);
        } else if (bForward) {
            Part(pFromRow, f, RowEnd::AtEnd(), true);
            CopyRows(pKnife, from.nKnifeRow + 1, to.nKnifeRow - 1, true);
            Part(pToRow, RowEnd::AtStart(), t, true);
        } else {
            Part(pFromRow, f, RowEnd::AtStart(), false);
            ReversedRows(pKnife, from.nKnifeRow - 1, to.nKnifeRow + 1);
            Part(pToRow, RowEnd::AtEnd(), t, false);
        }
    }

private:
    static CDPoint Vertex(const CGeometryRow* pRow)
    {
        return CDPoint(pRow->X.GetValue(), pRow->Y.GetValue());
    }

    // What a row hands the next knot as the first control point.
    static CDPoint OutgoingHandle(CGeometryRow* pRow)
    {
        if (pRow->GetKind() == ROW_KIND_SPLINEKNOT)
            return CellPair(pRow, ROW_CELL_C);
        return pRow->GetCell(ROW_CELL_A) != nullptr ? CellPair(pRow, ROW_CELL_A) : Vertex(pRow);
    }

    CDPoint Local(const CDPoint& page) const { return m_pShape->PageToLocal(page); }
    CDPoint CurrentEnd() const { return Vertex(m_pHalf->GetLastRow()); }

    CGeometryRow* Append(std::unique_ptr<CGeometryRow> pRow)
    {
        if (!pRow)
            throw CutFailed();
        CGeometryRow* pAdded = pRow.get();
        m_pHalf->AddRow(std::move(pRow));
        return pAdded;
    }

    CGeometryRow* Copy(const CGeometryRow* pRow)
    {
        return Append(pRow->CloneInto(m_pShape, m_pHalf, m_nSectionIndex, m_pHalf->GetRowCount()));
    }

    CGeometryRow* NewRow(int nKind)
    {
        return Append(CreateRowOfKind(m_pShape, nKind, m_pHalf, m_nSectionIndex, m_pHalf->GetRowCount()));
    }

    void NewSplineStart(const CDPoint& handle)
    {
        const CDPoint end = CurrentEnd();
        CGeometryRow* pRow = NewRow(ROW_KIND_SPLINESTART);
        PutPair(pRow, ROW_CELL_X, end);
        PutPair(pRow, ROW_CELL_A, handle);
    }

    // A straight row to the page point; nothing when the half already ends
    // there.
    void LineTo(const CDPoint& page)
    {
        const CDPoint local = Local(page);
        if (Coincide(local, CurrentEnd()))
            return;
        PutPair(NewRow(ROW_KIND_LINETO), ROW_CELL_X, local);
    }

    // LineTo, ArcTo, EllipseTo: a copy of the row ending at the walk's later
    // point. An arc's control point (A, B) goes onto a sample strictly
    // between the part's ends, so that the arc is fitted again through it
    // along the same curve, whichever way it is walked; a part within one
    // polyline piece is drawn straight.
    void SegmentPart(CGeometryRow* pRow, const RowEnd& from, const RowEnd& to, bool bForward)
    {
        const CDPoint start = pRow->GetStartPoint();
        const CDPoint end = Vertex(pRow);
        const auto local = [&](const RowEnd& e) {
            return e.nKind == RowEnd::START ? start : e.nKind == RowEnd::END ? end : Local(e.page);
        };
        const CDPoint target = local(to);
        if (Coincide(target, CurrentEnd()))
            return;
        const CDPoint origin = CurrentEnd();
        CGeometryRow* pCopy = Copy(pRow);
        PutPair(pCopy, ROW_CELL_X, target);
        if (pRow->GetKind() != ROW_KIND_LINETO) {
            const RowEnd& earlier = bForward ? from : to;
            const RowEnd& later = bForward ? to : from;
            const int nFirst = earlier.nKind == RowEnd::START ? 0 : earlier.nSample;
            const int nLast = later.nKind == RowEnd::END ? pRow->GetSampleCount() - 2 : later.nSample - 1;
            const CDPoint through = nFirst <= nLast
                ? Local(pRow->GetSamplePoint((nFirst + nLast) / 2))
                : CDPoint((origin.x + target.x) / 2.0, (origin.y + target.y) / 2.0);
            PutPair(pCopy, ROW_CELL_A, through);
        }
        if (!bForward)
            pCopy->Reverse();
    }

    // A knot: from the first sample at or beyond the start of the walk to
    // the last one before its end, one spline span fitted to the samples
    // (a new spline start, or the one just copied, takes the first control
    // point), or straight rows through them when the run is too short to
    // fit; straight rows join the ends that lie off those samples.
    void KnotPart(CSplineKnotRow* pKnot, const RowEnd& from, const RowEnd& to, bool bForward)
    {
        const int nLastSample = pKnot->GetSampleCount() - 1;
        const auto page = [&](const RowEnd& e) {
            return e.nKind == RowEnd::START ? pKnot->GetSamplePoint(kFirstCurveSample)
                : e.nKind == RowEnd::END    ? pKnot->GetSamplePoint(nLastSample)
                                            : e.page;
        };
        const CDPoint fromPage = page(from);
        const CDPoint toPage = page(to);
        int a = 0;
        int b = 0;
        if (bForward) {
            a = from.nKind == RowEnd::START ? 0 : from.nSample;
            b = to.nKind == RowEnd::END                                ? nLastSample
                : Coincide(to.page, pKnot->GetSamplePoint(to.nSample)) ? to.nSample
                                                                       : to.nSample - 1;
        } else {
            a = from.nKind == RowEnd::END                                  ? nLastSample
                : Coincide(from.page, pKnot->GetSamplePoint(from.nSample)) ? from.nSample
                                                                           : from.nSample - 1;
            b = to.nKind == RowEnd::START                                  ? 0
                : Coincide(to.page, pKnot->GetSamplePoint(to.nSample - 1)) ? to.nSample - 1
                                                                           : to.nSample;
        }
        // Sample 0 repeats sample 1, the curve at its start: a fit that took
        // it would read the samples as a third of a step out of place.
        a = std::clamp(a, kFirstCurveSample, nLastSample);
        b = b < 0 ? b : std::clamp(b, kFirstCurveSample, nLastSample);
        const int nStep = bForward ? 1 : -1;
        if (b < 0 || (b - a) * nStep < 0) {
            // Both ends lie on one polyline piece.
            LineTo(toPage);
            return;
        }
        if (!Coincide(fromPage, pKnot->GetSamplePoint(a)))
            LineTo(pKnot->GetSamplePoint(a));
        CDPoint first;
        CDPoint second;
        if (pKnot->FitControlPoints(std::min(a, b), std::max(a, b), &first, &second)) {
            const CDPoint nearA = Local(bForward ? first : second);
            const CDPoint nearB = Local(bForward ? second : first);
            CGeometryRow* pLast = m_pHalf->GetLastRow();
            if (pLast->GetKind() == ROW_KIND_SPLINESTART)
                PutPair(pLast, ROW_CELL_A, nearA);
            else
                NewSplineStart(nearA);
            const CDPoint vertex = b == nLastSample ? Vertex(pKnot)
                : b == kFirstCurveSample            ? pKnot->GetStartPoint()
                                                    : Local(pKnot->GetSamplePoint(b));
            CGeometryRow* pCopy = Copy(pKnot);
            PutPair(pCopy, ROW_CELL_X, vertex);
            PutPair(pCopy, ROW_CELL_A, nearB);
            PutPair(pCopy, ROW_CELL_C, Mirrored(vertex, nearB));
        } else {
            for (int i = a + nStep; (b - i) * nStep >= 0; i += nStep)
                LineTo(pKnot->GetSamplePoint(i));
        }
        if (!Coincide(toPage, pKnot->GetSamplePoint(b)))
            LineTo(toPage);
    }

    CShape* m_pShape;    // not owned
    CGeometry* m_pHalf;  // not owned
    int m_nSectionIndex;
};

// The interaction state of a shape building the halves of a cut, idle
// again however the building ends.
class CRebuildState {
public:
    explicit CRebuildState(CPaint* pShape)
        : m_pShape(pShape)
    {
        m_pShape->SetInteractionState(INTERACT_REBUILD);
    }
    ~CRebuildState() { m_pShape->SetInteractionState(INTERACT_IDLE); }
    CRebuildState(const CRebuildState&) = delete;
    CRebuildState& operator=(const CRebuildState&) = delete;

private:
    CPaint* m_pShape;  // not owned
};

// Every row recomputes what it derives from its cells, then its samples,
// in order.
void RefreshRows(CGeometry* pSection)
{
    for (int r = 0; r < pSection->GetRowCount(); ++r) {
        pSection->GetRow(r)->UpdateGeometry();
        pSection->GetRow(r)->RecomputeSamples();
    }
}

// Cuts the closed section S by the knife section K: when K crosses S twice
// at distinct points, appends the two halves to the list and answers true.
bool CutSection(CShape* pShape, CGeometry* pSection, CGeometry* pKnife, SectionList& pieces)
{
    Crossing first;
    Crossing last;
    if (!FindCrossings(pSection, pKnife, first, last))
        return false;
    const bool bInOrder =
        AtOrAfter(pSection, first.nRow, first.nSample, first.point, last.nRow, last.nSample, last.point);
    const Crossing& x = bInOrder ? first : last;
    const Crossing& y = bInOrder ? last : first;
    const RowEnd atX = RowEnd::At(x.point, x.nSample);
    const RowEnd atY = RowEnd::At(y.point, y.nSample);
    CGeometryRow* pRowX = pSection->GetRow(x.nRow);
    CGeometryRow* pRowY = pSection->GetRow(y.nRow);

    auto pFirstHalf = std::make_unique<CGeometry>(pShape);
    auto pSecondHalf = std::make_unique<CGeometry>(pShape);
    {
        const CRebuildState state(pShape);
        // From the outline's start to X, along the knife to Y and on along
        // the outline back to the start.
        CHalfBuilder first(pShape, pFirstHalf.get(), 0);
        first.CopyRows(pSection, 0, x.nRow - 1, false);
        first.Part(pRowX, RowEnd::AtStart(), atX, true);
        first.Knife(pKnife, x, y);
        first.Part(pRowY, atY, RowEnd::AtEnd(), true);
        first.CopyRows(pSection, y.nRow + 1, pSection->GetLastRowIndex(), true);

        // From X along the outline to Y and back along the knife.
        CHalfBuilder second(pShape, pSecondHalf.get(), 1);
        second.Start(pSection->GetRow(0), x.point);
        if (x.nRow != y.nRow) {
            second.Part(pRowX, atX, RowEnd::AtEnd(), true);
            second.CopyRows(pSection, x.nRow + 1, y.nRow - 1, true);
            second.Part(pRowY, RowEnd::AtStart(), atY, true);
        } else {
            second.Part(pRowX, atX, atY, true);
        }
        second.Knife(pKnife, y, x);
    }
    // The arcs are fitted again through their control points, idle.
    RefreshRows(pFirstHalf.get());
    RefreshRows(pSecondHalf.get());
    pieces.push_back(std::move(pFirstHalf));
    pieces.push_back(std::move(pSecondHalf));
    return true;
}

// A copy of the other shape's sections in the frame of the shape, made
// through page units; without the shape's sections.
std::unique_ptr<CShape> CopyIntoFrame(const CShape& shape, CShape& other)
{
    auto pCopy = std::make_unique<CShape>();
    pCopy->CopyWithoutGeometry(shape);
    for (int i = 0; i < other.GetGeometryCount(); ++i) {
        const CGeometry* pSource = other.GetSection(i);
        auto pOwned = std::make_unique<CGeometry>(pCopy.get());
        CGeometry* pSection = pOwned.get();
        const int nIndex = pCopy->AppendSection(std::move(pOwned));
        for (int r = 0; r < pSource->GetRowCount(); ++r) {
            // Cloned for the other shape first: the move converts from its
            // frame.
            std::unique_ptr<CGeometryRow> pRow = pSource->GetRow(r)->CloneInto(&other, pSection, nIndex, r);
            if (!pRow)
                throw CutFailed();
            MoveRowIntoFrame(*pRow, pCopy.get());
            pSection->AddRow(std::move(pRow));
        }
        for (int r = 0; r < pSection->GetRowCount(); ++r)
            pSection->GetRow(r)->UpdateRelativeFactors();
        RefreshRows(pSection);
    }
    return pCopy;
}

// A new shape with the cut shape's style and text whose only section holds
// the piece's rows; closed when its ends meet.
std::unique_ptr<CPaint> MakePieceShape(const CShape& cut, std::unique_ptr<CGeometry> pPiece)
{
    auto pShape = std::make_unique<CShape>();
    pShape->CopyWithoutGeometry(cut);
    // A section made for the new shape: its line ends name it.
    auto pOwned = std::make_unique<CGeometry>(pShape.get());
    CGeometry* pSection = pOwned.get();
    pShape->AppendSection(std::move(pOwned));
    while (pPiece->GetRowCount() > 0) {
        std::unique_ptr<CGeometryRow> pRow = pPiece->TakeRow(0);
        CGeometryRow* pMoved = pRow.get();
        pMoved->SetSectionIndex(0);
        pMoved->SetRowIndex(pSection->GetRowCount());
        pSection->AddRow(std::move(pRow));
        pMoved->Reparent(pShape.get());
    }
    for (int r = 0; r < pSection->GetRowCount(); ++r)
        pSection->GetRow(r)->UpdateRelativeFactors();
    CGeometryRow* pFirst = pSection->GetRow(0);
    CGeometryRow* pLast = pSection->GetLastRow();
    if (pSection->GetRowCount() >= 2
        && Coincide(CDPoint(pFirst->X.GetValue(), pFirst->Y.GetValue()),
                    CDPoint(pLast->X.GetValue(), pLast->Y.GetValue()))) {
        // The texts only: they are compiled when the caller places the
        // shape, so that no page registry learns of a shape outside it.
        pLast->X.SetFormulaText("Geometry1.X1");
        pLast->Y.SetFormulaText("Geometry1.Y1");
        pSection->Filled.SetValue(1);
        pSection->SetClosed(TRUE);
    }
    RefreshRows(pSection);
    return pShape;
}

// The new shapes of the cut of the shape's first section by every knife
// section in turn; none when the first knife section that cuts is missing.
std::vector<std::unique_ptr<CPaint>> CutFirstSection(CShape* pShape, CShape& knife)
{
    const std::unique_ptr<CShape> pKnife = CopyIntoFrame(*pShape, knife);
    CGeometry* pSection = pShape->GetSection(0);
    const int nKnifeSections = pKnife->GetGeometryCount();
    SectionList pieces;
    int k = 0;
    while (k < nKnifeSections && !CutSection(pShape, pSection, pKnife->GetSection(k), pieces))
        ++k;
    for (++k; k < nKnifeSections && !pieces.empty(); ++k) {
        SectionList next;
        for (auto& pPiece : pieces) {
            // A piece that is cut stays behind in the old list and goes
            // with it.
            if (!CutSection(pShape, pPiece.get(), pKnife->GetSection(k), next))
                next.push_back(std::move(pPiece));
        }
        pieces = std::move(next);
    }
    std::vector<std::unique_ptr<CPaint>> shapes;
    for (auto& pPiece : pieces)
        shapes.push_back(MakePieceShape(*pShape, std::move(pPiece)));
    return shapes;
}

}  // namespace

int CShape::CutBy(CPaint* pKnife, std::vector<std::unique_ptr<CPaint>>& result)
{
    auto* pKnifeShape = dynamic_cast<CShape*>(pKnife);
    if (pKnifeShape == nullptr || GetGeometryCount() == 0 || !IsSectionClosed(GetSection(0)))
        return 0;
    try {
        std::vector<std::unique_ptr<CPaint>> shapes = CutFirstSection(this, *pKnifeShape);
        if (shapes.empty())
            return 0;
        result.reserve(result.size() + shapes.size());
        for (auto& pShape : shapes)
            result.push_back(std::move(pShape));
        return 1;
    } catch (const std::bad_alloc&) {
    } catch (const CutFailed&) {
    }
    // Whatever was built was owned by the operation and is gone; the result
    // list is as it was.
    return 0;
}
