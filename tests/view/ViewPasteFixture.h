// The paste tests' fixture: the clipboard fixture with a file to offer,
// every message box answered and kept, and the clipboard filled with what
// another program's copy may offer.
#pragma once

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/render/ViewContext.h"
#include "platform/gdi/Gdi.h"
#include "platform/ole/DroppedFiles.h"
#include "platform/ole/OleDataSource.h"
#include "tests/view/ViewClipboardFixture.h"

namespace viewtest {

inline HGLOBAL TextBlock(const std::string& text)
{
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(::GlobalLock(h), text.c_str(), text.size() + 1);
    ::GlobalUnlock(h);
    return h;
}

// What another program's copy may offer.
enum Offer : unsigned { kBitmap = 1, kMetafile = 2, kFile = 4, kText = 8 };

class ViewPasteFormats : public ViewClipboard {
protected:
    void SetUp() override
    {
        ViewClipboard::SetUp();
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("kestrav-paste-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        m_file = folder / "plan.txt";
        std::ofstream(m_file) << "the plan\n";
        m_driver.AnswerEveryMessageBox([this](const CString& text, const CString&, UINT) {
            m_boxes.emplace_back(text.view());
            return IDOK;
        });
    }
    void TearDown() override
    {
        m_driver.AnswerEveryMessageBox({});
        ViewClipboard::TearDown();
        std::error_code error;
        std::filesystem::remove_all(m_file.parent_path(), error);
    }
    // The clipboard holds the offered formats, as another program's copy
    // leaves them: a 40 x 30 bitmap, a metafile of 30 x 20 mm, a file
    // list naming one file, "Pasted words".
    void OfferOnClipboard(unsigned offer)
    {
        platform::ResetClipboard();
        auto* pSource = new COleDataSource;
        if ((offer & kBitmap) != 0) {
            STGMEDIUM medium{};
            medium.tymed = TYMED_GDI;
            medium.hBitmap = ::CreateBitmap(40, 30, 1, 32, nullptr);
            pSource->CacheData(CF_BITMAP, &medium);
        }
        if ((offer & kMetafile) != 0) {
            const RECT frame{0, 0, 3000, 2000};
            HDC dc = ::CreateEnhMetaFile(nullptr, nullptr, &frame, nullptr);
            ::Rectangle(dc, 0, 0, 100, 60);
            STGMEDIUM medium{};
            medium.tymed = TYMED_ENHMF;
            medium.hEnhMetaFile = ::CloseEnhMetaFile(dc);
            pSource->CacheData(CF_ENHMETAFILE, &medium);
        }
        if ((offer & kFile) != 0)
            pSource->CacheGlobalData(
                CF_HDROP, platform::MakeDropFiles({CString(m_file.string().c_str())}, POINT{0, 0}, FALSE));
        if ((offer & kText) != 0)
            pSource->CacheGlobalData(CF_TEXT, TextBlock("Pasted words"));
        pSource->SetClipboard();
    }
    // The members added since before.
    std::vector<CPaint*> Added(const std::set<CPaint*>& before) const
    {
        std::vector<CPaint*> added;
        for (int i = 0; i < Members(); ++i)
            if (before.count(Member(i)) == 0)
                added.push_back(Member(i));
        return added;
    }
    std::set<CPaint*> MemberSet() const
    {
        std::set<CPaint*> members;
        for (int i = 0; i < Members(); ++i)
            members.insert(Member(i));
        return members;
    }
    // The page point of a client point.
    CDPoint PageAt(CPoint point) const
    {
        CDPoint pt(point.x, point.y);
        View()->GetContext()->DeviceToPagePoint(pt);
        return pt;
    }
    int ItemCount() const
    {
        int n = 0;
        for (POSITION pos = Doc()->GetStartPosition(); pos != nullptr; ++n)
            Doc()->GetNextClientItem(pos);
        return n;
    }

    std::filesystem::path m_file;
    std::vector<std::string> m_boxes;
};

}  // namespace viewtest
