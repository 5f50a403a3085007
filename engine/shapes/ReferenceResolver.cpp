// Names and dotted references on shapes: the resolver that the formula
// compiler calls (CShapeNameResolver), ResolveReference for reference texts
// met at evaluation time, and the number readers of glue formulas. Both
// resolutions share the walks below; they differ where noted.
#include "engine/shapes/ReferenceResolver.h"

#include <climits>
#include <cstring>
#include <string>
#include <utility>

#include "engine/cells/FormulaCompiler.h"
#include "engine/cells/FormulaHandles.h"
#include "engine/cells/FunctionTable.h"
#include "engine/cells/NameResolver.h"
#include "engine/cells/NameTables.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/PageBase.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/TextBlock.h"
#include "platform/base/NumberText.h"

namespace {

// What a name or a section cell resolves to.
struct Resolved {
    // ResolveStretch accepts only kCell and kTextCell. kNoCell marks a name that is known but
    // stands for no cell, kItem carries a shape handle in place of a cell, and kFail is the
    // starting value, so a bare return of a fresh Resolved reports failure.
    enum Kind { kFail, kCell, kTextCell, kItem, kNoCell };
    Kind kind = kFail;
    // Borrowed from the shape, its text block or the drawing, and never freed here. It is set for
    // kCell and kTextCell and stays null for the other kinds.
    CCell* pCell = nullptr;
    FormulaHandle hItem = 0;
    int nCode = 0;  // 0: the code stays as the caller set it
};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The view context through which a reference reaches its page and drawing:
// the shape's own, else (while compiling) the compiling shape's.
auto* ContextFor(CPaint* pShape, CPaint* pFallback)
{
    auto* pContext = pShape != nullptr ? pShape->GetViewContext() : nullptr;
    // The fallback is asked only when the shape itself has no context. ResolveReference passes
    // null for it, so at evaluation time a shape without a context reaches neither page nor
    // drawing.
    if (pContext == nullptr && pFallback != nullptr)
        pContext = pFallback->GetViewContext();
    return pContext;
}

CPageBase* PageFor(CPaint* pShape, CPaint* pFallback)
{
    auto* pContext = ContextFor(pShape, pFallback);
    return pContext != nullptr ? pContext->GetPage() : nullptr;
}

CDoubleCell* ScaleCellFor(CPaint* pShape, CPaint* pFallback)
{
    auto* pContext = ContextFor(pShape, pFallback);
    CDrawingBase* pDrawing = pContext != nullptr ? pContext->GetDrawing() : nullptr;
    // A missing context or drawing ends as a null cell, which CellResult then turns into kFail, so
    // the callers need no test of their own.
    return pDrawing != nullptr ? pDrawing->GetScaleCell() : nullptr;
}

// The shape with the id on the shape's page, or null.
CPaint* FindOnPage(int nID, CPaint* pShape, CPaint* pFallback)
{
    CPageBase* pPage = PageFor(pShape, pFallback);
    // Numbers outside 1 to the page's id counter are turned away before the lookup. With a counter
    // of 12, the ids 0 and 13 both give null.
    if (pPage == nullptr || nID < 1 || nID > pPage->GetIdCounter())
        return nullptr;
    return CPaint::FromOwner(pPage->FindByID(nID));
}

// Inside a group: the parent is a shape with an id, not the page's root.
bool HasGroupParent(const CPaint* pShape)
{
    const CPaint* pParent = pShape->GetParent();
    return pParent != nullptr && pParent->ObjID() != 0;
}

// Wraps the result of a getter. A null cell leaves the kind at kFail and drops the code, so a code
// is never reported without a cell to go with it.
Resolved CellResult(CCell* pCell, int nCode = 0)
{
    Resolved r;
    if (pCell != nullptr) {
        r.kind = Resolved::kCell;
        r.pCell = pCell;
        r.nCode = nCode;
    }
    return r;
}

// A row of the cell-name table in pShape. bCompile: "scale" names the
// drawing's scale cell; otherwise it, "true" and "false" name no cell (the
// compiler reads those two as constants before it asks).
Resolved ResolveCellName(int nRow, CPaint* pShape, CPaint* pFallback, bool bCompile)
{
    Resolved r;
    // Decided before the shape is tested, so these two names give kNoCell even when there is no
    // shape.
    if (nRow == CN_TRUE || nRow == CN_FALSE) {
        r.kind = Resolved::kNoCell;
        return r;
    }
    if (pShape == nullptr)
        return r;
    CTransformCells& xf = *pShape->GetTransformCells();
    // The size, begin, end and origin cells carry a code only inside a group. For a shape directly
    // on the page they give 0, which leaves the caller's code untouched, while LocPinX and LocPinY
    // always carry the local codes.
    const bool bInGroup = HasGroupParent(pShape);
    switch (nRow) {
    case CN_HEIGHT:
        return CellResult(&xf.Height, bInGroup ? REF_CODE_HEIGHT : 0);
    case CN_WIDTH:
        return CellResult(&xf.Width, bInGroup ? REF_CODE_WIDTH : 0);
    case CN_BEGINX:
        return CellResult(&pShape->BeginX, bInGroup ? REF_CODE_PARENT_X : 0);
    case CN_BEGINY:
        return CellResult(&pShape->BeginY, bInGroup ? REF_CODE_PARENT_Y : 0);
    case CN_ENDX:
        return CellResult(&pShape->EndX, bInGroup ? REF_CODE_PARENT_X : 0);
    case CN_ENDY:
        return CellResult(&pShape->EndY, bInGroup ? REF_CODE_PARENT_Y : 0);
    case CN_ANGLE:
        return CellResult(&xf.Angle);
    case CN_LOCPINX:
        return CellResult(&xf.LocPinX, REF_CODE_LOCAL_X);
    case CN_LOCPINY:
        return CellResult(&xf.LocPinY, REF_CODE_LOCAL_Y);
    // The origin names lead to the transform's pin cells; there is no separate origin cell behind
    // them.
    case CN_ORIGINX:
        return CellResult(&xf.PinX, bInGroup ? REF_CODE_PARENT_X : 0);
    case CN_ORIGINY:
        return CellResult(&xf.PinY, bInGroup ? REF_CODE_PARENT_Y : 0);
    case CN_FLIPX:
        return CellResult(&xf.FlipX);
    case CN_FLIPY:
        return CellResult(&xf.FlipY);
    case CN_FILLFOREGND:
        return CellResult(pShape->GetFillForegroundCell());
    case CN_SHOWTEXT:
        return CellResult(pShape->GetShowTextCell());
    case CN_SCALE:
        if (!bCompile) {
            r.kind = Resolved::kNoCell;
            return r;
        }
        return CellResult(ScaleCellFor(pShape, pFallback));
    default:
        break;
    }

    // The text block's cells.
    CTextBlock* pBlock = pShape->GetTextBlock(1);
    // CShape's GetTextBlock makes the block on first request, so asking a path shape for a text
    // cell, or for a row that neither switch knows, can create its text block as a side effect.
    if (pBlock == nullptr)
        return r;
    switch (nRow) {
    case CN_TEXTWIDTH:
        return CellResult(pBlock->GetTextWidthCell(), REF_CODE_LOCAL_X);
    case CN_TEXTHEIGHT:
        return CellResult(pBlock->GetTextHeightCell(), REF_CODE_LOCAL_Y);
    case CN_THETEXT:
        r = CellResult(pBlock->GetTextCell());
        // The kind is raised only when a cell came back, so a missing text cell stays kFail. The
        // separate kind is what lets the compiler's target tell the text from other cells.
        if (r.kind == Resolved::kCell)
            r.kind = Resolved::kTextCell;
        return r;
    case CN_TEXTORIGINX:
        return CellResult(pBlock->GetTextOriginXCell(), REF_CODE_LOCAL_X);
    case CN_TEXTORIGINY:
        return CellResult(pBlock->GetTextOriginYCell(), REF_CODE_LOCAL_Y);
    case CN_TEXTANGLE:
        return CellResult(pBlock->GetTextAngleCell());
    case CN_TEXTPINX:
        return CellResult(pBlock->GetTextPinXCell(), REF_CODE_TEXT_PIN_X);
    case CN_TEXTPINY:
        return CellResult(pBlock->GetTextPinYCell(), REF_CODE_TEXT_PIN_Y);
    case CN_VERTICALALIGN:
        return CellResult(pBlock->GetVerticalAlignCell());
    case CN_TOPMARGIN:
        return CellResult(pBlock->GetTopMarginCell());
    case CN_BOTTOMMARGIN:
        return CellResult(pBlock->GetBottomMarginCell());
    case CN_LEFTMARGIN:
        return CellResult(pBlock->GetLeftMarginCell());
    case CN_RIGHTMARGIN:
        return CellResult(pBlock->GetRightMarginCell());
    case CN_TEXTBKGND:
        return CellResult(pBlock->GetTextBkgndCell());
    default:
        return r;
    }
}

// The code of a control row's X (Y) by its behaviour byte.
int ControlCode(BYTE nBehaviour, int nPlain, int nFirst)
{
    // Relies on the three codes of an axis being consecutive in ReferenceCode. For X the plain
    // code is 1 and the first is 9, so behaviour 2 or 7 gives 9, 3 or 8 gives 10, 4 or 9 gives 11,
    // and a value such as 0 or 5 gives 1.
    switch (nBehaviour) {
    case 2:
    case 7:
        return nFirst;
    case 3:
    case 8:
        return nFirst + 1;
    case 4:
    case 9:
        return nFirst + 2;
    default:
        return nPlain;
    }
}

// Looks up an entry by its number in a reference, which counts from 1, in a list of owning
// pointers. Number 1 is list[0]; 0, a negative number or one past the end gives null. The list
// keeps ownership of the entry.
template <class TList>
auto* ListEntry(TList& list, int nNumber)
{
    using TEntry = typename TList::value_type::element_type;
    // The lower bound must be tested as well as the size, because 0 would pass the size test and
    // then index with -1 turned into a huge unsigned value.
    if (nNumber < 1 || static_cast<size_t>(nNumber) > list.size())
        return static_cast<TEntry*>(nullptr);
    return list[static_cast<size_t>(nNumber - 1)].get();
}

// A section's row cell: section (table row) and its number s, row cell
// nCell with its number nRow.
Resolved ResolveSectionCell(int nSection, int s, int nCell, int nRow, CPaint* pShape, CPaint* pFallback,
                            bool bCompile)
{
    Resolved r;
    if (pShape == nullptr)
        return r;
    // Outside geometry the section's own number counts only as the entry
    // number when the row cell carries none: "Char2.Size", "Item5.X" and
    // "Controls.X2" all name entry 2 (5).
    if (nSection != SN_GEOMETRY && nRow == 0)
        nRow = s;

    switch (nSection) {
    case SN_GEOMETRY: {
        // Geometry needs both numbers, which is why it is left out of the replacement above:
        // "Geometry2.X3" asks for row 3 of section 2. FindGeometryCell reports the code together
        // with the cell.
        int nCode = 0;
        CCell* pCell = pShape->FindGeometryCell(s, nRow, nCell, nCode);
        return CellResult(pCell, nCode);
    }
    case SN_VARIABLES: {
        // The lookup goes through the const overload, yet the cells come back writable, because a
        // const list of owning pointers still points to non-const entries.
        CShapeVariable* pVariable = ListEntry(std::as_const(*pShape).GetVariables(), nRow);
        if (pVariable == nullptr)
            return r;
        if (nCell == RC_X)
            return CellResult(&pVariable->X);
        if (nCell == RC_Y)
            return CellResult(&pVariable->Y);
        return r;
    }
    case SN_CONTROLS: {
        CShapeControl* pControl = ListEntry(pShape->GetControls(), nRow);
        if (pControl == nullptr)
            return r;
        switch (nCell) {
        case RC_X:
            // The code follows the behaviour's value at the moment of resolving. A later change of
            // the behaviour does not reach a code that has already been handed out.
            return CellResult(
                &pControl->X,
                ControlCode(pControl->XBehaviour.GetValue(), REF_CODE_LOCAL_X, REF_CODE_CONTROL_X2));
        case RC_Y:
            return CellResult(
                &pControl->Y,
                ControlCode(pControl->YBehaviour.GetValue(), REF_CODE_LOCAL_Y, REF_CODE_CONTROL_Y2));
        case RC_XDYN:
            return CellResult(&pControl->XDyn);
        case RC_YDYN:
            return CellResult(&pControl->YDyn);
        // Both spellings of the word lead to the same cell, here and for Y below.
        case RC_XBEHAVIOR:
        case RC_XBEHAVIOUR:
            return CellResult(&pControl->XBehaviour);
        case RC_YBEHAVIOR:
        case RC_YBEHAVIOUR:
            return CellResult(&pControl->YBehaviour);
        default:
            return r;
        }
    }
    case SN_CONNECT: {
        CCellPoint* pPoint = ListEntry(pShape->GetConnections(), nRow);
        if (pPoint == nullptr)
            return r;
        if (nCell == RC_X)
            return CellResult(&pPoint->X, REF_CODE_LOCAL_X);
        if (nCell == RC_Y)
            return CellResult(&pPoint->Y, REF_CODE_LOCAL_Y);
        return r;
    }
    case SN_CHAR:
    case SN_PARA: {
        CTextBlock* pBlock = pShape->GetTextBlock(0);
        if (pBlock == nullptr)
            return r;
        if (nSection == SN_CHAR) {
            int nWhich = -1;
            switch (nCell) {
            case RC_FONT:
                nWhich = CHAR_CELL_FONT;
                break;
            case RC_SIZE:
                nWhich = CHAR_CELL_SIZE;
                break;
            case RC_COLOR:
                nWhich = CHAR_CELL_COLOR;
                break;
            case RC_STYLE:
                nWhich = CHAR_CELL_STYLE;
                break;
            default:
                return r;
            }
            // Runs are numbered from 1 in a reference and from 0 in the text block, so
            // "Char2.Size" asks for run 1. A number beyond the last run fails instead of making a
            // new run.
            if (nRow < 1 || nRow > pBlock->GetCharRunCount())
                return r;
            return CellResult(pBlock->GetCharRunCell(nRow - 1, nWhich));
        }
        int nWhich = -1;
        switch (nCell) {
        case RC_FIRSTIND:
            nWhich = PARA_CELL_FIRSTIND;
            break;
        case RC_LEFTIND:
            nWhich = PARA_CELL_LEFTIND;
            break;
        case RC_RIGHTIND:
            nWhich = PARA_CELL_RIGHTIND;
            break;
        case RC_HALIGN:
            nWhich = PARA_CELL_HALIGN;
            break;
        default:
            return r;
        }
        // The same shift from 1-based to 0-based as for the character runs, checked against the
        // paragraph runs' own count.
        if (nRow < 1 || nRow > pBlock->GetParaRunCount())
            return r;
        return CellResult(pBlock->GetParaRunCell(nRow - 1, nWhich));
    }
    case SN_ACTIONS: {
        CShapeAction* pAction = ListEntry(std::as_const(*pShape).GetActions(), nRow);
        if (pAction == nullptr)
            return r;
        switch (nCell) {
        case RC_ACTION:
            return CellResult(&pAction->Action);
        case RC_MENU:
            return CellResult(&pAction->Menu);
        case RC_PROMPT:
            return CellResult(&pAction->Prompt);
        case RC_CHECKED:
            return CellResult(&pAction->Checked);
        case RC_DISABLED:
            return CellResult(&pAction->Disabled);
        default:
            return r;
        }
    }
    case SN_ITEM: {
        // An item resolves to a shape handle and not to a cell, so it has a meaning only for the
        // compiler, whose target can carry the handle.
        if (!bCompile) {
            r.kind = Resolved::kNoCell;
            return r;
        }
        CPageBase* pPage = PageFor(pShape, pFallback);
        // For "Item5.X" the entry number has been moved into nRow at the top, so 5 is taken as the
        // shape's id on the page. The row cell nCell plays no part in this result.
        if (pPage == nullptr || nRow < 1 || nRow > pPage->GetIdCounter())
            return r;
        r.kind = Resolved::kItem;
        r.hItem = CFormulaHandles::GetShapeHandle(pPage->FindByID(nRow));
        return r;
    }
    default:
        return r;
    }
}

// The shape a step of a dotted reference leads to, or null.
CPaint* StepTo(const CDottedLeft& step, CPaint* pShape, CPaint* pFallback, bool bCompile)
{
    if (pShape == nullptr)
        return nullptr;
    switch (step.kind) {
    case CDottedLeft::kParent: {
        // The compiler only climbs into a group, never to the page's root;
        // ResolveReference climbs to any parent.
        CPaint* pParent = pShape->GetParent();
        if (pParent == nullptr || (bCompile && pParent->ObjID() == 0))
            return nullptr;
        return pParent;
    }
    case CDottedLeft::kChild:
        // Members are numbered from 1 in the text and from 0 in the shape, so "child3" is
        // GetMember(2). A number above the member count gives null.
        if (step.nNumber < 1 || step.nNumber > pShape->GetMemberCount())
            return nullptr;
        return CPaint::FromOwner(pShape->GetMember(step.nNumber - 1));
    // Searches the whole page and not just the members of the current shape, so this step can lead
    // anywhere, whatever steps came before it.
    case CDottedLeft::kObjID:
        return FindOnPage(step.nNumber, pShape, pFallback);
    default:
        return nullptr;
    }
}

// ResolveReference's walk over the normalised text [nStart, nEnd). Each
// shape step ("parent.", "child<n>.", "objid<n>.") goes round again in the
// shape it names, so that no chain of steps can exhaust the call stack.
// rShape and rCode change only when a cell is found: rShape becomes the
// shape of the last step.
CCell* ResolveStretch(const std::string& t, int nStart, int nEnd, CPaint*& rShape, int& rCode)
{
    // The walk moves this copy from shape to shape. A step that fails halfway therefore leaves the
    // caller's shape as it was.
    CPaint* pShape = rShape;
    for (;;) {
        // The text is used up when it ends in a step, as in "parent.", which names a shape but no
        // cell.
        if (nStart >= nEnd || pShape == nullptr)
            return nullptr;
        const char c = t[static_cast<size_t>(nStart)];
        // A text that begins like a number, a string or an expression is no reference and is
        // turned away before any table is searched. strchr also matches the terminating zero, so a
        // zero character in the text is refused too.
        if (IsDigit(c) || std::strchr(",-(_\"", c) != nullptr)
            return nullptr;
        const char* p = t.data() + nStart;
        // Only the first dot matters in a round: what stands left of it is either a shape step or
        // a section, and the rest is read afterwards. The search is bounded by nEnd, as the
        // stretch need not end where the string does.
        const void* pDot = std::memchr(p, '.', static_cast<size_t>(nEnd - nStart));
        Resolved r;
        if (pDot == nullptr) {
            const int nRow = FindCellName(p, nEnd - nStart);
            if (nRow < 0)
                return nullptr;
            // With no dot left, the rest is a plain cell name in the shape reached so far. There
            // is no compiling shape at evaluation time, hence the null fallback.
            r = ResolveCellName(nRow, pShape, nullptr, false);
            if (r.kind != Resolved::kCell && r.kind != Resolved::kTextCell)
                return nullptr;
        } else {
            const int nLeftEnd = static_cast<int>(static_cast<const char*>(pDot) - t.data());
            const int nRight = nLeftEnd + 1;
            // The parser also gets the first character after the dot. A zero stands in when the
            // dot is the last character, so nothing beyond the stretch is read.
            const char cRightFirst = nRight < nEnd ? t[static_cast<size_t>(nRight)] : '\0';
            const CDottedLeft left = ParseDottedLeft(p, nLeftEnd - nStart, cRightFirst);
            if (left.kind == CDottedLeft::kParent || left.kind == CDottedLeft::kChild
                || left.kind == CDottedLeft::kObjID) {
                // In "parent.child2.width" the first round moves to the parent, the second to the
                // parent's member at index 1, and the third finds no dot and looks up the width
                // there.
                pShape = StepTo(left, pShape, nullptr, false);
                if (pShape == nullptr)
                    return nullptr;
                nStart = nRight;
                continue;
            }
            int nCell = -1;
            int nRow = 0;
            if (left.kind != CDottedLeft::kSection
                || !ParseSectionCellName(t.data() + nRight, nEnd - nRight, nCell, nRow))
                return nullptr;
            // A section ends the walk, since what follows its dot must be a row cell and cannot be
            // another step. The section's number and the row's number are passed on separately.
            r = ResolveSectionCell(left.nSection, left.nNumber, nCell, nRow, pShape, nullptr, false);
            if (r.kind != Resolved::kCell)
                return nullptr;
        }
        if (r.nCode != 0)
            rCode = r.nCode;
        rShape = pShape;
        return r.pCell;
    }
}

// The decimal number right after the first occurrence of pszWord: -1 when
// the word is absent or the number is 0.
int ParseNumberAfter(LPCSTR pszText, LPCSTR pszWord)
{
    if (pszText == nullptr)
        return -1;
    // strstr is case-sensitive and finds the first occurrence only, so a text that holds
    // "connect.x3" in small letters gives -1 when the word is "Connect.X".
    const char* pFound = std::strstr(pszText, pszWord);
    if (pFound == nullptr)
        return -1;
    const long nValue = platform::StrToLong(pFound + std::strlen(pszWord));
    if (nValue == 0)
        return -1;
    // Where long is wider than int, the value is held at the limits instead of losing its upper
    // bits: 5000000000 becomes INT_MAX. Where both have the same width the clamp changes nothing.
    return nValue > INT_MAX ? INT_MAX : (nValue < INT_MIN ? INT_MIN : static_cast<int>(nValue));
}

// The compiler's resolver: the walks above, with the compiler's rules.
class CShapeNameResolver final : public CNameResolver {
public:
    // The overrides of this class turn the owners into shapes and pass true for bCompile. That
    // flag is what admits the scale cell and items and stops "parent" at the page's root.
    CNameTarget ResolveName(int nName, CCellOwner* pOwner, CCellOwner* pCompiling) override
    {
        return Target(ResolveCellName(nName, CPaint::FromOwner(pOwner), CPaint::FromOwner(pCompiling), true));
    }

