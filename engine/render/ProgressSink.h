// CProgressSink: how the picture code reports progress of a long operation
// (colour reduction, picture export) to whatever shows it. The application
// shell's progress dialog implements it; the engine only steps it.
#pragma once

#include "platform/base/String.h"

class CProgressSink {
public:
    virtual ~CProgressSink() = default;

    // Advances the progress one step. May throw CCancelException when the
    // user cancelled: the caller frees what it made and passes it on.
    virtual void StepIt() = 0;
    // The number of steps to come, as the range the bar runs through, and
    // the line of text shown above it. A sink that shows neither ignores
    // them.
    virtual void SetRange(int /*nLower*/, int /*nUpper*/) {}
    virtual void SetText(const CString& /*strText*/) {}
};
