// CTextBlock's character hit test: which character of the laid-out text lies
// under a point of the box, for the in-place editor's caret and selection.
#include <vector>

#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextLayout.h"

int CTextBlock::CharIndexAtPoint(const CDPoint& point)
{
    const CString& strText = GetText();
    if (strText.IsEmpty())
        return 0;
    CBlockTextLayout block(*this, nullptr);
    CTextLayout& layout = block.Get();
    layout.Compute(strText, TextWidth.GetValue(), true);
    SetTextExtent(layout.GetExtentMin(), layout.GetExtentMax());
    if (point.y < m_ExtentMin.y)
        return 0;
    if (point.y > m_ExtentMax.y)
        return strText.GetLength();

    const std::vector<CLayoutLine>& lines = layout.GetLines();
    const std::vector<CLayoutItem>& items = layout.GetItems();
    if (lines.empty())
        return 0;
    size_t nLine = 0;
    double dTop = m_ExtentMin.y;
    while (nLine + 1 < lines.size() && point.y >= dTop + lines[nLine].dHeight) {
        dTop += lines[nLine].dHeight;
        ++nLine;
    }
    const CLayoutLine& line = lines[nLine];
    const CLayoutItem& start = items[line.nStart];
    double x = start.dWidth;  // the line's x after alignment
    int nResult = start.nEnd;
    if (point.x < x)
        return nResult;
    for (size_t j = line.nStart + 1; j < items.size(); ++j) {
        const CLayoutItem& item = items[j];
        if ((item.nFlags & (LAYOUT_SOFT_BREAK | LAYOUT_PARAGRAPH)) != 0)
            break;
        const int nFirst = items[j - 1].nEnd;
        const double dRight = x + item.dWidth;
        if (point.x < dRight) {
            if ((item.nFlags & LAYOUT_TAB) != 0)
                return point.x >= (x + dRight) / 2.0 ? item.nEnd : nFirst;
            // Back from the item's end a character at a time, each as wide
            // as its run's font makes it.
            double dCharRight = dRight;
            for (int nIndex = item.nEnd; nIndex > nFirst; --nIndex) {
                const double dChar = layout.CharWidth(strText, nIndex - 1, item.nRun);
                const double dLeft = dCharRight - dChar;
                if (point.x >= dLeft || nIndex - 1 == nFirst)
                    return point.x >= dLeft + dChar / 2.0 ? nIndex : nIndex - 1;
                dCharRight = dLeft;
            }
            return nFirst;
        }
        x = dRight;
        nResult = item.nEnd;
    }
    return nResult;
}
