// The "Edit" window class: single- and multi-line text entry, declared by the
// platform so that any program can create it by name. Its styles are the ES_
// bits of ControlStyles.h, its messages the EM_ codes of ControlCodes.h, and
// its notifications the EN_ codes of ControlMessages.h.
#pragma once

#include "platform/user/ControlCodes.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/ControlStyles.h"

// The class name, as programs and dialog templates give it.
#define WC_EDIT "Edit"
