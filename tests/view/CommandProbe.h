// A command's update as a menu or a button would show it: what the update
// handler said of the item (enabled, checked, its text), -1 or empty where
// it said nothing.
#pragma once

#include <string>

#include "platform/mfc/CmdUI.h"

namespace viewtest {

class CCommandProbe : public CCmdUI {
public:
    void Enable(BOOL bOn) override
    {
        CCmdUI::Enable(bOn);
        m_nEnabled = bOn ? 1 : 0;
    }
    void SetCheck(int nCheck) override
    {
        CCmdUI::SetCheck(nCheck);
        m_nChecked = nCheck;
    }
    void SetText(LPCTSTR lpszText) override { m_strText = lpszText != nullptr ? lpszText : ""; }

    int m_nEnabled = -1;
    int m_nChecked = -1;
    std::string m_strText;
};

}  // namespace viewtest
