// The clipboard tests' fixture: a new map in an 800 x 600 view with an
// empty clipboard, and the helpers that run commands, read their states,
// select, put blocks on the clipboard and read the page's root.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/SmartConnector.h"
#include "platform/base/GlobalMemory.h"
#include "platform/mfc/CmdUI.h"
#include "platform/ole/Clipboard.h"
#include "tests/view/CommandProbe.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {

class ViewClipboard : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        platform::ResetClipboard();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(800, 600));
        View()->AttachPage(0);
        Pump();
    }
    void TearDown() override
    {
        platform::ResetClipboard();
        ViewFixture::TearDown();
    }

    int State(UINT nID)
    {
        CCommandProbe probe;
        probe.m_nID = nID;
        View()->OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &probe, nullptr);
        return probe.m_nEnabled;
    }
    void Command(UINT nID)
    {
        View()->SendMessage(WM_COMMAND, nID);
        Pump();
    }
    void Select(const std::vector<CPaint*>& objects)
    {
        View()->DeselectAll();
        for (CPaint* pObject : objects)
            View()->SelectShape(pObject);
    }
    std::vector<CPaint*> Selected() const
    {
        std::vector<CPaint*> selected;
        for (int i = 0; i < View()->GetSelectionCount(); ++i)
            selected.push_back(View()->GetSelectedObject(i));
        return selected;
    }
    CGroup* Root() const { return Page()->GetRootGroup(); }
    int Members() const { return Root()->GetMemberCount(); }
    CPaint* Member(int n) const { return Root()->GetMember(n); }
    static CDPoint Pin(const CPaint* p)
    {
        const CTransformCells& t = *const_cast<CPaint*>(p)->GetTransformCells();
        return CDPoint(t.PinX.GetValue(), t.PinY.GetValue());
    }
    // Puts one block of the format on the clipboard.
    void PutOnClipboard(UINT nFormat, const std::string& bytes)
    {
        ASSERT_TRUE(::OpenClipboard(ViewHwnd()));
        ::EmptyClipboard();
        HGLOBAL hBlock = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        std::memcpy(::GlobalLock(hBlock), bytes.data(), bytes.size());
        ::GlobalUnlock(hBlock);
        ::SetClipboardData(nFormat, hBlock);
        ::CloseClipboard();
    }
    // The boxes A and B joined by a connector, all three selected.
    struct Shapes {
        CShape* pA;
        CShape* pB;
        CSmartConnector* pLine;
    };
    Shapes AddJoinedBoxes()
    {
        Shapes s{AddBox(200, 200), AddBox(500, 300), nullptr};
        s.pLine = AddConnector(s.pA, s.pB);
        Select({s.pA, s.pB, s.pLine});
        return s;
    }
};

inline UINT DrawingFormat()
{
    return ::RegisterClipboardFormat("Tavolen Drawing");
}

}  // namespace viewtest
