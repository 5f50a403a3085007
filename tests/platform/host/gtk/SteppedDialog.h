// CSteppedDialog: a dialog class run modally by a GTK host test. Once
// initialised it calls its step every 20 ms from inside its own modal loop,
// and a watchdog cancels it (IDABORT) after a bound, so a lost event fails
// the test instead of hanging it.
#pragma once

#include <functional>

#include "platform/mfc/Dialog.h"

namespace gtktest {

template <class TDialog>
class CSteppedDialog : public TDialog {
public:
    using TDialog::TDialog;

    // Far beyond what any exchange with the server takes.
    static constexpr UINT kWatchdogMs = 15000;

    std::function<void(CSteppedDialog&)> m_onStep;
    bool m_bWatchdog = false;

protected:
    BOOL OnInitDialog() override
    {
        const BOOL bResult = TDialog::OnInitDialog();
        this->SetTimer(kStepTimer, kStepMs, nullptr);
        this->SetTimer(kWatchdogTimer, kWatchdogMs, nullptr);
        return bResult;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TIMER && wParam == kWatchdogTimer) {
            m_bWatchdog = true;
            this->EndDialog(IDABORT);
            return 0;
        }
        if (message == WM_TIMER && wParam == kStepTimer) {
            if (m_onStep)
                m_onStep(*this);
            return 0;
        }
        return TDialog::WindowProc(message, wParam, lParam);
    }

private:
    // Ids far from those the dialogs' own timers use.
    static constexpr UINT_PTR kStepTimer = 0x7A01;
    static constexpr UINT_PTR kWatchdogTimer = 0x7A02;
    static constexpr UINT kStepMs = 20;
};

}  // namespace gtktest
