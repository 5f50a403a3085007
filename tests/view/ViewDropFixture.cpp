// The drop tests' set-up and their drags' data.
#include "tests/view/ViewDropFixture.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/DragTimerProcs.h"
#include "document/Page.h"
#include "engine/shapes/Group.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/DroppedFiles.h"
#include "platform/ole/OleClientItem.h"
#include "resources/KestravIds.h"
#include "tests/view/ClipRecords.h"

namespace viewtest {

namespace {

// Makes drags filled with text, file names, a bitmap, a metafile or a native record, and drives
// the view's copy, undo and redo. SetUp writes one small text file whose path the file drags
// carry, and TearDown deletes its folder. Each maker fills a new data source, then attaches the
// pair's data object to it, ready to be passed to the view. A record from CopiedRecord or
// LibraryRecord can go into NativeDrag to come back as a drag, and Members, Member and UndoText
// read the state afterwards.
HGLOBAL Block(const std::string& bytes)
{
    // One byte more than the string's length, for the closing zero that ends CF_TEXT data: "abc"
    // takes 4 bytes.
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 1);
    auto* p = static_cast<char*>(::GlobalLock(h));
    std::memcpy(p, bytes.c_str(), bytes.size() + 1);
    ::GlobalUnlock(h);
    return h;
}

}  // namespace

void ViewDropFixture::SetUp()
{
    ViewDrawFixture::SetUp();
    m_services.m_pDragScrollProc = DragScrollTimerProc;
    m_services.m_pDragHoverProc = DragHoverTimerProc;
    // The process id in the folder's name keeps test processes running side by side from deleting
    // each other's file.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kestrav-drop-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "notes.txt";
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // drag names the file.
    std::ofstream(file) << "a file dropped on a map\n";
    m_strFile = CString(file.string().c_str());
}

void ViewDropFixture::TearDown()
{
    ViewDrawFixture::TearDown();
    std::error_code error;
    // With the error code passed, a folder that can't be removed doesn't throw out of the
    // tear-down.
    std::filesystem::remove_all(std::filesystem::path(std::string(m_strFile)).parent_path(), error);
}

std::unique_ptr<DragData> ViewDropFixture::TextDrag(const std::string& text)
{
    auto drag = std::make_unique<DragData>();
    drag->source.reset(new COleDataSource);
    drag->source->CacheGlobalData(CF_TEXT, Block(text));
    // FALSE leaves the interface unreleased by the data object, so the source has to outlive it;
    // DragData declares source first and therefore destroys it last.
    drag->data.Attach(drag->source->GetDataObject(), FALSE);
    return drag;
}

std::unique_ptr<DragData> ViewDropFixture::FileDrag(const std::vector<CString>& names,
                                                    const char* pszAlsoText)
{
    auto drag = std::make_unique<DragData>();
    drag->source.reset(new COleDataSource);
    // When no block can be made the drag simply has no CF_HDROP, though it may still carry the
    // text.
    if (HGLOBAL hDrop = platform::MakeDropFiles(names, POINT{0, 0}, FALSE))
        drag->source->CacheGlobalData(CF_HDROP, hDrop);
    if (pszAlsoText != nullptr)
        drag->source->CacheGlobalData(CF_TEXT, Block(pszAlsoText));
    drag->data.Attach(drag->source->GetDataObject(), FALSE);
    return drag;
}

// Unlike in FileDrag, the text is required here: it goes straight into a std::string, which must
// not be built from null.
std::unique_ptr<DragData> ViewDropFixture::HugeFileDrag(int n, const char* pszAlsoText)
{
    // The 20-byte header (names at 20, no point, not wide), the names, a
    // final zero.
    std::string block(20, '\0');
    block[0] = 20;
    for (int i = 0; i < n; ++i) {
        // Each name brings its own zero, so two copies of a 10-character path give 20 + 2 * 11 + 1
        // = 43 bytes.
        block += std::string(m_strFile);
        block += '\0';
    }
    block += '\0';
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, block.size());
    std::memcpy(::GlobalLock(h), block.data(), block.size());
    ::GlobalUnlock(h);
    auto drag = std::make_unique<DragData>();
    drag->source.reset(new COleDataSource);
    drag->source->CacheGlobalData(CF_HDROP, h);
    drag->source->CacheGlobalData(CF_TEXT, Block(pszAlsoText));
    drag->data.Attach(drag->source->GetDataObject(), FALSE);
    return drag;
}

