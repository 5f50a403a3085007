// blank_template: writes "Blank Drawing.tvt", the template New starts from:
// one empty page with the program's defaults and no libraries, written by
// the document's own template writer.
//   blank_template <output file>
#include <cstdio>
#include <new>

#include "document/AppFileState.h"
#include "document/TemplateRecord.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/ArchiveEx.h"
#include "engine/render/FontTable.h"
#include "platform/base/Exceptions.h"
#include "platform/base/SaveFile.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: blank_template <output file>\n");
        return 2;
    }
    CVelmoraDoc doc;
    // The default text's face; a running program adds its font list when
    // a map is made from the template.
    CFontFace arial;
    arial.Set("Arial", 0, 0);
    doc.GetDrawing()->AppendFont(arial);
    doc.CreateFirstPage();
    if (doc.GetDrawing()->GetPageCount() != 1) {
        std::fprintf(stderr, "blank_template: the first page could not be made\n");
        return 1;
    }
    // Without a printer to weigh against, the document falls back to
    // portrait sheets, which would cut the landscape page in two on screen
    // and on paper: the blank map's sheets lie as its page does.
    doc.SetPrintOrientation(doc.GetDrawing()->GetPageOrientation() == 2 ? 2 : 1);
    CSaveFile file;
    CFileException error;
    if (!file.Open(argv[1], &error)) {
        std::fprintf(stderr, "blank_template: cannot write %s\n", argv[1]);
        return 1;
    }
    try {
        CArchiveEx ar(&file, CArchiveEx::store, 4096);
        ar.m_pDocument = &doc;
        CAppFileState state;
        SerializeTemplate(ar, doc, state);
        doc.SerializeChunks(ar);
        ar.Close();
        if (!file.Commit(&error)) {
            std::fprintf(stderr, "blank_template: cannot write %s\n", argv[1]);
            return 1;
        }
    } catch (CException&) {
        file.Abort();
        std::fprintf(stderr, "blank_template: cannot write %s\n", argv[1]);
        return 1;
    } catch (const std::bad_alloc&) {
        file.Abort();
        std::fprintf(stderr, "blank_template: out of memory\n");
        return 1;
    }
    return 0;
}
