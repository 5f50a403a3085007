// CInsertModeSource: where the status bar reads the insert mode of text
// editing (the application's m_bFrameFlag). The application object
// implements it; tests play it.
#pragma once

#include "platform/base/WinTypes.h"

class CInsertModeSource {
public:
    // 1 insert, 0 overwrite.
    virtual BOOL GetFrameFlag() const = 0;

protected:
    ~CInsertModeSource() = default;
};