    CCellOwner* ResolveStep(const CDottedLeft& step, CCellOwner* pOwner, CCellOwner* pCompiling) override
    {
        return StepTo(step, CPaint::FromOwner(pOwner), CPaint::FromOwner(pCompiling), true);
    }

    CNameTarget ResolveSectionCell(int nSection, int nSectionNumber, int nCell, int nRow, CCellOwner* pOwner,
                                   CCellOwner* pCompiling) override
    {
        // The leading :: is needed to reach the free function, because inside the class the plain
        // name finds this member, which takes different arguments.
        return Target(::ResolveSectionCell(nSection, nSectionNumber, nCell, nRow, CPaint::FromOwner(pOwner),
                                           CPaint::FromOwner(pCompiling), true));
    }

    // Reports cells that a formula depends on without naming them, chosen by the kind of extra
    // references. Each cell goes to the sink with the shape it is reported for; a kind not listed,
    // or a null owner, reports nothing.
    void AddExtraReferences(int nExtraRefs, CCellOwner* pOwner, CCellOwner* pCompiling,
                            CExtraReferenceSink& sink) override
    {
        CPaint* pShape = CPaint::FromOwner(pOwner);
        CPaint* pFallback = CPaint::FromOwner(pCompiling);
        if (pShape == nullptr)
            return;
        // Cells are passed on as the getters return them, with no filter here. The scale cell, for
        // one, is null when the shape has no drawing.
        auto add = [&sink](CPaint* pCellOwner, CCell* pCell) { sink.AddExtraReference(pCellOwner, pCell); };
        switch (nExtraRefs) {
        case FX_TRANSFORM_CHAIN:
            // Climbs through all the ancestors but leaves out the topmost one, which has no
            // parent. A shape two levels below the top gives two rounds of seven cells, 14 in all,
            // each reported with the shape that holds it.
            for (CPaint* p = pShape; p != nullptr && p->GetParent() != nullptr; p = p->GetParent()) {
                CTransformCells& xf = *p->GetTransformCells();
                for (CCell* pCell : {static_cast<CCell*>(&xf.PinX), static_cast<CCell*>(&xf.PinY),
                                     static_cast<CCell*>(&xf.Angle), static_cast<CCell*>(&xf.FlipX),
                                     static_cast<CCell*>(&xf.FlipY), static_cast<CCell*>(&xf.LocPinX),
                                     static_cast<CCell*>(&xf.LocPinY)})
                    add(p, pCell);
            }
            break;
        case FX_SIZE:
            add(pShape, &pShape->GetTransformCells()->Width);
            add(pShape, &pShape->GetTransformCells()->Height);
            break;
        case FX_TEXT_WIDTH:
        case FX_TEXT_HEIGHT: {
            CTextBlock* pBlock = pShape->GetTextBlock(0);
            if (pBlock == nullptr)
                break;
            // The text's extent depends on every run, so all of them are reported. With two
            // character runs and one paragraph run, FX_TEXT_HEIGHT gives 8 + 6 run cells, four
            // margins and the scale, 19 in all, and FX_TEXT_WIDTH gives 17.
            for (int i = 0; i < pBlock->GetCharRunCount(); ++i)
                for (int nWhich : {static_cast<int>(CHAR_CELL_SIZE), static_cast<int>(CHAR_CELL_FONT),
                                   static_cast<int>(CHAR_CELL_STYLE), CHAR_CELL_EXTRA_BYTE2})
                    add(pShape, pBlock->GetCharRunCell(i, nWhich));
            for (int i = 0; i < pBlock->GetParaRunCount(); ++i) {
                for (int nWhich : {static_cast<int>(PARA_CELL_LEFTIND), static_cast<int>(PARA_CELL_RIGHTIND),
                                   static_cast<int>(PARA_CELL_FIRSTIND)})
                    add(pShape, pBlock->GetParaRunCell(i, nWhich));
                // Spacing between paragraphs and lines bears on the height only. The width takes
                // the horizontal alignment in its place.
                if (nExtraRefs == FX_TEXT_HEIGHT) {
                    for (int nWhich :
                         {PARA_CELL_SPACING_BEFORE, PARA_CELL_SPACING_AFTER, PARA_CELL_SPACING_BETWEEN})
                        add(pShape, pBlock->GetParaRunCell(i, nWhich));
                } else {
                    add(pShape, pBlock->GetParaRunCell(i, PARA_CELL_HALIGN));
                }
            }
            add(pShape, pBlock->GetTopMarginCell());
            add(pShape, pBlock->GetBottomMarginCell());
            add(pShape, pBlock->GetLeftMarginCell());
            add(pShape, pBlock->GetRightMarginCell());
            add(pShape, ScaleCellFor(pShape, pFallback));
            break;
        }
        case FX_CENTER_X:
        case FX_CENTER_Y: {
            const bool bX = nExtraRefs == FX_CENTER_X;
            // A connector is covered by the X or Y cells of its first geometry section, one for
            // each row, while other shapes need just their width or height.
            if (pShape->IsConnector()) {
                const int nRows = pShape->GetGeometryRowCount(1);
                for (int i = 1; i <= nRows; ++i) {
                    // The call requires a place for the code, but the code is not used here. Rows
                    // are numbered from 1, and a row without the wanted cell is passed over.
                    int nCode = 0;
                    if (CCell* pCell = pShape->FindGeometryCell(1, i, bX ? RC_X : RC_Y, nCode))
                        add(pShape, pCell);
                }
            } else {
                CTransformCells& xf = *pShape->GetTransformCells();
                add(pShape, bX ? &xf.Width : &xf.Height);
            }
            break;
        }
        case FX_SCALE:
            add(pShape, ScaleCellFor(pShape, pFallback));
            break;
        default:
            break;
        }
    }

private:
    // Translates a result into the compiler's form. The reference code is not carried over, so it
    // matters only to callers of ResolveReference. kFail and kNoCell both leave the target's kind
    // at its default.
    static CNameTarget Target(const Resolved& r)
    {
        CNameTarget target;
        target.pCell = r.pCell;
        target.hItem = r.hItem;
        switch (r.kind) {
        case Resolved::kCell:
            target.kind = CNameTarget::kCell;
            break;
        case Resolved::kTextCell:
            target.kind = CNameTarget::kTextCell;
            break;
        case Resolved::kItem:
            target.kind = CNameTarget::kItem;
            break;
        default:
            break;
        }
        return target;
    }
};

// Must be defined before the flag below: objects in one source file are initialised in the order
// of their definition, so the resolver exists by the time its address is installed.
CShapeNameResolver g_ShapeNameResolver;

// Every program that loads the shapes library compiles names on shapes
// without further ado.
const bool g_bNameResolverInstalled = (SetNameResolver(&g_ShapeNameResolver), true);

}  // namespace

