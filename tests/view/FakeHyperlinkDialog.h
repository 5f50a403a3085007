// The HyperLink dialog played by a test: while one lives it is the view's
// dialog; each run records what the view preset and answers as the test
// set it (OK or Cancel, the kind, address, autoparsing and Go To).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/shapes/Hyperlink.h"
#include "platform/user/MessageBox.h"
#include "view/LinkServices.h"

namespace viewtest {

class CFakeHyperlinkDialog {
public:
    // What the view handed one run.
    struct Preset {
        CWnd* pParent = nullptr;
        int nKind = 0;
        std::string address;
        int bAutoParse = 0;
        std::string browser;
        std::string search;
        std::string folder;
    };

    CFakeHyperlinkDialog()
    {
        SetMapHyperlinkDialogMaker([this](CWnd* pParent) -> std::unique_ptr<CMapHyperlinkDialog> {
            if (m_bCannotMake)
                return nullptr;
            return std::make_unique<Run>(*this, pParent);
        });
    }
    ~CFakeHyperlinkDialog() { SetMapHyperlinkDialogMaker({}); }
    CFakeHyperlinkDialog(const CFakeHyperlinkDialog&) = delete;
    CFakeHyperlinkDialog& operator=(const CFakeHyperlinkDialog&) = delete;

    // The answer of every run.
    INT_PTR m_nResult = IDOK;
    int m_nKind = LINK_INTERNET;
    CString m_strAddress = "https://example.org/";
    int m_bAutoParse = 1;
    int m_bGoTo = 0;
    // The maker fails, as without memory.
    bool m_bCannotMake = false;

    std::vector<Preset> m_runs;

private:
    class Run : public CMapHyperlinkDialog {
    public:
        Run(CFakeHyperlinkDialog& play, CWnd* pParent)
            : m_play(play)
            , m_pParent(pParent)
        {
        }
        INT_PTR DoModal() override
        {
            m_play.m_runs.push_back({m_pParent, m_nKind, std::string(m_strAddress.view()), m_bUrlAutoParse,
                                     std::string(m_strBrowser.view()), std::string(m_strSearchAddress.view()),
                                     std::string(m_strFolder.view())});
            if (m_play.m_nResult != IDOK)
                return m_play.m_nResult;
            m_nKind = m_play.m_nKind;
            m_strAddress = m_play.m_strAddress;
            m_bUrlAutoParse = m_play.m_bAutoParse;
            m_bGoTo = m_play.m_bGoTo;
            return IDOK;
        }

    private:
        CFakeHyperlinkDialog& m_play;
        CWnd* m_pParent;
    };
};

}  // namespace viewtest
