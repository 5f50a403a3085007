// The test document, map view and recording shape of TestDocument.h.
#include "tests/document/TestDocument.h"

#include <algorithm>
#include <cstdio>

#include "document/Drawing.h"

namespace {

// Stands in for the document, map views and shapes that the undo engine works on, and records what
// it asks of them. Format turns up to four numbers into one line of text, which views append to
// m_Log and shapes to m_Calls, so a test can compare calls and their order as strings. Numbers
// print with %g, six significant digits, and a line is cut at 159 characters. The document owns
// its views, and a view that closes asks the document to destroy it.
std::string Format(const char* pszFormat, double a = 0, double b = 0, double c = 0, double d = 0)
{
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, pszFormat, a, b, c, d);
    return buffer;
}

}  // namespace

BOOL CTestMapView::IsSelected(const CPaint* pObject) const
{
    return std::find(m_Selection.begin(), m_Selection.end(), pObject) != m_Selection.end() ? TRUE : FALSE;
}

// Gives the position in selection order, or -1 when the object is not selected.
int CTestMapView::FindInSelection(const CPaint* pObject) const
{
    auto it = std::find(m_Selection.begin(), m_Selection.end(), pObject);
    return it == m_Selection.end() ? -1 : static_cast<int>(it - m_Selection.begin());
}

// Selecting an object twice keeps its first position and adds no second entry.
void CTestMapView::SelectShape(CPaint* pObject)
{
    if (!IsSelected(pObject))
        m_Selection.push_back(pObject);
}

void CTestMapView::DeselectShape(CPaint* pObject)
{
    m_Selection.erase(std::remove(m_Selection.begin(), m_Selection.end(), pObject), m_Selection.end());
}

void CTestMapView::AddSelectedHandle(CPaint*, const CHandleTriple& handle)
{
    m_Log.push_back(Format("handle %g %g %g", handle.a, handle.b, handle.c));
}

// The new object takes over the old one's position, so selection order survives; if the old one is
// not selected, nothing changes.
void CTestMapView::ReplaceInSelection(CPaint* pOld, CPaint* pNew)
{
    std::replace(m_Selection.begin(), m_Selection.end(), pOld, pNew);
}

// Both flags are ignored. With no edited object, the call only clears the modified state and logs.
// m_bEditing stays as it is, since EndTextEdit clears that.
void CTestMapView::CommitTextEdit(BOOL, BOOL)
{
    if (m_pEditedObject != nullptr) {
        CUndoHistory* pHistory = m_Document.GetUndoHistory();
        pHistory->BeginTransaction();
        // The record must be made before SetDesc, while the object still has the name and note
        // text that undo is to bring back.
        pHistory->AddRecord(std::make_unique<CUndoRecord>(
            UNDO_KIND_INFO_TEXTS, m_pEditedObject,
            std::make_unique<CUndoTextPair>(m_pEditedObject->GetName(), m_pEditedObject->GetDesc())));
        m_pEditedObject->SetDesc(m_strEdited);
        m_Document.EndUndoTransaction();
    }
    m_bModified = FALSE;
    m_Log.push_back("commit");
}

void CTestMapView::ReflectCharFormatChange(int nValue, DWORD nMask, int nFirst, int nLast)
{
    m_Log.push_back(Format("char %g %g %g %g", nValue, nMask, nFirst, nLast));
}

void CTestMapView::ReflectParaFormatChange(int nKind, double dValue, int nFirst, int nLast)
{
    m_Log.push_back(Format("para %g %g %g %g", nKind, dValue, nFirst, nLast));
}

void CTestMapView::ReflectBlockFormatChange(int nKind, double dValue)
{
    m_Log.push_back(Format("block %g %g", nKind, dValue));
}

void CTestMapView::MirrorTextReplace(int nFirst, int nLast, const CString& strText)
{
    // The text is joined on after formatting, so its length is not limited by Format's buffer and
    // a percent sign in it is harmless.
    m_Log.push_back(Format("text %g %g ", nFirst, nLast) + static_cast<LPCTSTR>(strText));
}

void CTestMapView::FreezeTextEditor(int n1, int n2)
{
    m_Log.push_back(Format("undo-mark %g %g", n1, n2));
}

void CTestMapView::RestoreTextEditor(CPaint*, int n1, int n2, int n3, int n4)
{
    m_Log.push_back(Format("redo-mark %g %g %g %g", n1, n2, n3, n4));
}

void CTestMapView::CloseWindow()
{
    // This destroys the view itself if it is in the document's list, so nothing may touch a member
    // after the call, and callers must drop their pointer.
    m_Document.RemoveView(this);
}