CNameResolver* GetShapeNameResolver()
{
    // The same object on every call, living as long as the program, so callers must not delete it.
    return &g_ShapeNameResolver;
}

CCell* ResolveReference(const CString& strText, CPaint*& rShape, int& rCode)
{
    // The walk works on normalised text, so the caller's spelling is normalised here once and the
    // positions passed on count in the new string, not in strText.
    const std::string t = NormaliseFormulaText(strText.str());
    CPaint* pShape = rShape;
    CCell* pCell = ResolveStretch(t, 0, static_cast<int>(t.size()), pShape, rCode);
    if (pCell != nullptr)
        rShape = pShape;
    return pCell;
}

int ParseObjIDRef(LPCSTR pszText)
{
    if (pszText == nullptr)
        return -1;
    const char* pFound = std::strstr(pszText, "ObjID");
    if (pFound == nullptr)
        return -1;
    // 5 is the length of "ObjID", so the digits are expected directly after the word.
    const char* pDigits = pFound + 5;
    const char* pDot = std::strchr(pDigits, '.');
    if (pDot == nullptr)
        return -1;
    // Only the part before the first dot is converted: "ObjID12.OriginX" is cut to "12", and the
    // cell name never reaches the number reader.
    const std::string strNumber(pDigits, static_cast<size_t>(pDot - pDigits));
    const long nValue = platform::StrToLong(strNumber.c_str());
    if (nValue == 0)
        return -1;
    return nValue > INT_MAX ? INT_MAX : (nValue < INT_MIN ? INT_MIN : static_cast<int>(nValue));
}

int ParseConnectXRef(LPCSTR pszText)
{
    return ParseNumberAfter(pszText, "Connect.X");
}

int ParseConnectYRef(LPCSTR pszText)
{
    return ParseNumberAfter(pszText, "Connect.Y");
}
