// The style bits krc itself applies to dialog templates: the defaults of a
// template without STYLE and of each control statement, as the resource-
// script language gives them. Scripts spell styles with the platform's
// macros; these are the same numbers, checked against them by the platform's
// tests of a compiled template.
#pragma once

#include <cstdint>

namespace krc {

constexpr uint32_t kStylePopup = 0x80000000u;
constexpr uint32_t kStyleChild = 0x40000000u;
constexpr uint32_t kStyleVisible = 0x10000000u;
constexpr uint32_t kStyleCaption = 0x00C00000u;
constexpr uint32_t kStyleBorder = 0x00800000u;
constexpr uint32_t kStyleSysMenu = 0x00080000u;
constexpr uint32_t kStyleGroup = 0x00020000u;
constexpr uint32_t kStyleTabStop = 0x00010000u;

constexpr uint32_t kStyleSetFont = 0x40u;  // the template carries a font

// A template without STYLE.
constexpr uint32_t kDefaultDialogStyle = kStylePopup | kStyleBorder | kStyleSysMenu;
// Every control statement's window is a visible child.
constexpr uint32_t kControlBaseStyle = kStyleChild | kStyleVisible;

// Static controls.
constexpr uint32_t kStaticLeft = 0x0u;
constexpr uint32_t kStaticCenter = 0x1u;
constexpr uint32_t kStaticRight = 0x2u;
constexpr uint32_t kStaticIcon = 0x3u;

// Buttons.
constexpr uint32_t kButtonPush = 0x0u;
constexpr uint32_t kButtonDefPush = 0x1u;
constexpr uint32_t kButtonCheckBox = 0x2u;
constexpr uint32_t kButtonAutoCheckBox = 0x3u;
constexpr uint32_t kButtonRadio = 0x4u;
constexpr uint32_t kButton3State = 0x5u;
constexpr uint32_t kButtonAuto3State = 0x6u;
constexpr uint32_t kButtonGroupBox = 0x7u;
constexpr uint32_t kButtonAutoRadio = 0x9u;

constexpr uint32_t kEditLeft = 0x0u;
constexpr uint32_t kComboSimple = 0x1u;
constexpr uint32_t kListNotify = 0x1u;
constexpr uint32_t kScrollHorizontal = 0x0u;

}  // namespace krc
