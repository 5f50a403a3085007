// What the fuzz targets of whole documents share: the process set up once
// (message boxes answered, as a reader may show one), and a document read
// from or stored to bytes in the native form (content, then chunks) or in
// the class library's form, then prepared as opening a file prepares it.
// A file the reader takes must store again, and what it stores must read
// back: the law is checked by the targets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <new>

#include "document/Drawing.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/ArchiveEx.h"
#include "engine/render/CurrentContext.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"
#include "platform/base/MemFile.h"
#include "platform/host/TestDriver.h"
#include "platform/user/MessageBox.h"

namespace fuzz_document {

// Once per process: the headless host with every message box answered OK,
// so that a reader's message ends at once. The driver lives to the end of
// the process on purpose: documents made later reach the window manager.
inline void PrepareProcess()
{
    static platform::CTestDriver* pDriver = [] {
        auto* p = new platform::CTestDriver;
        p->AnswerEveryMessageBox([](const CString&, const CString&, UINT) { return IDOK; });
        return p;
    }();
    (void)pDriver;
}

// The bytes of a memory file.
inline std::string FileBytes(CMemFile& file)
{
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Reads the native form into the document: the content and, when it was
// taken, the chunks. True when the content was taken; an exception of the
// class library counts as a refusal.
inline bool LoadNative(CVelmoraDoc& doc, const uint8_t* data, size_t size)
{
    // A copy the stream may not grow: nothing past the input exists for it.
    std::vector<BYTE> bytes(data, data + size);
    CMemFile file(bytes.empty() ? nullptr : bytes.data(), static_cast<UINT>(bytes.size()));
    bool bTaken = false;
    try {
        CArchiveEx ar(&file, CArchiveEx::load);
        ar.m_pDocument = &doc;
        if (doc.SerializeContent(ar) != 0) {
            bTaken = true;
            doc.SerializeChunks(ar);
        }
        ar.Close();
    } catch (const CException&) {
        return false;
    }
    return bTaken;
}

// The document stored in the native form.
inline std::string StoreNative(CVelmoraDoc& doc)
{
    CMemFile file;
    {
        CArchiveEx ar(&file, CArchiveEx::store);
        ar.m_pDocument = &doc;
        doc.SerializeContent(ar);
        doc.SerializeChunks(ar);
        ar.Close();
    }
    return FileBytes(file);
}

// Reads the class library's form into the document; false when the reader
// threw.
inline bool LoadLibraryForm(CVelmoraDoc& doc, const uint8_t* data, size_t size)
{
    std::vector<BYTE> bytes(data, data + size);
    CMemFile file(bytes.empty() ? nullptr : bytes.data(), static_cast<UINT>(bytes.size()));
    try {
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = &doc;
        doc.Serialize(ar);
        ar.Close();
    } catch (const CException&) {
        return false;
    }
    return true;
}

// The document stored in the class library's form.
inline std::string StoreLibraryForm(CVelmoraDoc& doc)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = &doc;
        doc.Serialize(ar);
        ar.Close();
    }
    return FileBytes(file);
}

// Every page laid out through a context as showing or printing it does:
// its shapes recalculated, glue and the branch tree read back. The
// document has no view, so the context is the caller's; ReleaseContext
// lets go of it.
inline void LayOutPages(CVelmoraDoc& doc, CViewContext& context)
{
    CDrawing* pDrawing = doc.GetDrawing();
    context.SetDocument(pDrawing);
    for (int i = 0; i < pDrawing->GetPageCount(); ++i) {
        // A view lays a page out under the same guard: a shortage leaves
        // the page as it was and the open goes on.
        try {
            doc.PreparePageForRendering(pDrawing->GetPage(i), &context);
        } catch (const std::bad_alloc&) {
        } catch (CMemoryException&) {
        }
    }
}

// What an open does once the file is read: the pages renumbered, the load's
// own preparation (free ids; page 0 shown when there is a view), then every
// page laid out.
inline void PrepareAsOpened(CVelmoraDoc& doc, CViewContext& context, int bOpened = 1)
{
    doc.ResetPages();
    doc.PrepareLoadedDocument(bOpened);
    LayOutPages(doc, context);
}

// The pages drop the caller's context before it goes.
inline void ReleaseContext(CVelmoraDoc& doc)
{
    CDrawing* pDrawing = doc.GetDrawing();
    for (int i = 0; i < pDrawing->GetPageCount(); ++i)
        if (CGroup* pRoot = pDrawing->GetPage(i)->GetRootGroup())
            pRoot->SetViewContext(nullptr);
    ResetCurrentViewContext();
}

inline const uint8_t* AsInput(const std::string& bytes)
{
    return reinterpret_cast<const uint8_t*>(bytes.data());
}

}  // namespace fuzz_document
