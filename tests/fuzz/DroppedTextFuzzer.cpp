// Fuzz target: text dragged in from another program, read by the two
// readers that take it: a map view (a text shape at the drop point, linked
// when the text holds an internet address) and the hyperlink dialog (the
// address it takes on the drop). The input is a flags byte, two bytes of a
// locale id, then the text. Flags: 1, the text as the desktop sends it
// (UTF-8, turned into the clipboard's text and locale as a drop from
// another program is), else as a raw block of exactly its bytes with no
// terminator; 2, a locale block beside it; 4, the dialog reads the text
// from a stream, not a block. The view runs in the application on the
// headless host; each drag leaves again, so the page does not grow.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "document/VelmoraDoc.h"
#include "engine/shapes/Hyperlink.h"
#include "engine/shapes/Paint.h"
#include "library/HyperLinkDlg.h"
#include "platform/base/GlobalMemory.h"
#include "platform/host/gtk/DesktopData.h"
#include "platform/host/gtk/DesktopFormats.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/HGlobalStream.h"
#include "platform/ole/OleDataObject.h"
#include "platform/ole/OleDataSource.h"
#include "tests/fuzz/AppSession.h"
#include "tests/fuzz/GlobalBlock.h"
#include "view/VelmoraView.h"

namespace {

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "DroppedTextFuzzer: %s\n", what);
    std::abort();
}

using fuzz_block::Block;

// The application with one new map open in a view.
struct Session {
    Session()
    {
        app.App().OnFileNew();
        app.Driver().RunUntilIdle();
        for (CVelmoraDoc* pDoc : app.Documents())
            if (pDoc->GetViewCount() > 0)
                pView = dynamic_cast<CVelmoraView*>(pDoc->GetMapView(0));
        if (pView == nullptr)
            Fail("the new map has no view");
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    fuzz_app::CAppSession app{"droppedtextfuzz"};
    CVelmoraView* pView = nullptr;
};

Session* s_pSession = nullptr;

// The data a drag offers: the text, and its locale when there is one.
// Null when the desktop's text does not convert (the drag offers nothing).
bool Offer(COleDataSource& source, uint8_t nFlags, LCID lcid, std::string_view text, bool bStream)
{
    using namespace platform::gtkhost;
    HGLOBAL hText = nullptr;
    HGLOBAL hLocale = nullptr;
    if ((nFlags & 1) != 0) {
        hText = static_cast<HGLOBAL>(DataFromDesktop(CF_TEXT, kUtf8Text, text));
        hLocale = static_cast<HGLOBAL>(DataFromDesktop(CF_LOCALE, kUtf8Text, text));
    } else {
        hText = Block(text.data(), text.size());
        if ((nFlags & 2) != 0)
            hLocale = Block(&lcid, 2);
    }
    if (hLocale != nullptr)
        source.CacheGlobalData(CF_LOCALE, hLocale);
    if (hText == nullptr)
        return false;
    if (bStream) {
        IStream* pStream = nullptr;
        if (CreateStreamOnHGlobal(hText, TRUE, &pStream) != S_OK) {
            GlobalFree(hText);
            return false;
        }
        STGMEDIUM medium{};
        medium.tymed = TYMED_ISTREAM;
        medium.pstm = pStream;
        FORMATETC format{CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_ISTREAM};
        source.CacheData(CF_TEXT, &medium, &format);
    } else {
        source.CacheGlobalData(CF_TEXT, hText);
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    if (s_pSession == nullptr) {
        s_pSession = new Session;
        std::atexit([] { delete s_pSession; });
    }
    Session& session = *s_pSession;
    const uint8_t nFlags = data[0];
    const auto lcid = static_cast<LCID>(data[1] | (data[2] << 8));
    const std::string_view text(reinterpret_cast<const char*>(data + 3), size - 3);

    // The view: the drag enters, its text becomes a temporary shape, and
    // it leaves again.
    {
        COleDataSource source;
        if (Offer(source, nFlags, lcid, text, false)) {
            COleDataObject drag;
            drag.Attach(source.GetDataObject(), FALSE);
            CVelmoraView& view = *session.pView;
            view.OnDragEnter(&drag, 0, CPoint(100, 80));
            for (CPaint* pShape : view.m_dropShapes) {
                const CHyperlink* pLink = pShape->GetHyperlink();
                if (pLink != nullptr && pLink->m_strAddress.IsEmpty())
                    Fail("a dropped text links to no address");
            }
            view.OnDragOver(&drag, 0, CPoint(140, 100));
            view.OnDragLeave();
            if (!view.m_dropShapes.empty())
                Fail("the drag left objects behind");
        }
    }
    // The hyperlink dialog, without its window: the drag enters and leaves.
    {
        COleDataSource source;
        if (Offer(source, nFlags, lcid, text, (nFlags & 4) != 0)) {
            COleDataObject drag;
            drag.Attach(source.GetDataObject(), FALSE);
            CHyperLinkDlg dlg;
            const DROPEFFECT effect = dlg.OnDragEnter(&drag, 0, CPoint(4, 4));
            if (effect != DROPEFFECT_NONE && dlg.GetDroppedText().IsEmpty())
                Fail("the dialog takes an empty address");
            dlg.OnDragLeave();
        }
    }
    session.app.Driver().RunUntilIdle();
    return 0;
}