std::unique_ptr<DragData> ViewDropFixture::MakeDrag(Carried what)
{
    switch (what) {
    case Carried::Text:
        return TextDrag("Dropped text");
    case Carried::FileList:
        return FileDrag({m_strFile});
    // Only the bitmap and the metafile go on from here, as both need a storage medium instead of a
    // memory block.
    default:
        break;
    }
    auto drag = std::make_unique<DragData>();
    drag->source.reset(new COleDataSource);
    STGMEDIUM medium = {};
    if (what == Carried::Bitmap) {
        medium.tymed = TYMED_GDI;
        medium.hBitmap = ::CreateBitmap(40, 30, 1, 32, nullptr);
        // The source takes over the handle in the medium, so it isn't deleted here.
        drag->source->CacheData(CF_BITMAP, &medium);
    } else {
        // A frame of 30 x 20 mm (the frame counts in 0.01 mm).
        const RECT frame{0, 0, 3000, 2000};
        HDC dc = ::CreateEnhMetaFile(nullptr, nullptr, &frame, nullptr);
        ::Rectangle(dc, 0, 0, 100, 60);
        medium.tymed = TYMED_ENHMF;
        medium.hEnhMetaFile = ::CloseEnhMetaFile(dc);
        drag->source->CacheData(CF_ENHMETAFILE, &medium);
    }
    drag->data.Attach(drag->source->GetDataObject(), FALSE);
    return drag;
}

std::unique_ptr<DragData> ViewDropFixture::NativeDrag(const std::string& record, const char* pszFormat)
{
    // The block is asked for at the record's exact size, with no closing zero, since a record is
    // binary data.
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, record.size());
    std::memcpy(::GlobalLock(h), record.data(), record.size());
    ::GlobalUnlock(h);
    auto drag = std::make_unique<DragData>();
    drag->source.reset(new COleDataSource);
    drag->source->CacheGlobalData(static_cast<CLIPFORMAT>(::RegisterClipboardFormat(pszFormat)), h);
    // Beside it the embedding format the program's own drags offer.
    drag->source->CacheGlobalData(static_cast<CLIPFORMAT>(::RegisterClipboardFormat(CF_EMBEDSOURCE_NAME)),
                                  Block("an embedded map"));
    drag->data.Attach(drag->source->GetDataObject(), FALSE);
    return drag;
}

std::string ViewDropFixture::CopiedRecord(const std::vector<CPaint*>& objects)
{
    // Clears any earlier selection first, so that the record holds just the given objects; the old
    // selection isn't restored.
    View()->DeselectAll();
    for (CPaint* pObject : objects)
        View()->SelectShape(pObject);
    View()->SendMessage(WM_COMMAND, ID_EDIT_COPY);
    Pump();
    // Has to be read before the clipboard is reset below.
    std::string record = ClipboardBlock(ViewHwnd(), ::RegisterClipboardFormat("Tavolen Drawing"));
    platform::ResetClipboard();
    View()->DeselectAll();
    return record;
}

std::string ViewDropFixture::LibraryRecord(CPaint* pObject)
{
    return LibraryItemRecord(View(), pObject);
}

int ViewDropFixture::Members(int n) const
{
    return Page(n)->GetRootGroup()->GetMemberCount();
}

CPaint* ViewDropFixture::Member(int i, int n) const
{
    return Page(n)->GetRootGroup()->GetMember(i);
}

void ViewDropFixture::Undo()
{
    View()->SendMessage(WM_COMMAND, kIdEditUndo);
}

void ViewDropFixture::Redo()
{
    View()->SendMessage(WM_COMMAND, kIdEditRedo);
}

std::string ViewDropFixture::UndoText() const
{
    CString strUndo;
    Doc()->GetDrawing()->GetUndoHistory()->GetUndoText(strUndo);
    return std::string(strUndo);
}

}  // namespace viewtest
