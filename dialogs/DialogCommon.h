// What the library's dialogs and property sheets share: the help request to
// the application's main window, the test of the keys that leave F1 to the
// default handling, the guard around making control wrappers, and the
// pages' change mark.
#pragma once

#include <functional>
#include <span>

#include "platform/base/WinTypes.h"

class CControl;

// Sends the main window WM_HELP with a HELPINFO whose context id is nTopic;
// nothing for topic 0 or without a main window.
void SendHelpToMainWindow(UINT nTopic);
// Whether Shift, Ctrl or Alt is held: F1 then gets the default handling.
bool HelpKeysModified();
// A property sheet's help: sends the main window the topic of its active
// page nActive, an index into topics; nothing outside the table.
void SendPageHelp(int nActive, std::span<const UINT> topics);
// Runs make, which creates control wrappers (CControl). When a wrapper
// cannot be made (no such item, or no memory) it tells the user that memory
// ran out and answers FALSE: the caller then ends its dialog as cancelled.
BOOL MakeControlWrappers(const std::function<void()>& make);
// The pages' change convention: sets nBit in rnChanged and marks the
// control that names the value (a label, or a box's or group's own text)
// with " *", redrawing it; a null label only sets the bit.
void MarkPageChange(int& rnChanged, int nBit, CControl* pLabel);
