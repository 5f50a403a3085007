// The rich-edit control's text, formats, selection and undo.
#include "platform/user/RichEditModel.h"

#include "platform/user/RichEditUndo.h"

namespace platform::richedit {

namespace {

const ParaFormat s_defaultPara;

}  // namespace

CRichEditModel::CRichEditModel()
    : m_formats{CharFormat{}}
    , m_paras{ParaFormat{}}
    , m_pUndo(std::make_unique<CRichEditUndo>())
{
}

CRichEditModel::~CRichEditModel() = default;

int CRichEditModel::Length() const
{
    return 0;
}

const std::u16string& CRichEditModel::Text() const
{
    return m_text;
}

std::u16string_view CRichEditModel::TextOf(int /*nStart*/, int /*nEnd*/) const
{
    return {};
}

WCHAR CRichEditModel::CharAt(int /*nPos*/) const
{
    return 0;
}

int CRichEditModel::FormatCount() const
{
    return 0;
}

const CharFormat& CRichEditModel::Format(int /*nIndex*/) const
{
    return m_default;
}

int CRichEditModel::FormatIndexAt(int /*nPos*/) const
{
    return 0;
}

const CharFormat& CRichEditModel::FormatAt(int /*nPos*/) const
{
    return m_default;
}

std::vector<Run> CRichEditModel::Runs(int /*nStart*/, int /*nEnd*/) const
{
    return {};
}

const CharFormat& CRichEditModel::DefaultFormat() const
{
    return m_default;
}

void CRichEditModel::SetDefaultFormat(const CharFormat& /*format*/, DWORD /*dwMask*/)
{
}

const CharFormat& CRichEditModel::InsertionFormat() const
{
    return m_insertion;
}

void CRichEditModel::SetInsertionFormat(const CharFormat& /*format*/, DWORD /*dwMask*/)
{
}

int CRichEditModel::ParagraphCount() const
{
    return 1;
}

int CRichEditModel::ParagraphOf(int /*nPos*/) const
{
    return 0;
}

int CRichEditModel::ParagraphStart(int /*nPara*/) const
{
    return 0;
}

int CRichEditModel::ParagraphEnd(int /*nPara*/) const
{
    return 0;
}

const ParaFormat& CRichEditModel::ParagraphFormat(int /*nPara*/) const
{
    return s_defaultPara;
}

int CRichEditModel::Anchor() const
{
    return m_nAnchor;
}

int CRichEditModel::Caret() const
{
    return m_nCaret;
}

int CRichEditModel::SelMin() const
{
    return 0;
}

int CRichEditModel::SelMax() const
{
    return 0;
}

void CRichEditModel::SetSelection(int /*nAnchor*/, int /*nCaret*/)
{
}

ChangedRange CRichEditModel::Replace(int /*nStart*/, int /*nEnd*/, std::u16string_view /*text*/,
                                     const CharFormat& /*format*/, UndoMode /*mode*/)
{
    return {};
}

ChangedRange CRichEditModel::SetCharFormat(int /*nStart*/, int /*nEnd*/, const CharFormat& /*format*/,
                                           DWORD /*dwMask*/, UndoMode /*mode*/)
{
    return {};
}

DWORD CRichEditModel::GetCharFormat(int /*nStart*/, int /*nEnd*/, CharFormat& format) const
{
    format = m_default;
    return 0;
}

ChangedRange CRichEditModel::SetParaFormat(int /*nStart*/, int /*nEnd*/, const ParaFormat& /*format*/,
                                           DWORD /*dwMask*/, UndoMode /*mode*/)
{
    return {};
}

DWORD CRichEditModel::GetParaFormat(int /*nStart*/, int /*nEnd*/, ParaFormat& format) const
{
    format = s_defaultPara;
    return 0;
}

bool CRichEditModel::IsProtected(int /*nStart*/, int /*nEnd*/) const
{
    return false;
}

int CRichEditModel::WordStart(int nPos) const
{
    return nPos;
}

int CRichEditModel::WordEnd(int nPos) const
{
    return nPos;
}

int CRichEditModel::WordLeft(int nPos) const
{
    return nPos;
}

int CRichEditModel::WordRight(int nPos) const
{
    return nPos;
}

bool CRichEditModel::CanUndo() const
{
    return false;
}

ChangedRange CRichEditModel::Undo()
{
    return {};
}

void CRichEditModel::EmptyUndo()
{
}

void CRichEditModel::CloseTyping()
{
}

bool CRichEditModel::IsModified() const
{
    return m_bModified;
}

void CRichEditModel::SetModified(bool /*bModified*/)
{
}

int CRichEditModel::Limit() const
{
    return m_nLimit;
}

void CRichEditModel::SetLimit(int /*nLimit*/)
{
}

}  // namespace platform::richedit
