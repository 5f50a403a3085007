// The format map's values and defaults, copies, comparison, role answers and
// stored record.
#include "document/FormatMap.h"

#include <utility>

#include "engine/cells/ArchiveEx.h"
#include "engine/render/ClipboardText.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/base/Locale.h"

namespace {

// The theme name is stored from this chunk version on.
constexpr int kNameFromVersion = 1;

// Calls f with the matching holders of two maps (or of one map twice), in the
// order of the stored record. Note that the second topic spare comes before
// the first: files of every writer have them so.
template <typename MapA, typename MapB, typename F>
void VisitValues(MapA& a, MapB& b, F&& f)
{
    // This order is the file format, and loading relies on it alone, as the record carries no
    // field tags. Moving, adding or dropping a line shifts every later value of existing files.
    // Copying, swapping, comparing and the changed flags also run through this list, so a holder
    // left out would be skipped by them as well.
    f(a.sub_line_color, b.sub_line_color);
    f(a.sub_line_width, b.sub_line_width);
    f(a.sub_line_style, b.sub_line_style);
    f(a.topic_line_color, b.topic_line_color);
    f(a.topic_line_width, b.topic_line_width);
    f(a.topic_line_style, b.topic_line_style);
    f(a.topic_fill_fore, b.topic_fill_fore);
    f(a.topic_fill_back, b.topic_fill_back);
    f(a.topic_fill_pattern, b.topic_fill_pattern);
    f(a.topic_bold, b.topic_bold);
    f(a.topic_italic, b.topic_italic);
    f(a.topic_underline, b.topic_underline);
    f(a.topic_strikeout, b.topic_strikeout);
    f(a.topic_spare2, b.topic_spare2);
    f(a.topic_spare1, b.topic_spare1);
    f(a.topic_spare3, b.topic_spare3);
    f(a.topic_spare4, b.topic_spare4);
    f(a.topic_spare5, b.topic_spare5);
    f(a.topic_code_page, b.topic_code_page);
    f(a.topic_font_size, b.topic_font_size);
    f(a.topic_text_fore, b.topic_text_fore);
    f(a.topic_text_back, b.topic_text_back);
    f(a.topic_text_transparent, b.topic_text_transparent);
    f(a.sub_font_name, b.sub_font_name);
    f(a.topic_font_name, b.topic_font_name);
    f(a.sub_bold, b.sub_bold);
    f(a.sub_italic, b.sub_italic);
    f(a.sub_underline, b.sub_underline);
    f(a.sub_strikeout, b.sub_strikeout);
    f(a.sub_spare1, b.sub_spare1);
    f(a.sub_spare2, b.sub_spare2);
    f(a.sub_spare3, b.sub_spare3);
    f(a.sub_spare4, b.sub_spare4);
    f(a.sub_spare5, b.sub_spare5);
    f(a.sub_code_page, b.sub_code_page);
    f(a.sub_font_size, b.sub_font_size);
    f(a.sub_text_fore, b.sub_text_fore);
    f(a.sub_text_back, b.sub_text_back);
    f(a.sub_text_transparent, b.sub_text_transparent);
    f(a.sub_shape, b.sub_shape);
    f(a.topic_shape, b.topic_shape);
    f(a.topic_alignment, b.topic_alignment);
    f(a.sub_alignment, b.sub_alignment);
}

template <typename Map, typename F>
void VisitValues(Map& map, F&& f)
{
    // Passes the map as both sides and ignores the second. Map is deduced with its constness, so
    // one template serves storing from a const map and loading into a mutable one.
    VisitValues(map, map, [&](auto& holder, auto&) { f(holder); });
}

// The record's primitives by the holder's kind.
void StoreValue(CArchiveEx& ar, const CFormatInt& holder)
{
    // The holder's type picks the overload and so the width in the record; changing a field's type
    // in the class changes the stored format.
    ar.WriteInt(holder.Get());
}
void StoreValue(CArchiveEx& ar, const CFormatByte& holder)
{
    ar.WriteByte(holder.Get());
}
void StoreValue(CArchiveEx& ar, const CFormatText& holder)
{
    ArchiveWriteString(ar, holder.Get());
}
void LoadValue(CArchiveEx& ar, CFormatInt& holder)
{
    holder.Set(ar.ReadInt());
}
void LoadValue(CArchiveEx& ar, CFormatByte& holder)
{
    holder.Set(ar.ReadByte());
}
void LoadValue(CArchiveEx& ar, CFormatText& holder)
{
    CString strText;
    // Read into a local first, since the holder gives only const access to its text and Set must
    // see old and new to compare them.
    ArchiveReadString(ar, strText);
    holder.Set(strText);
}

BYTE DefaultCodePage()
{
    // The call's result is not looked at; 0 stays the answer if it stores nothing.
    BYTE nCharset = 0;
    CharsetFromLocale(GetUserDefaultLCID(), &nCharset);
    return nCharset;
}

}  // namespace

CFormatMap::CFormatMap()
{
    // The holders start unset, so the first Set of each marks it set and not changed.
    SetDefaults();
}

CFormatMap::CFormatMap(const CFormatMap& other)
{
    // Works as an exact copy only because the holders are still unset: Set then raises no changed
    // flag of its own, and Assign adds those of the source.
    Assign(other);
}

