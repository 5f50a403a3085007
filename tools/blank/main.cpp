// blank_template: writes "Blank Drawing.tvt", the template New starts from:
// one page with the program's defaults, in centimetres, holding one central
// theme copied from the built theme library, so that a new map takes
// branches at once; no libraries. Written by the document's own template
// writer.
//   blank_template <output file> <theme library>
#include <cstdio>
#include <memory>
#include <new>

#include "document/AppFileState.h"
#include "document/TemplateRecord.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/ArchiveEx.h"
#include "engine/cells/UnitTable.h"
#include "engine/render/FontTable.h"
#include "platform/base/Exceptions.h"
#include "platform/base/SaveFile.h"
#include "tools/blank/TemplatePageView.h"
#include "tools/blank/TemplateTheme.h"

namespace {

bool WriteTemplate(CVelmoraDoc& doc, const char* pszPath)
{
    CSaveFile file;
    CFileException error;
    if (!file.Open(pszPath, &error))
        return false;
    try {
        CArchiveEx ar(&file, CArchiveEx::store, 4096);
        ar.m_pDocument = &doc;
        CAppFileState state;
        SerializeTemplate(ar, doc, state);
        doc.SerializeChunks(ar);
        ar.Close();
        return file.Commit(&error) != FALSE;
    } catch (CException&) {
        file.Abort();
        return false;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: blank_template <output file> <theme library>\n");
        return 2;
    }
    try {
        CVelmoraDoc doc;
        // The program's default unit: the template is what a first map
        // shows, and its rulers and dialogs would read yards otherwise.
        doc.SetUnitsIndex(UNIT_CENTIMETERS);
        // The default text's face; a running program adds its font list
        // when a map is made from the template.
        CFontFace arial;
        arial.Set("Arial", 0, 0);
        doc.GetDrawing()->AppendFont(arial);
        doc.CreateFirstPage();
        if (doc.GetDrawing()->GetPageCount() != 1) {
            std::fprintf(stderr, "blank_template: the first page could not be made\n");
            return 1;
        }
        // Without a printer to weigh against, the document falls back to
        // portrait sheets, which would cut the landscape page in two on
        // screen and on paper: the blank map's sheets lie as its page does.
        doc.SetPrintOrientation(doc.GetDrawing()->GetPageOrientation() == 2 ? 2 : 1);
        CTemplatePageView view(doc);
        if (!PlaceCentralTheme(view, argv[2])) {
            std::fprintf(stderr, "blank_template: no central theme in %s\n", argv[2]);
            return 1;
        }
        doc.SetModifiedFlag(FALSE);
        if (!WriteTemplate(doc, argv[1])) {
            std::fprintf(stderr, "blank_template: cannot write %s\n", argv[1]);
            return 1;
        }
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "blank_template: out of memory\n");
        return 1;
    }
    return 0;
}
