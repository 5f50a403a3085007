// The EPS export's font-use test: which faces and styles the text of the
// exported pages needs, so that only those become fonts of the file.
#include "engine/render/DrawingBase.h"
#include "engine/render/PageBase.h"
#include "engine/shapes/EpsCanvas.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"

// Answers by walking down from a page's root group: IsFontUsed takes the listed pages in turn and
// hands each root to ShapeUsesFont, which calls itself for group members until it reaches shapes
// with character runs. The first match ends the whole walk, so FALSE comes only after the last
// listed page.
BOOL ShapeUsesFont(CPaint* pShape, int nFont, int nStyle)
{
    if (pShape == nullptr)
        return FALSE;
    const int nType = pShape->GetType();
    if (nType == SHAPE_GROUP) {
        for (int n = 0; n < pShape->GetMemberCount(); ++n) {
            if (ShapeUsesFont(pShape->GetMember(n), nFont, nStyle))
                return TRUE;
        }
        return FALSE;
    }
    if (nType != SHAPE_PATH && nType != SHAPE_CONNECTOR)
        return FALSE;
    CTextBlock* pText = pShape->GetTextBlock(0);
    if (pText == nullptr || pShape->GetShowText() == 0 || pText->GetText().IsEmpty())
        return FALSE;
    for (int n = 0; n < pText->GetCharRunCount(); ++n) {
        const CCharacterRun* pRun = pText->GetCharacterRun(n);
        // The mask drops the higher style bits before comparing, so a CharStyle of 5 counts as 1;
        // an nStyle outside 0 to 3 can never match.
        if (pRun != nullptr && pRun->Font.GetValue() == nFont && (pRun->CharStyle.GetValue() & 3) == nStyle)
            return TRUE;
    }
    return FALSE;
}

BOOL IsFontUsed(const CDrawingBase* pDrawing, int nPageCount, const int* pPageIndexes, int nFont, int nStyle)
{
    if (pDrawing == nullptr || pPageIndexes == nullptr)
        return FALSE;
    for (int i = 0; i < nPageCount; ++i) {
        const int nPage = pPageIndexes[i];
        if (nPage < 0 || nPage >= pDrawing->GetPageCount())
            continue;
        const CPageBase* pPage = pDrawing->GetPageAt(nPage);
        // A null page gives a null root, which the next test passes over before FromOwner is
        // called.
        CCellOwner* pRoot = pPage != nullptr ? pPage->GetRootGroup() : nullptr;
        if (pRoot != nullptr && ShapeUsesFont(CPaint::FromOwner(pRoot), nFont, nStyle))
            return TRUE;
    }
    return FALSE;
}
