// Fuzz target: a ruler's scale painted from any metrics (CRulerBar::MakeScale
// and DrawScale). The input is the unit index, the zoom, the drawing scale,
// the major spacing in pixels, the page margin plus scroll origin, the
// band's length and the direction, read in that order (missing bytes are
// zero). Whatever they are, the positions visited are bounded by the band's
// length and one major step's divisions, and no label reads "nan" or "inf".
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiText.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "view/RulerBar.h"
#include "view/VelmoraView.h"

namespace {

class CReader {
public:
    CReader(const uint8_t* data, size_t size)
        : m_data(data)
        , m_size(size)
    {
    }

    template <typename T>
    T Take()
    {
        T value{};
        unsigned char bytes[sizeof(T)] = {};
        const size_t n = std::min(sizeof(T), m_size - std::min(m_pos, m_size));
        if (n > 0)
            std::memcpy(bytes, m_data + m_pos, n);
        m_pos += sizeof(T);
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

bool ReadsAsNotANumber(const CString& strLabel)
{
    std::string strText(static_cast<LPCTSTR>(strLabel));
    for (char& c : strText)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return strText.empty() || strText.find("nan") != std::string::npos
        || strText.find("inf") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CReader in(data, size);
    const int nUnit = in.Take<int32_t>();
    const double dZoom = in.Take<double>();
    const double dDrawingScale = in.Take<double>();
    const double dSpacing = in.Take<double>();
    const double dOffset = in.Take<double>();
    const int nLength = in.Take<uint16_t>() % 4096;
    const bool bHorz = (in.Take<uint8_t>() & 1) == 0;

    const CRulerBar::Scale scale = CRulerBar::MakeScale(
        nUnit, dZoom, CVelmoraView::GetScaleStepOf(dDrawingScale), dSpacing, dOffset, CRulerBar::kThickness);
    const int nEnd = CRulerBar::kThickness + nLength;
    const CRect rcBand = bHorz ? CRect(CRulerBar::kThickness, 0, nEnd, CRulerBar::kThickness)
                               : CRect(0, CRulerBar::kThickness, CRulerBar::kThickness, nEnd);

    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, bHorz ? nEnd : CRulerBar::kThickness,
                                  bHorz ? CRulerBar::kThickness : nEnd);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    CFont font;
    font.CreateFont(-9, 0, bHorz ? 0 : 900, bHorz ? 0 : 900, FW_NORMAL, FALSE, FALSE, FALSE, 204,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DRAFT_QUALITY, VARIABLE_PITCH | FF_SWISS,
                    "Arial");
    std::vector<CString> labels;
    const int nVisited = CRulerBar::DrawScale(&dc, scale, rcBand, bHorz ? TRUE : FALSE, &font, &labels);
    dc.SelectObject(pOld);

    // A major step's start lies less than a step before the band, and the
    // steps are a pixel long at least.
    if (nVisited < 0 || nVisited > nLength + 11)
        std::abort();
    if (static_cast<size_t>(nVisited) < labels.size())
        std::abort();
    for (const CString& strLabel : labels) {
        if (ReadsAsNotANumber(strLabel))
            std::abort();
    }
    return 0;
}
