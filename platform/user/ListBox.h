// The list and combo box window classes the platform provides: "ListBox",
// "ComboBox" (the drop-down list form) and "ComboLBox", the popup list a
// combo box drops. Programs create them by name and drive them with the
// LB_ and CB_ messages of ControlCodes.h; they answer with the
// notifications of ControlMessages.h.
#pragma once

#define WC_LISTBOX "ListBox"
#define WC_COMBOBOX "ComboBox"

namespace platform {

constexpr const char* kListBoxClass = WC_LISTBOX;
constexpr const char* kComboBoxClass = WC_COMBOBOX;
constexpr const char* kComboListClass = "ComboLBox";

}  // namespace platform