void CFormatMap::SetDefaults()
{
    // ApplyPreset runs this on a map in use, where each value that differs from its default
    // becomes changed. A fill of 7 goes to 13 here and back to 7 under the Arrow theme, and so
    // ends marked changed although its value is the same.
    const BYTE nCodePage = DefaultCodePage();
    sub_line_color.Set(0);
    sub_line_width.Set(1);
    sub_line_style.Set(1);
    topic_line_color.Set(0);
    topic_line_width.Set(1);
    topic_line_style.Set(1);
    topic_fill_fore.Set(13);
    topic_fill_back.Set(15);
    topic_fill_pattern.Set(1);
    for (CFormatInt* pHolder : {&topic_bold, &topic_italic, &topic_underline, &topic_strikeout, &topic_spare1,
                                &topic_spare2, &topic_spare3, &topic_spare4, &topic_spare5, &topic_alignment})
        pHolder->Set(0);
    topic_font_name.Set("Arial");
    topic_code_page.Set(nCodePage);
    topic_font_size.Set(14);
    topic_text_fore.Set(0);
    topic_text_back.Set(15);
    topic_text_transparent.Set(1);
    for (CFormatInt* pHolder : {&sub_bold, &sub_italic, &sub_underline, &sub_strikeout, &sub_spare1,
                                &sub_spare2, &sub_spare3, &sub_spare4, &sub_spare5, &sub_alignment})
        pHolder->Set(0);
    sub_font_name.Set("Arial");
    sub_code_page.Set(nCodePage);
    sub_font_size.Set(12);
    sub_text_fore.Set(0);
    sub_text_back.Set(15);
    sub_text_transparent.Set(1);
    sub_shape.Set(0);
    topic_shape.Set(0);
}

void CFormatMap::Assign(const CFormatMap& other)
{
    m_strName = other.m_strName;
    VisitValues(*this, other, [](auto& mine, const auto& theirs) {
        mine.Set(theirs.Get());
        // Set alone would lose a flag when both values are equal: 14 changed in the source and 14
        // here must still end up changed.
        if (theirs.IsChanged())
            mine.MarkChanged();
    });
    m_nPending = other.m_nPending;
}

void CFormatMap::Swap(CFormatMap& other)
{
    // Swaps whole holders instead of going through Set, which would mark every differing value as
    // changed.
    VisitValues(*this, other, [](auto& mine, auto& theirs) { std::swap(mine, theirs); });
    std::swap(m_nPending, other.m_nPending);
    std::swap(m_strName, other.m_strName);
}

bool CFormatMap::operator==(const CFormatMap& other) const
{
    bool bEqual = true;
    VisitValues(*this, other, [&](const auto& mine, const auto& theirs) {
        // The visit cannot stop early, so one difference settles the result and later equal values
        // must not reset it.
        if (!(mine.Get() == theirs.Get()))
            bEqual = false;
    });
    return bEqual;
}

void CFormatMap::ClearChanged()
{
    // The set flags stay on, so the next Set with a different value counts as a change again.
    VisitValues(*this, [](auto& holder) { holder.ClearChanged(); });
    m_nPending = 0;
}

BOOL CFormatMap::IsAnyChanged() const
{
    BOOL bChanged = FALSE;
    // The pending field plays no part: a map with pending changes but no flag on answers FALSE.
    VisitValues(*this, [&](const auto& holder) {
        if (holder.IsChanged())
            bChanged = TRUE;
    });
    return bChanged;
}

int CFormatMap::GetSubTopicRole() const
{
    switch (sub_shape.Get()) {
    case 1:
        return ROLE_SUB_ANGLED;
    case 2:
        return ROLE_SUB_RECTANGULAR;
    case 3:
        return ROLE_SUB_ARROW;
    // Form 0 lands here, and so does any unknown value, since loading does not check ranges.
    default:
        return ROLE_SUB_CURVED;
    }
}

int CFormatMap::GetTopicRole() const
{
    // Forms 1 to 10 are the main-branch roles after the curved one, in order.
    const int nShape = topic_shape.Get();
    // The upper bound comes from the role codes, which must stay consecutive from the narrow
    // curved role to the star. Form 1 gives the first of them, form 3 the first plus 2; 0 and
    // anything out of range fall back to the curved role.
    if (nShape >= 1 && nShape <= ROLE_MAIN_STAR - ROLE_MAIN_CURVED_NARROW + 1)
        return ROLE_MAIN_CURVED_NARROW + nShape - 1;
    return ROLE_MAIN_CURVED;
}

void CFormatMap::Serialize(CArchiveEx& ar, int nVersion)
{
    if (ar.IsStoring()) {
        VisitValues(*this, [&](const auto& holder) { StoreValue(ar, holder); });
        // Written whatever nVersion says, so the chunk must be stored with a version of at least 1
        // or its reader will not take the name.
        ArchiveWriteString(ar, m_strName);
        return;
    }
    // Read into a copy, so that a short record leaves this map as it was.
    CFormatMap loaded(*this);
    VisitValues(loaded, [&](auto& holder) { LoadValue(ar, holder); });
    // With a version 0 record the name stays the one this map had, because loaded began as its
    // copy.
    if (nVersion >= kNameFromVersion)
        ArchiveReadString(ar, loaded.m_strName);
    // Drops both the flags copied from this map and those raised by Set where the file differs. It
    // must come before the swap, which carries the flags along.
    loaded.ClearChanged();
    Swap(loaded);
}
