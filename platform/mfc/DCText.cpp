// CDC's text members: output, measuring and font data over the GDI's text
// calls, with the class library's CString forms.
#include "platform/mfc/DC.h"

// Passes text output to m_hDC, and sends measuring and state queries mostly to AttribDC(), so a DC
// that records can be laid out with another DC's metrics. The GetOutput forms and GetGlyphOutline
// ask m_hDC instead. Setters change both DCs, which keeps later measurements in step with what is
// drawn. The CString forms of output call the virtual pointer forms, so an override of those
// receives both.
BOOL CDC::TextOut(int x, int y, LPCTSTR text, int count)
{
    return ::TextOut(m_hDC, x, y, text, count);
}

BOOL CDC::TextOut(int x, int y, const CString& str)
{
    return TextOut(x, y, str, str.GetLength());
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rc, LPCTSTR text, UINT count, LPINT dx)
{
    return ::ExtTextOut(m_hDC, x, y, options, rc, text, count, dx);
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rc, const CString& str, LPINT dx)
{
    return ExtTextOut(x, y, options, rc, str, UINT(str.GetLength()), dx);
}

int CDC::DrawText(LPCTSTR text, int count, LPRECT rc, UINT format)
{
    return ::DrawText(m_hDC, text, count, rc, format);
}

int CDC::DrawText(const CString& str, LPRECT rc, UINT format)
{
    return DrawText(str, str.GetLength(), rc, format);
}

CSize CDC::GetTextExtent(LPCTSTR text, int count) const
{
    SIZE size;
    // size has no initial value, so it is read only after the call succeeds; a failure gives 0 by
    // 0.
    if (!::GetTextExtentPoint32(AttribDC(), text, count, &size))
        return CSize(0, 0);
    return CSize(size);
}

CSize CDC::GetTextExtent(const CString& str) const
{
    return GetTextExtent(str, str.GetLength());
}

CSize CDC::GetOutputTextExtent(LPCTSTR text, int count) const
{
    SIZE size;
    if (!::GetTextExtentPoint32(m_hDC, text, count, &size))
        return CSize(0, 0);
    return CSize(size);
}

CSize CDC::GetOutputTextExtent(const CString& str) const
{
    return GetOutputTextExtent(str, str.GetLength());
}

BOOL CDC::GetTextExtentExPoint(LPCTSTR text, int count, int maxExtent, LPINT fit, LPINT dx, LPSIZE size) const
{
    return ::GetTextExtentExPoint(AttribDC(), text, count, maxExtent, fit, dx, size);
}

BOOL CDC::GetTextMetrics(LPTEXTMETRIC tm) const
{
    return ::GetTextMetrics(AttribDC(), tm);
}

BOOL CDC::GetOutputTextMetrics(LPTEXTMETRIC tm) const
{
    return ::GetTextMetrics(m_hDC, tm);
}

BOOL CDC::GetCharWidth(UINT first, UINT last, LPINT widths) const
{
    return ::GetCharWidth(AttribDC(), first, last, widths);
}

BOOL CDC::GetOutputCharWidth(UINT first, UINT last, LPINT widths) const
{
    return ::GetCharWidth(m_hDC, first, last, widths);
}

BOOL CDC::GetCharABCWidths(UINT first, UINT last, LPABC abc) const
{
    return ::GetCharABCWidths(AttribDC(), first, last, abc);
}

UINT CDC::SetTextAlign(UINT flags)
{
    // One DC must not be set twice: with TA_LEFT in force, a second call setting TA_RIGHT would
    // return TA_RIGHT instead of the earlier TA_LEFT.
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        ::SetTextAlign(m_hAttribDC, flags);
    return ::SetTextAlign(m_hDC, flags);
}

UINT CDC::GetTextAlign() const
{
    return ::GetTextAlign(AttribDC());
}

int CDC::SetTextCharacterExtra(int extra)
{
    // The same test as in SetTextAlign: going from 0 to 2, a repeated call on one DC would return
    // 2, not 0.
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        ::SetTextCharacterExtra(m_hAttribDC, extra);
    return ::SetTextCharacterExtra(m_hDC, extra);
}

int CDC::GetTextCharacterExtra() const
{
    return ::GetTextCharacterExtra(AttribDC());
}

int CDC::GetTextFace(int count, LPTSTR name) const
{
    return ::GetTextFace(AttribDC(), count, name);
}

int CDC::GetTextFace(CString& name) const
{
    // A null buffer asks for the length with the terminating null, so "Arial" needs 6.
    int n = ::GetTextFace(AttribDC(), 0, nullptr);
    if (n <= 0) {
        // On failure the caller's old text is cleared, so it can't pass for a face name.
        name.Empty();
        return 0;
    }
    int result = ::GetTextFace(AttribDC(), n, name.GetBuffer(n));
    // Sets the string's length from the terminating null: 5 for "Arial", although the buffer held
    // 6.
    name.ReleaseBuffer();
    return result;
}

UINT CDC::GetOutlineTextMetrics(UINT size, LPOUTLINETEXTMETRIC otm) const
{
    return ::GetOutlineTextMetrics(AttribDC(), size, otm);
}

DWORD CDC::GetGlyphOutline(UINT ch, UINT format, LPGLYPHMETRICS gm, DWORD cbBuffer, LPVOID buffer,
                           const MAT2* mat) const
{
    return ::GetGlyphOutline(m_hDC, ch, format, gm, cbBuffer, buffer, mat);
}

DWORD CDC::GetFontData(DWORD table, DWORD offset, LPVOID data, DWORD cbData) const
{
    return ::GetFontData(AttribDC(), table, offset, data, cbData);
}
