// CTextBlock's EPS export: the text laid out as the screen lays it out and
// written word by word into a text sink, with the background and the
// underlines as filled quads. The block's runs and cells are only read.
#include <algorithm>
#include <cmath>

#include "engine/render/ViewContext.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextLayout.h"
#include "engine/shapes/TextSink.h"

namespace {

// The export's period of a turn: twice 3.1416, as its files always had it.
constexpr double kExportTurn = 6.2832;

// The page angle reduced to [0, kExportTurn). fmod keeps huge angles from
// taking time in a loop; a non-finite angle writes the text unturned.
double ReduceExportAngle(double dAngle)
{
    if (!std::isfinite(dAngle))
        return 0.0;
    dAngle = std::fmod(dAngle, kExportTurn);
    if (dAngle < 0.0)
        dAngle += kExportTurn;
    return dAngle;
}

bool IsWord(const CLayoutItem& item)
{
    return (item.nFlags & LAYOUT_PIECE) != 0 && !CLayoutWalk::IsLineStart(item);
}

// What the sink was last given for a run.
struct RunFont {
    int nFont = 0;
    int nSize = 0;
    int nStyle = 0;
    int nColor = 0;
    bool operator==(const RunFont&) const = default;
};

RunFont FontOf(const CCharacterRun& run)
{
    return RunFont{run.Font.GetValue(), run.Size.GetValue(), run.CharStyle.GetValue(), run.Color.GetValue()};
}

}  // namespace

int CTextBlock::ExportPostScript(CTextSink& sink)
{
    const CViewContext* pContext = m_Owner != nullptr ? m_Owner->GetViewContext() : nullptr;
    const CString& strText = GetText();
    if (pContext == nullptr || strText.IsEmpty())
        return 0;
    sink.SetTextScale(1.0);

    // Measured on the screen (or the installed metrics source), as the
    // screen shows the text.
    CBlockTextLayout block(*this, nullptr);
    CTextLayout& layout = block.Get();
    layout.Compute(strText, TextWidth.GetValue(), true);
    SetTextExtent(layout.GetExtentMin(), layout.GetExtentMax());

    // Positions through the box's mirror and the owner's placement, as the
    // drawing places them: the text stays readable in a flipped shape.
    auto toPage = [&](double x, double y) { return TextToParent(MirrorInBox(CDPoint(x, y))); };
    auto fillQuad = [&](int nColor, double x0, double y0, double x1, double y1) {
        const CDPoint a = toPage(x0, y0);
        const CDPoint b = toPage(x1, y0);
        const CDPoint c = toPage(x1, y1);
        const CDPoint d = toPage(x0, y1);
        sink.FillQuad(nColor, a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y);
    };

    const int nBackground = m_Format.TextBkgnd.GetValue();
    if (nBackground > 0)
        fillQuad(nBackground - 1, m_ExtentMin.x, m_ExtentMin.y, m_ExtentMax.x, m_ExtentMax.y);

    const CTransform placement = m_Owner->GetLocalToPageTransform();
    const double dAngle =
        ReduceExportAngle(placement.angle + TextAngle.GetValue() * placement.flipX * placement.flipY);
    // An underline runs from 2 to 3 times size / 7.2 below the baseline;
    // like the laid-out text it grows with the drawing scale.
    const double dUnderlineUnit = GetDrawingScale() / 7.2;

    const int nLength = strText.GetLength();
    LPCTSTR pszText = strText;
    const std::vector<CLayoutItem>& items = layout.GetItems();
    CLayoutWalk walk(layout, m_ExtentMin.y);
    double& x = walk.x;
    RunFont current;
    bool bSelected = false;
    double dSize = 0.0;

    // A word waits until the next item: a word that goes on in a run of the
    // same font and colour is written as one string, as if the two runs
    // were one.
    struct Word {
        bool bOpen = false;
        int nStart = 0;
        int nEnd = 0;
        double x = 0.0;
        double dWidth = 0.0;
    } word;
    auto flushWord = [&]() {
        if (!word.bOpen)
            return;
        word.bOpen = false;
        const CDPoint at = toPage(word.x, walk.GetBaseline());
        sink.Text(at.x, at.y, CString(pszText + word.nStart, word.nEnd - word.nStart), dAngle);
        if (bSelected && (current.nStyle & 4) != 0) {
            const double s = dSize * dUnderlineUnit;
            fillQuad(current.nColor, word.x, walk.GetBaseline() + 2 * s, word.x + word.dWidth,
                     walk.GetBaseline() + 3 * s);
        }
    };

    for (size_t i = 0; i < items.size(); ++i) {
        const CLayoutItem& item = items[i];
        bool bSameFont = false;
        if ((item.nFlags & LAYOUT_RUN_START) != 0) {
            const CCharacterRun* pRun = GetCharacterRun(item.nRun);
            if (pRun != nullptr) {
                const RunFont font = FontOf(*pRun);
                bSameFont = bSelected && font == current;
                if (!bSameFont) {
                    flushWord();
                    current = font;
                    bSelected = true;
                    dSize = font.nSize > 1 ? font.nSize - 0.5 : font.nSize;
                    sink.SetColor(font.nColor);
                    sink.SelectFont(font.nFont, dSize, font.nStyle);
                }
            }
        }
        if (CLayoutWalk::IsLineStart(item)) {
            flushWord();
            walk.StartLine(item);
            continue;
        }
        if (!IsWord(item)) {
            // Spaces and tabs only move on.
            flushWord();
            x += item.dWidth;
            continue;
        }
        const int nStart = std::clamp(i > 0 ? items[i - 1].nEnd : 0, 0, nLength);
        const int nEnd = std::clamp(item.nEnd, nStart, nLength);
        const bool bGoesOn = word.bOpen && bSameFont && word.nEnd == nStart
            && (item.nFlags & LAYOUT_HYPHEN) == 0 && (items[i - 1].nFlags & LAYOUT_HYPHEN) == 0;
        if (bGoesOn) {
            word.nEnd = nEnd;
            word.dWidth += item.dWidth;
        } else {
            flushWord();
            word = Word{true, nStart, nEnd, x, item.dWidth};
        }
        x += item.dWidth;
    }
    flushWord();
    return 1;
}
