// CFormatValue, a value holder that remembers whether it was given a value
// and whether that value changed since, and CFormatMap, the 43 formats a mind
// map gives its main branches and sub-branches, with its stored record.
// Applying a map to existing branches applies only its changed values, so
// the rules of Set and Assign decide what a user's change does.
#pragma once

#include <cstdint>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CArchiveEx;

// One value of a format map: an int, a CString or a byte.
template <typename T>
class CFormatValue {
public:
    // Nothing happens when the holder is set and holds an equal value
    // (texts compared case-sensitively). Otherwise the value is stored and
    // the holder becomes set, or changed when it was set already.
    void Set(const T& value)
    {
        if (m_bSet != 0 && m_Value == value)
            return;
        m_Value = value;
        if (m_bSet != 0)
            m_bChanged = 1;
        else
            m_bSet = 1;
    }
    const T& Get() const { return m_Value; }
    BOOL IsSet() const { return m_bSet; }
    BOOL IsChanged() const { return m_bChanged; }
    void MarkChanged() { m_bChanged = 1; }
    void ClearChanged() { m_bChanged = 0; }

private:
    BYTE m_bSet = 0;
    BYTE m_bChanged = 0;
    T m_Value{};
};

using CFormatInt = CFormatValue<int32_t>;
using CFormatText = CFormatValue<CString>;
using CFormatByte = CFormatValue<BYTE>;

class CFormatMap {
public:
    // Every value at its default, given through Set: every holder set and
    // none changed. The code pages are the character set of the user's
    // default locale, 0 when it cannot be told.
    CFormatMap();
    // The source's values, name and pending field, every holder set and
    // exactly the source's changed flags.
    CFormatMap(const CFormatMap& other);
    // Use Assign, whose flag rules differ from a plain copy.
    CFormatMap& operator=(const CFormatMap&) = delete;

    // Takes the other map's name, values (each through Set, so a value that
    // differs turns this map's changed flag on) and pending field, then turns
    // on every changed flag that is on in the other map. Set flags and this
    // map's changed flags are never cleared.
    void Assign(const CFormatMap& other);
    // Exchanges everything, flags included (an undo step puts a former map
    // back exactly).
    void Swap(CFormatMap& other);

    // All 43 values equal; the name, the pending field and the flags are not
    // compared.
    bool operator==(const CFormatMap& other) const;
    bool operator!=(const CFormatMap& other) const { return !(*this == other); }

    // Every changed flag and the pending field to 0.
    void ClearChanged();
    // Whether any value's changed flag is on.
    BOOL IsAnyChanged() const;

    // The role codes (ShapeCodes.h) of new sub-branches and main branches,
    // from the two branch forms.
    int GetSubTopicRole() const;
    int GetTopicRole() const;

    // Built-in theme n (0 Default, 1 Straight, 2 Arrow, 3 Cloudy,
    // 4 Rectangular, 5 Round, 6 Star): every value first given its default
    // through Set, then the theme's own values, then its name. Any other n
    // gives the defaults named "Default". Flags follow Set.
    void ApplyPreset(int nPreset);
    static constexpr int kPresetCount = 7;

    // The record of the "MIND" chunk at the chunk's version: every value,
    // then the theme name (read from version 1, always written). Loading
    // gives each value through its holder's Set, the name directly, then
    // clears every changed flag and the pending field; a short record throws
    // the archive's end-of-file exception and leaves the map unchanged.
    void Serialize(CArchiveEx& ar, int nVersion);

    const CString& GetName() const { return m_strName; }
    void SetName(const CString& strName) { m_strName = strName; }
    // Changes not yet applied, as the Format Map dialog left them.
    int GetPending() const { return m_nPending; }
    void SetPending(int nPending) { m_nPending = nPending; }

    CFormatInt sub_line_color;
    CFormatInt sub_line_width;
    CFormatInt sub_line_style;
    CFormatInt topic_line_color;
    CFormatInt topic_line_width;
    CFormatInt topic_line_style;
    CFormatInt topic_fill_fore;
    CFormatInt topic_fill_back;
    CFormatInt topic_fill_pattern;
    CFormatInt topic_bold;
    CFormatInt topic_italic;
    CFormatInt topic_underline;
    CFormatInt topic_strikeout;
    // The spares have no meaning; they are copied, compared and stored.
    CFormatInt topic_spare1;
    CFormatInt topic_spare2;
    CFormatInt topic_spare3;
    CFormatInt topic_spare4;
    CFormatInt topic_spare5;
    CFormatInt topic_alignment;  // 0 left, 1 centre, 2 right
    CFormatText topic_font_name;
    CFormatByte topic_code_page;  // the face's character set
    CFormatInt topic_font_size;   // points
    CFormatInt topic_text_fore;
    CFormatInt topic_text_back;
    CFormatInt topic_text_transparent;
    CFormatInt sub_bold;
    CFormatInt sub_italic;
    CFormatInt sub_underline;
    CFormatInt sub_strikeout;
    CFormatInt sub_spare1;
    CFormatInt sub_spare2;
    CFormatInt sub_spare3;
    CFormatInt sub_spare4;
    CFormatInt sub_spare5;
    CFormatInt sub_alignment;
    CFormatText sub_font_name;
    CFormatByte sub_code_page;
    CFormatInt sub_font_size;
    CFormatInt sub_text_fore;
    CFormatInt sub_text_back;
    CFormatInt sub_text_transparent;
    CFormatInt sub_shape;    // 0 Curved, 1 Angled, 2 Rectangular, 3 Arrow
    CFormatInt topic_shape;  // 0 Curved ... 10 Star

private:
    // Gives every default through Set.
    void SetDefaults();

    int32_t m_nPending = 0;
    CString m_strName;
};
