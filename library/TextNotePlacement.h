// CTextNotePlacement: where the text-note window was and how big, kept in
// the registry store as the 28-byte value "TEXTNOTEWINDOW" (seven
// little-endian int32) under the mind-map tools' key.
#pragma once

#include <cstdint>

#include "platform/base/WinTypes.h"

struct CTextNotePlacement {
    static constexpr const char* kKey = "Software\\Dunmoor\\Tavolen\\Orbita";
    static constexpr const char* kValue = "TEXTNOTEWINDOW";
    static constexpr DWORD kBytes = 28;
    // The smallest floating size the window takes.
    static constexpr int32_t kMinWidth = 70;
    static constexpr int32_t kMinHeight = 20;

    int32_t m_bVisible = 0;      // shown when last saved
    int32_t m_bDocked = 1;       // docked (1) or floating (0)
    int32_t m_dwStyle = 0x8000;  // the bar style; its CBRS_ALIGN_* bit is the side
    int32_t m_nFloatX = 0;       // floating place, screen
    int32_t m_nFloatY = 0;
    int32_t m_nWidth = 200;
    int32_t m_nHeight = 100;

    // Reads the value; FALSE (and the defaults kept) when it is missing or
    // not a binary value of 28 bytes. What is read is made sound: flags 0
    // or 1, a side (bottom when none), sizes from the minimum to the
    // screen's, and a floating place on the screen.
    BOOL Read();
    // Writes the value, creating the key when missing; FALSE when the key
    // cannot be had (the placement is then not kept).
    BOOL Write() const;
    // Makes the fields sound as Read does.
    void Sanitize();
};