// The drawing must not be null and must outlive this document, because the destructor calls it
// again to clear the link.
CTestDocument::CTestDocument(CDrawing* pDrawing)
    : m_pDrawing(pDrawing)
{
    m_pDrawing->SetDocument(this);
}

CTestDocument::~CTestDocument()
{
    m_pDrawing->SetDocument(nullptr);
}

CMapViewBase* CTestDocument::GetMapView(int n) const
{
    return n >= 0 && n < GetViewCount() ? m_Views[static_cast<size_t>(n)].get() : nullptr;
}

// The returned pointer stays valid while other views are added, because the list holds pointers
// rather than views. The new view does not become the active one.
CTestMapView* CTestDocument::AddView(CPaint* pRoot, CViewContext* pContext)
{
    m_Views.push_back(std::make_unique<CTestMapView>(*this, pRoot, pContext));
    return m_Views.back().get();
}

// Later views move down one index: after view 0 of three closes, the old view 1 is view 0. An
// unknown pointer changes nothing and is not counted in m_nClosed.
void CTestDocument::RemoveView(CTestMapView* pView)
{
    for (auto it = m_Views.begin(); it != m_Views.end(); ++it) {
        if (it->get() == pView) {
            if (m_pActive == pView)
                m_pActive = nullptr;
            // The active pointer is cleared before this line, so GetActiveMapView cannot return a
            // destroyed view. The loop must then end, since erasing invalidates its iterator.
            m_Views.erase(it);
            ++m_nClosed;
            return;
        }
    }
}

// Uses the same range rule as GetMapView but returns the test type, which gives tests access to
// the log and counters.
CTestMapView* CTestDocument::View(int n) const
{
    return n >= 0 && n < GetViewCount() ? m_Views[static_cast<size_t>(n)].get() : nullptr;
}

// The constant 1 is what the logging operations hand on as their own success result.
int CRecordingShape::Log(std::string strCall)
{
    m_Calls.push_back(std::move(strCall));
    return 1;
}

int CRecordingShape::RotateInSelection(const CDPoint& centre, double dAngle,
                                       const std::vector<CPaint*>& turned)
{
    return Log(
        Format("rotate %g %g %g n=%g", centre.x, centre.y, dAngle, static_cast<double>(turned.size())));
}

int CRecordingShape::SetPinAndSize(const CDPoint& pin, const CDPoint& size, const CDPoint& offset)
{
    // Six values need two Format calls, since one takes only four.
    return Log(Format("frame %g %g %g %g", pin.x, pin.y, size.x, size.y)
               + Format(" %g %g", offset.x, offset.y));
}

int CRecordingShape::MovePinTo(const CDPoint& point)
{
    return Log(Format("pin %g %g", point.x, point.y));
}

int CRecordingShape::FlipXAbout(double dAxis)
{
    // Throws before logging, so a failed flip leaves no entry in m_Calls.
    if (m_bThrow)
        throw std::runtime_error("flip failed");
    return Log(Format("flip-x %g", dAxis));
}

int CRecordingShape::FlipYAbout(double dAxis)
{
    return Log(Format("flip-y %g", dAxis));
}

int CRecordingShape::MoveWithGlue(const CDPoint& offset, const std::vector<CPaint*>& moved)
{
    return Log(Format("move %g %g n=%g", offset.x, offset.y, static_cast<double>(moved.size())));
}

int CRecordingShape::UnglueEndAt(double x, double y, int nEnd)
{
    return Log(Format("end %g %g %g", x, y, nEnd));
}

int CRecordingShape::MoveConnectionPoint(const CDPoint& point, int nIndex)
{
    return Log(Format("connection %g %g %g", point.x, point.y, nIndex));
}

int CRecordingShape::MoveControlPoint(const CDPoint& point, int nIndex)
{
    return Log(Format("control %g %g %g", point.x, point.y, nIndex));
}

// An index equal to the size is accepted and appends. On success the caller's pointer becomes
// null; on refusal the result is 0, the caller keeps the point and nothing is logged.
int CRecordingShape::InsertConnectionPointAt(std::unique_ptr<CCellPoint>& pPoint, int nIndex)
{
    if (nIndex < 0 || nIndex > static_cast<int>(m_Connections.size()))
        return 0;
    m_Connections.insert(m_Connections.begin() + nIndex, std::move(pPoint));
    return Log(Format("insert-connection %g", nIndex));
}

// Null can mean a bad index or a deleted point; only the second leaves a log entry.
std::unique_ptr<CCellPoint> CRecordingShape::RemoveConnectionPointAt(int nIndex, int bDelete)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_Connections.size()))
        return nullptr;
    // Ownership is taken out before the erase, which would otherwise destroy the point.
    std::unique_ptr<CCellPoint> pPoint = std::move(m_Connections[static_cast<size_t>(nIndex)]);
    m_Connections.erase(m_Connections.begin() + nIndex);
    Log(Format("remove-connection %g %g", nIndex, bDelete));
    if (bDelete)
        pPoint.reset();
    return pPoint;
}

