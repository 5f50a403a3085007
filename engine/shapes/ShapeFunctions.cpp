// The shape-bound family of the function library: the functions that work on
// the formula's own shape S (and cell C), given to them as hidden operands:
// point conversion between S's local space and the page, the ellipse fit of
// an EllipseTo row, text measuring in S's text block, S's centre, document
// and page information, "valtotextmes" in the current context's unit, and
// "setf", which sets another cell. The shapes library adds the family to the
// function library when it loads.
#include "engine/shapes/ShapeFunctions.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/cells/ActionUndoSwitch.h"
#include "engine/cells/Cell.h"
#include "engine/cells/CellSnapshot.h"
#include "engine/cells/FunctionArgs.h"
#include "engine/cells/FunctionLibrary.h"
#include "engine/cells/FunctionTable.h"
#include "engine/cells/Measure.h"
#include "engine/cells/UnitTable.h"
#include "engine/render/CurrentContext.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/PageBase.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ReferenceResolver.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/geometry/Geometry.h"
#include "engine/shapes/geometry/GeometryRecords.h"
#include "engine/shapes/geometry/GeometryRow.h"
#include "platform/base/NumberText.h"

namespace function_library {

namespace {

// Reads S, the hidden shape operand, and sets the resume position after it.
CPaint* ReadShape(CFormulaEngine& engine, int& nResume, CFormulaNodeList* pList)
{
    CPaint* pShape = CPaint::FromOwner(engine.ReadShapeOperand(pList));
    if (pShape != nullptr)
        nResume = engine.GetCursor();
    return pShape;
}

// --- Point conversion ---

// One shape of the chain from S up to (not including) the root group, with
// the local-pin offset it had before the call.
struct ChainEntry {
    CPaint* pShape = nullptr;
    CDPoint savedOffset;
};

int ConvertPoint(CFormulaEngine& engine, CFormulaValue& result, int& nResume, CFormulaNode* pNode,
                 CFormulaNodeList* pList, bool bToPage, bool bY)
{
    CPaint* pShape = ReadShape(engine, nResume, pList);
    if (pShape == nullptr)
        return 0;
    double x = 0.0;
    double y = 0.0;
    if (!EvalNumber(engine, pNode, 0, x) || !EvalNumber(engine, pNode, 1, y))
        return 0;

    // The conversion works on the present values of the placement cells of
    // the whole chain, even in the middle of a recalculation whose updates
    // have not reached the shapes' cached offsets yet. An error in one of
    // those cells leaves the ok flag clear: the calling formula fails.
    std::vector<ChainEntry> chain;
    CPaint* pRoot = pShape;
    while (pRoot->GetParent() != nullptr) {
        chain.push_back(ChainEntry{pRoot, pRoot->GetLocPinCache()});
        CTransformCells* pCells = pRoot->GetTransformCells();
        pCells->PinX.EvaluateDetached();
        pCells->PinY.EvaluateDetached();
        pCells->Angle.EvaluateDetached();
        pCells->FlipX.EvaluateDetached();
        pCells->FlipY.EvaluateDetached();
        pCells->LocPinX.EvaluateDetached();
        pCells->LocPinY.EvaluateDetached();
        pRoot->SetLocPinCache(-pCells->LocPinX.GetNumber(), -pCells->LocPinY.GetNumber());
        pRoot = pRoot->GetParent();
    }
    pRoot->StoreParentTransform(CTransform());

    const CDPoint converted = bToPage ? pShape->LocalToPage(CDPoint(x, y))
                                      : pShape->PageToLocal(CDPoint(x, y));

    for (const ChainEntry& entry : chain)
        entry.pShape->SetLocPinCache(entry.savedOffset);
    pRoot->StoreParentTransform(CTransform());

    SetNumber(result, bY ? converted.y : converted.x);
    return 1;
}

// WorldX, WorldY (to the page) and LocalX, LocalY (to S's parent).
template <bool bToPage, bool bY>
int ConvertHandler(CFormulaEngine& engine, CFormulaValue& result, int& nResume, CFormulaNode* pNode,
                   CFormulaNodeList* pList)
{
    return ConvertPoint(engine, result, nResume, pNode, pList, bToPage, bY);
}

// --- Ellipse parameters ---

// The whole number n that a section or row argument names; false when the
// argument has a fraction or lies outside the int range.
bool WholeIndex(double dValue, int& n)
{
    const double dFloor = std::floor(dValue);
    if (!std::isfinite(dFloor) || dFloor != dValue || dFloor < -2147483648.0 || dFloor > 2147483647.0)
        return false;
    n = platform::DoubleToInt(dFloor);
    return true;
}

int EllipseParameter(CFormulaEngine& engine, CFormulaValue& result, int& nResume, CFormulaNode* pNode,
                     CFormulaNodeList* pList, bool bAngle)
{
    CPaint* pShape = CPaint::FromOwner(engine.ReadShapeOperand(pList));
    if (pShape == nullptr)
        return 0;
    CCell* pCell = engine.ReadCellOperand(pList);
    if (pCell == nullptr)
        return 0;
    nResume = engine.GetCursor();

    // Only a resized shape refits; otherwise the cell keeps what it holds
    // and the arguments are not evaluated.
    if ((pShape->GetRuntimeFlags() & SHAPE_FLAG_RESIZED) == 0) {
        SetNumber(result, pCell->GetNumber());
        return 1;
    }
    double v[4] = {};
    for (int i = 0; i < 4; ++i) {
        if (!EvalNumber(engine, pNode, i, v[i]))
            return 0;
    }
    int nSection = 0;
    int nRow = 0;
    if (pShape->GetType() != SHAPE_PATH || !WholeIndex(v[2], nSection) || !WholeIndex(v[3], nRow))
        return Fail(engine, result);
    if (nSection < 1 || nSection > pShape->GetSectionCount())
        return Fail(engine, result);
    CGeometry* pSection = pShape->GetSection(nSection - 1);
    if (pSection == nullptr || nRow < 1 || nRow > pSection->GetRowCount())
        return Fail(engine, result);
    CGeometryRow* pRow = pSection->GetRow(nRow - 1);
    if (pRow == nullptr)
        return Fail(engine, result);

    CDPoint fit;
    pRow->EllipseParamsThrough(&fit, CDPoint(v[0], v[1]));
    SetNumber(result, bAngle ? fit.y : fit.x);
    // Evaluated again next time, for as long as the shape stays resized.
    pCell->SetUpToDate(FALSE);
    return 1;
}

// EllipseAspect and EllipseAngle.
template <bool bAngle>
int EllipseHandler(CFormulaEngine& engine, CFormulaValue& result, int& nResume, CFormulaNode* pNode,
                   CFormulaNodeList* pList)
{
    return EllipseParameter(engine, result, nResume, pNode, pList, bAngle);
}

// --- Text measuring ---

// The layout width value "textwidth" passes; with line breaking off it
// limits nothing.
constexpr double kTextWidthLayout = 100.0;

int TextWidth(CFormulaEngine& engine, CFormulaValue& result, int& nResume, CFormulaNode* pNode,
              CFormulaNodeList* pList)
{
    CPaint* pShape = ReadShape(engine, nResume, pList);
    if (pShape == nullptr)
        return 0;
    CFormulaValue text;
    if (!EvalArg(engine, pNode, 0, text))
        return 0;
    if (text.m_bIsNumber) {
        SetNumber(result, text.m_dNumber);
        return 1;
    }
    CTextBlock* pBlock = pShape->GetTextBlock(0);
    if (pBlock == nullptr)
        return Fail(engine, result);
    SetNumber(result, pBlock->MeasureTextWidth(text.m_strText, kTextWidthLayout, 0));
    return 1;
}

int TextHeight(CFormulaEngine& engine, CFormulaValue& result, int& nResume, CFormulaNode* pNode,
               CFormulaNodeList* pList)
{
    CPaint* pShape = ReadShape(engine, nResume, pList);
    if (pShape == nullptr)
        return 0;
    CFormulaValue text;
    CFormulaValue width;
    if (!EvalArg(engine, pNode, 0, text) || !EvalArg(engine, pNode, 1, width))
        return 0;
    if (text.m_bIsNumber || !width.m_bIsNumber) {
        SetNumber(result, 0.0);
        return 1;
    }
    CTextBlock* pBlock = pShape->GetTextBlock(0);
    if (pBlock == nullptr)
        return Fail(engine, result);
    SetNumber(result, pBlock->MeasureTextHeight(text.m_strText, width.m_dNumber));
    return 1;
}

// --- Centre ---

// CenterX and CenterY: one axis of the centre of S.
template <double CDPoint::*Axis>
int CenterOn(CFormulaEngine& engine, CFormulaValue& result, int& nResume, CFormulaNode*,
             CFormulaNodeList* pList)
{
    CPaint* pShape = ReadShape(engine, nResume, pList);
    if (pShape == nullptr)
        return 0;
    SetNumber(result, pShape->GetCenter().*Axis);
    return 1;
}

// --- Document and page information ---

// S's view context and its drawing (and page, when asked for); false after
// clearing the ok flag when S is gone or has none of them.
bool ReadDocument(CFormulaEngine& engine, CFormulaValue& result, int& nResume, CFormulaNodeList* pList,
                  CViewContext*& pContext, CDrawingBase*& pDrawing, CPageBase** ppPage)
{
    CPaint* pShape = ReadShape(engine, nResume, pList);
    if (pShape == nullptr)
        return false;
    pContext = pShape->GetViewContext();
    pDrawing = pContext != nullptr ? pContext->GetDrawing() : nullptr;
    CPageBase* pPage = pContext != nullptr ? pContext->GetPage() : nullptr;
    if (pDrawing == nullptr || (ppPage != nullptr && pPage == nullptr)) {
        Fail(engine, result);
        return false;
    }
    if (ppPage != nullptr)
        *ppPage = pPage;
    return true;
}

enum DocumentText : int {
    DOC_AUTHOR,
    DOC_COMPANY,
    DOC_TITLE,
    DOC_FILENAME,
    DOC_FULLFILENAME,
    DOC_SCALE,
    DOC_MEASURE,
};

int DocumentTextOf(CFormulaEngine& engine, CFormulaValue& result, int& nResume, CFormulaNodeList* pList,
                   DocumentText nWhich)
{
    CViewContext* pContext = nullptr;
    CDrawingBase* pDrawing = nullptr;
    if (!ReadDocument(engine, result, nResume, pList, pContext, pDrawing, nullptr))
        return 0;
    CString strText;
    switch (nWhich) {
    case DOC_AUTHOR:
        strText = pDrawing->GetAuthor();
        break;
    case DOC_COMPANY:
        strText = pDrawing->GetCompany();
        break;
    case DOC_TITLE:
        strText = pDrawing->GetTitle();
        break;
    case DOC_FILENAME:
        strText = pDrawing->GetDocumentTitle();
        break;
    case DOC_FULLFILENAME:
        // A document never saved has no path: its title stands in.
        strText = pDrawing->GetDocumentPathName();
        if (strText.IsEmpty())
            strText = pDrawing->GetDocumentTitle();
        break;
    case DOC_SCALE:
        // Right before left, as the exchange format writes a custom scale.
        strText = pDrawing->GetScaleRight() + " : " + pDrawing->GetScaleLeft();
        break;
    case DOC_MEASURE: {
        const int nUnit = pDrawing->GetMeasureIndex();
        if (!IsValidUnit(nUnit))
            return Fail(engine, result);
        strText = GetUnitAbbreviation(nUnit);
        break;
    }
    }
    SetText(result, strText);
    return 1;
}

// One handler per document text, so that the function table can name it.
template <DocumentText nWhich>
int DocumentTextHandler(CFormulaEngine& engine, CFormulaValue& result, int& nResume, CFormulaNode*,
                        CFormulaNodeList* pList)
{
    return DocumentTextOf(engine, result, nResume, pList, nWhich);
}

int PageName(CFormulaEngine& engine, CFormulaValue& result, int& nResume, CFormulaNode*,
             CFormulaNodeList* pList)
{
    CViewContext* pContext = nullptr;
    CDrawingBase* pDrawing = nullptr;
    CPageBase* pPage = nullptr;
    if (!ReadDocument(engine, result, nResume, pList, pContext, pDrawing, &pPage))
        return 0;
    SetText(result, GetPageDisplayName(*pPage));
    return 1;
}

int PageNumber(CFormulaEngine& engine, CFormulaValue& result, int& nResume, CFormulaNode*,
               CFormulaNodeList* pList)
{
    CViewContext* pContext = nullptr;
    CDrawingBase* pDrawing = nullptr;
    CPageBase* pPage = nullptr;
    if (!ReadDocument(engine, result, nResume, pList, pContext, pDrawing, &pPage))
        return 0;
    // A page outside the drawing's list counts as number 0.
    SetNumber(result, static_cast<double>(pDrawing->IndexOfPage(pPage) + 1));
    return 1;
}

int PagesCount(CFormulaEngine& engine, CFormulaValue& result, int& nResume, CFormulaNode*,
               CFormulaNodeList* pList)
{
    CViewContext* pContext = nullptr;
    CDrawingBase* pDrawing = nullptr;
    if (!ReadDocument(engine, result, nResume, pList, pContext, pDrawing, nullptr))
        return 0;
    SetNumber(result, static_cast<double>(pDrawing->GetPageCount()));
    return 1;
}

int PageSize(CFormulaEngine& engine, CFormulaValue& result, int& nResume, CFormulaNodeList* pList,
             bool bHeight)
{
    CViewContext* pContext = nullptr;
    CDrawingBase* pDrawing = nullptr;
    if (!ReadDocument(engine, result, nResume, pList, pContext, pDrawing, nullptr))
        return 0;
    const double dSize = bHeight ? pDrawing->GetPageHeight() : pDrawing->GetPageWidth();
    SetNumber(result, dSize * pContext->GetDrawingScale());
    return 1;
}

template <bool bHeight>
int PageSizeHandler(CFormulaEngine& engine, CFormulaValue& result, int& nResume, CFormulaNode*,
                    CFormulaNodeList* pList)
{
    return PageSize(engine, result, nResume, pList, bHeight);
}

// In the unit of the current context's drawing, not of the formula's own:
// a map shows its values in the unit of the view that shows it. Without a
// current context (nothing shown, printed or recalculated yet) there is no
// unit to write in, and the function fails; the cell gets its text at its
// next recalculation.
int ValToTextMes(CFormulaEngine& engine, CFormulaValue& result, int&, CFormulaNode* pNode, CFormulaNodeList*)
{
    double x = 0.0;
    if (!EvalNumber(engine, pNode, 0, x))
        return 0;
    CViewContext* pContext = GetCurrentViewContext();
    CDrawingBase* pDrawing = pContext != nullptr ? pContext->GetDrawing() : nullptr;
    if (pDrawing == nullptr)
        return Fail(engine, result);
    CString strText;
    SetText(result, FormatMeasureCoarse(strText, x, pDrawing->GetMeasureIndex()));
    return 1;
}

// --- setf ---

// Records the target's present state in the current context's drawing,
// for the shape that owns it, while an action formula runs inside an open
// transaction.
void RecordForAction(CPaint* pShape, CCell* pTarget)
{
    if (GetActionUndoSwitch() == 0)
        return;
    CViewContext* pCurrent = GetCurrentViewContext();
    if (pCurrent == nullptr || !pCurrent->IsUndoTransactionOpen())
        return;
    pCurrent->GetDrawing()->RecordCellChange(pShape, MakeCellSnapshot(pTarget, 0));
}

// Steps 3 to 8 of "setf": the named cell of S (or of the shape the name
// leads to) gets the value or, for a text, the formula.
void SetNamedCell(CFormulaEngine& engine, CPaint* pShape, CCell* pCalling, const CFormulaValue& name,
                  const CFormulaValue& value)
{
    if (name.m_bIsNumber)
        return;
    int nCode = 0;
    CCell* pTarget = ResolveReference(name.m_strText, pShape, nCode);
    // "setf" sets another cell: the calling cell's compiled list is the one
    // being evaluated, and a new formula or value would free it under the
    // evaluator. Such a call changes nothing.
    if (pTarget == nullptr || pTarget == pCalling)
        return;

    if (!value.m_bIsNumber) {
        // A formula is tried on a copy first: one that does not compile
        // leaves the target's formula and value as they are.
        std::unique_ptr<CCell> pTrial = pTarget->Clone();
        pTrial->SetFormulaText(value.m_strText);
        const int bCompiles = pTrial->CompileFormula(pShape);
        pShape->DropCellReference(pTrial.get());
        pTrial.reset();
        if (bCompiles) {
            const BOOL bOk = engine.IsOk();
            const int nSwitch = GetActionUndoSwitch();
            engine.SetOk(TRUE);
            RecordForAction(pShape, pTarget);
            pTarget->SetLocked(FALSE);
            pTarget->SetFormulaText(value.m_strText);
            pTarget->CompileFormula(pShape);
            pTarget->Recalculate();
            engine.SetOk(bOk);
            SetActionUndoSwitch(nSwitch);
        }
    } else {
        RecordForAction(pShape, pTarget);
        pTarget->SetLocked(FALSE);
        if (!pTarget->IsPlainValue())
            pTarget->Clear();
        pTarget->SetResult(value.m_dNumber);
        pShape->SetRelativeFormula(pTarget, nCode);
    }

    CViewContext* pContext = pShape->GetViewContext();
    if (pContext != nullptr)
        pContext->EndCellRecalc(pTarget);
    pShape->OnCellChanged(pTarget);
    if (pContext != nullptr)
        pContext->QueueRecalc(pTarget, pShape);
    // The "setf" formula is not evaluated again in this pass.
    pCalling->SetUpToDate(TRUE);
}

int Setf(CFormulaEngine& engine, CFormulaValue& result, int& nResume, CFormulaNode* pNode,
         CFormulaNodeList* pList)
{
    CCell* pCalling = engine.ReadCellOperand(pList);
    if (pCalling == nullptr)
        return 0;
    CPaint* pShape = ReadShape(engine, nResume, pList);
    if (pShape == nullptr)
        return 0;

    // The nested compiles must not lose the references that a compile
    // around this evaluation has collected.
    std::vector<CFormulaReference> outer;
    engine.SwapReferences(outer);
    CFormulaValue name;
    CFormulaValue value;
    const bool bArgs = EvalArg(engine, pNode, 0, name) && EvalArg(engine, pNode, 1, value);
    if (bArgs)
        SetNamedCell(engine, pShape, pCalling, name, value);
    engine.SwapReferences(outer);
    if (!bArgs)
        return 0;
    SetNumber(result, 0.0);
    return 1;
}

void InstallShapeFunctions(CFormulaEngine& engine)
{
    engine.SetFunctionHandler(FUNC_WORLDX, (ConvertHandler<true, false>));
    engine.SetFunctionHandler(FUNC_WORLDY, (ConvertHandler<true, true>));
    engine.SetFunctionHandler(FUNC_LOCALX, (ConvertHandler<false, false>));
    engine.SetFunctionHandler(FUNC_LOCALY, (ConvertHandler<false, true>));
    engine.SetFunctionHandler(FUNC_ELLIPSE_ASPECT, EllipseHandler<false>);
    engine.SetFunctionHandler(FUNC_ELLIPSE_ANGLE, EllipseHandler<true>);
    engine.SetFunctionHandler(FUNC_TEXTWIDTH, TextWidth);
    engine.SetFunctionHandler(FUNC_TEXTHEIGHT, TextHeight);
    engine.SetFunctionHandler(FUNC_SETF, Setf);
    engine.SetFunctionHandler(FUNC_CENTERX, CenterOn<&CDPoint::x>);
    engine.SetFunctionHandler(FUNC_CENTERY, CenterOn<&CDPoint::y>);
    engine.SetFunctionHandler(FUNC_AUTHORNAME, DocumentTextHandler<DOC_AUTHOR>);
    engine.SetFunctionHandler(FUNC_AUTORNAME, DocumentTextHandler<DOC_AUTHOR>);
    engine.SetFunctionHandler(FUNC_COMPANYNAME, DocumentTextHandler<DOC_COMPANY>);
    engine.SetFunctionHandler(FUNC_TITLE, DocumentTextHandler<DOC_TITLE>);
    engine.SetFunctionHandler(FUNC_FILENAME, DocumentTextHandler<DOC_FILENAME>);
    engine.SetFunctionHandler(FUNC_FULLFILENAME, DocumentTextHandler<DOC_FULLFILENAME>);
    engine.SetFunctionHandler(FUNC_PAGENAME, PageName);
    engine.SetFunctionHandler(FUNC_PAGENUMBER, PageNumber);
    engine.SetFunctionHandler(FUNC_PAGESCOUNT, PagesCount);
    engine.SetFunctionHandler(FUNC_SCALE, DocumentTextHandler<DOC_SCALE>);
    engine.SetFunctionHandler(FUNC_PAGEWIDTH, PageSizeHandler<false>);
    engine.SetFunctionHandler(FUNC_PAGEHEIGHT, PageSizeHandler<true>);
    engine.SetFunctionHandler(FUNC_MEASURE, DocumentTextHandler<DOC_MEASURE>);
    engine.SetFunctionHandler(FUNC_VALTOTEXTMES, ValToTextMes);
}

}  // namespace

}  // namespace function_library

void RegisterShapeFunctions()
{
    AddFunctionFamily(function_library::InstallShapeFunctions);
}

namespace {

// Every program that loads the shapes library evaluates shape-bound
// functions without further ado.
const bool g_bShapeFunctionsRegistered = (RegisterShapeFunctions(), true);

}  // namespace
