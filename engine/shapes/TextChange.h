// The requests of a text block's format setters: one character attribute
// over a range of characters, one paragraph attribute over the paragraphs a
// range touches, one attribute of the block itself, and a replacement of
// characters. The view that asks only travels into the undo records, so that
// its editor follows an undo.
#pragma once

#include <cstdint>

#include "platform/base/String.h"

class CMapViewBase;

// The rich-edit character-format mask bits that choose the attribute a
// CTextChange sets; the four effect bits (CHAR_STYLE_*) change only the
// style bits they name.
constexpr uint32_t TEXT_MASK_FACE = 0x20000000;
constexpr uint32_t TEXT_MASK_SIZE = 0x80000000;
constexpr uint32_t TEXT_MASK_COLOR = 0x40000000;
constexpr uint32_t TEXT_MASK_STYLE = 0x01000000;
constexpr uint32_t TEXT_MASK_EFFECTS = 0x0000000F;

struct CTextChange {
    int32_t m_nValue = 0;
    uint32_t m_nMask = 0;
    int32_t m_nFirst = 0;
    int32_t m_nLast = -1;             // -1: up to the end of the text
    CMapViewBase* m_pView = nullptr;  // not owned; may be null
};

struct CParaChange {
    double m_dValue = 0.0;
    int32_t m_nFirst = 0;
    int32_t m_nLast = -1;             // -1: up to the end of the text
    CMapViewBase* m_pView = nullptr;  // not owned; may be null
};

struct CBlockChange {
    double m_dValue = 0.0;
    CMapViewBase* m_pView = nullptr;  // not owned; may be null
};

// A replacement of the characters [m_nFirst, m_nLast) by m_strText.
struct CTextReplace {
    CString m_strText;
    int32_t m_nFirst = 0;
    int32_t m_nLast = 0;
    CMapViewBase* m_pView = nullptr;  // not owned; may be null
};
