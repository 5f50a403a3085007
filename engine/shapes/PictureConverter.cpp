// CPictureConverter: construction, the adders that collect the readers'
// primitives with their points mapped to page units, and the text
// primitive's setters. The conversion to shapes is in PictureConvert*.cpp.
#include "engine/shapes/PictureConverter.h"

#include <new>
#include <string_view>
#include <utility>

#include "platform/base/CodePage.h"

void CTextPrimitive::SetTextA(const char* pText, size_t nCount)
{
    // std::string::assign must not be given a null pointer with a nonzero count, so both cases end
    // in an empty text here. Past this check the count alone sets the length, and zero bytes
    // inside the text are kept.
    if (pText == nullptr || nCount == 0) {
        m_strText.clear();
        return;
    }
    m_strText.assign(pText, nCount);
}

void CTextPrimitive::SetTextW(const WCHAR* pText, size_t nCount)
{
    // Cleared before the check so that a reused record does not keep its old text on the early
    // return.
    m_strText.clear();
    if (pText == nullptr || nCount == 0)
        return;
    const std::string utf8 = platform::Utf16ToUtf8(std::u16string_view(pText, nCount));
    // Characters the code page cannot hold come out as '?', as Windows writes
    // them; the text is still worth keeping.
    platform::Utf8ToAnsi(utf8, m_strText);
}

void CTextPrimitive::Release()
{
    // Swapping with a temporary gives the buffer back, whereas clear() may keep the capacity.
    std::string().swap(m_strText);
}

CPictureConverter::CPictureConverter(double dScale)
    : m_dScale(dScale)
{
}

CPictureConverter::~CPictureConverter()
{
    ClearPrimitives();
}

void CPictureConverter::ClearPrimitives()
{
    // No null check is needed: each adder returns before Append when its copy failed. Indexes and
    // pointers handed out earlier are invalid afterwards.
    for (auto& pPrimitive : m_Primitives)
        pPrimitive->Release();
    m_Primitives.clear();
}

const CPicturePrimitive* CPictureConverter::GetPrimitive(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetPrimitiveCount())
        return nullptr;
    // The converter keeps ownership. A growing list moves only the owning pointers, so the result
    // stays valid until ClearPrimitives.
    return m_Primitives[static_cast<size_t>(nIndex)].get();
}

CDPoint CPictureConverter::MapPoint(const CDPoint& point) const
{
    // With offset (10, -5) and scale 0.5, point (30, 25) becomes (20, 10). The offset in force at
    // the time of the call counts; changing it later does not move primitives already added.
    return CDPoint((point.x + m_Offset.x) * m_dScale, (point.y + m_Offset.y) * m_dScale);
}

int CPictureConverter::Append(std::unique_ptr<CPicturePrimitive> pPrimitive)
{
    try {
        // If the list cannot grow, push_back leaves it unchanged and the primitive is freed on
        // return, so earlier indexes still hold.
        m_Primitives.push_back(std::move(pPrimitive));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    return GetPrimitiveCount() - 1;
}

// Makes the converter's copy of a reader's record and lets the caller map its
// points; null when no memory was left for the copy.
template <class Primitive, class Source>
static std::unique_ptr<Primitive> CopyPrimitive(Source&& source)
{
    try {
        // Forwarding picks the constructor: an lvalue is copied, an rvalue moved.
        return std::make_unique<Primitive>(std::forward<Source>(source));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

int CPictureConverter::AddLine(const CLinePrimitive& line)
{
    auto pCopy = CopyPrimitive<CLinePrimitive>(line);
    if (!pCopy)
        return -1;
    // The mapping is done on the copy, so the reader's record keeps its picture coordinates and
    // can be reused.
    pCopy->m_From = MapPoint(pCopy->m_From);
    pCopy->m_To = MapPoint(pCopy->m_To);
    return Append(std::move(pCopy));
}

int CPictureConverter::AddArc(const CArcPrimitive& arc)
{
    auto pCopy = CopyPrimitive<CArcPrimitive>(arc);
    if (!pCopy)
        return -1;
    pCopy->m_Corner1 = MapPoint(pCopy->m_Corner1);
    pCopy->m_Corner2 = MapPoint(pCopy->m_Corner2);
    return Append(std::move(pCopy));
}

int CPictureConverter::AddBeginFigure(const CBeginFigurePrimitive& begin)
{
    auto pCopy = CopyPrimitive<CBeginFigurePrimitive>(begin);
    if (!pCopy)
        return -1;
    return Append(std::move(pCopy));
}

int CPictureConverter::AddEndFigure(const CEndFigurePrimitive& end)
{
    auto pCopy = CopyPrimitive<CEndFigurePrimitive>(end);
    if (!pCopy)
        return -1;
    pCopy->m_Center = MapPoint(pCopy->m_Center);
    return Append(std::move(pCopy));
}

int CPictureConverter::AddText(const CTextPrimitive& text)
{
    auto pCopy = CopyPrimitive<CTextPrimitive>(text);
    if (!pCopy)
        return -1;
    pCopy->m_Position = MapPoint(pCopy->m_Position);
    return Append(std::move(pCopy));
}

int CPictureConverter::AddPixMap(const CPixMapPrimitive& pixMap)
{
    try {
        // This copy is made outside CopyPrimitive, so its buffers need their own bad_alloc
        // handler. The std::move below selects the other overload; without it the function would
        // call itself.
        CPixMapPrimitive copy(pixMap);
        return AddPixMap(std::move(copy));
    } catch (const std::bad_alloc&) {
        return -1;
    }
}

int CPictureConverter::AddPixMap(CPixMapPrimitive&& pixMap)
{
    // If this allocation fails, the reader still has its buffers; if Append fails later, they are
    // lost with the copy.
    auto pCopy = CopyPrimitive<CPixMapPrimitive>(std::move(pixMap));
    if (!pCopy)
        return -1;
    pCopy->m_Corner1 = MapPoint(pCopy->m_Corner1);
    pCopy->m_Corner2 = MapPoint(pCopy->m_Corner2);
    return Append(std::move(pCopy));
}

int CPictureConverter::AddStyle(const CStylePrimitive& style)
{
    auto pCopy = CopyPrimitive<CStylePrimitive>(style);
    if (!pCopy)
        return -1;
    // The place in the list matters, since a style applies to the figures after it.
    return Append(std::move(pCopy));
}

int CPictureConverter::AddBezier(const CBezierPrimitive& bezier)
{
    auto pCopy = CopyPrimitive<CBezierPrimitive>(bezier);
    if (!pCopy)
        return -1;
    // Offset and scale applied to all four points give exactly the mapped curve.
    pCopy->m_Start = MapPoint(pCopy->m_Start);
    pCopy->m_Control1 = MapPoint(pCopy->m_Control1);
    pCopy->m_Control2 = MapPoint(pCopy->m_Control2);
    pCopy->m_End = MapPoint(pCopy->m_End);
    return Append(std::move(pCopy));
}