// Follows the same index and ownership rules as InsertConnectionPointAt: with two controls,
// indexes 0 to 2 are accepted.
int CRecordingShape::InsertControlAt(std::unique_ptr<CShapeControl>& pControl, int nIndex)
{
    if (nIndex < 0 || nIndex > static_cast<int>(m_Controls.size()))
        return 0;
    m_Controls.insert(m_Controls.begin() + nIndex, std::move(pControl));
    return Log(Format("insert-control %g", nIndex));
}

// There is no delete flag here, so the caller receives ownership whenever the index is valid.
std::unique_ptr<CShapeControl> CRecordingShape::RemoveControlAt(int nIndex)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_Controls.size()))
        return nullptr;
    std::unique_ptr<CShapeControl> pControl = std::move(m_Controls[static_cast<size_t>(nIndex)]);
    m_Controls.erase(m_Controls.begin() + nIndex);
    Log(Format("remove-control %g", nIndex));
    return pControl;
}

int CRecordingShape::SetControlBehaviour(int nIndex, int nValue, int bY)
{
    return Log(Format("behaviour %g %g %g", nIndex, nValue, bY));
}

// Only logs; m_2D keeps its value, and a test that needs a one-dimensional shape calls
// MakeOneDimensional.
int CRecordingShape::Set2D(int b2D)
{
    return Log(Format("2d %g", b2D));
}

int CRecordingShape::ApplyShapeRecord()
{
    Log("shape-record");
    // Answers 0 rather than passing on the 1 from Log, unlike the plain logging methods around it.
    return 0;
}

int CRecordingShape::SetOwnerObject(CPaint* pOwner, int bReorder)
{
    // Both links, so that whichever of the two goes first leaves no address
    // of it behind.
    if (m_Owner != nullptr)
        m_Owner->RemoveAttachedObject(this);
    m_Owner = pOwner;
    if (pOwner != nullptr)
        pOwner->AddAttachedObject(this);
    // A null owner is logged as -1, so detaching with no reordering reads "owner -1 0". The
    // reorder flag has no other effect.
    return Log(Format("owner %g %g", pOwner != nullptr ? pOwner->ObjID() : -1, bReorder));
}

// Text must be a string literal, because it is joined to " %g" at compile time:
// SetLineWeightUndoable(3) logs "line-weight 3".
#define RECORDING_SETTER(Name, Text)                                                                         \
    int CRecordingShape::Name(int nValue)                                                                    \
    {                                                                                                        \
        return Log(Format(Text " %g", nValue));                                                              \
    }
// These setters change no line, shadow or fill value. Large values are logged rounded: 16744448
// appears as 1.67444e+07, so expected strings must use that form.
RECORDING_SETTER(SetLinePatternUndoable, "line-pattern")
RECORDING_SETTER(SetLineWeightUndoable, "line-weight")
RECORDING_SETTER(SetLineColorUndoable, "line-color")
RECORDING_SETTER(SetLineBeginUndoable, "line-begin")
RECORDING_SETTER(SetLineEndUndoable, "line-end")
RECORDING_SETTER(SetLineEndSizeUndoable, "line-end-size")
RECORDING_SETTER(SetShadowPatternUndoable, "shadow-pattern")
RECORDING_SETTER(SetShadowColorUndoable, "shadow-color")
RECORDING_SETTER(SetShadowPatColorUndoable, "shadow-pat-color")
RECORDING_SETTER(SetFillPatColorUndoable, "fill-pat-color")
RECORDING_SETTER(SetFillPatternUndoable, "fill-pattern")
RECORDING_SETTER(SetFillColorUndoable, "fill-color")
#undef RECORDING_SETTER

int CRecordingShape::ApplyTextFormat(int nValue, uint32_t nMask, int nFirst, int nLast)
{
    // The mask passes through a double without loss, but the text keeps six digits: 0x1 is logged
    // as 1 and 0x40000000 as 1.07374e+09. Masks that differ only in low bits can therefore look
    // the same in the log.
    return Log(Format("text-format %g %g %g %g", nValue, nMask, nFirst, nLast));
}

int CRecordingShape::ApplyParagraphFormat(int nKind, double dValue, int nFirst, int nLast)
{
    return Log(Format("paragraph %g %g %g %g", nKind, dValue, nFirst, nLast));
}

int CRecordingShape::ApplyTextBlockFormat(int nKind, double dValue)
{
    return Log(Format("block %g %g", nKind, dValue));
}
