// Placing the theme library's first master on the template's page.
#include "tools/blank/TemplateTheme.h"

#include <memory>

#include "document/VelmoraDoc.h"
#include "engine/cells/ArchiveEx.h"
#include "engine/cells/ShapeRecords.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeTree.h"
#include "library/Library.h"
#include "maps/MapBranches.h"
#include "maps/MapViewRole.h"
#include "platform/base/Exceptions.h"
#include "platform/base/File.h"

namespace {

// Gives null both when the file does not open and when reading throws a CException; a half-read
// library is destroyed with its pointer.
std::unique_ptr<CLibrary> ReadThemeLibrary(const char* pszPath)
{
    CFile file;
    if (!file.Open(pszPath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary))
        return nullptr;
    auto pLibrary = std::make_unique<CLibrary>();
    try {
        // Declared after the file and inside the try, so the archive is gone before the file it
        // reads from.
        CArchiveEx ar(&file, CArchiveEx::load, 4096);
        pLibrary->Serialize(ar);
        ar.Close();
    } catch (CException&) {
        return nullptr;
    }
    return pLibrary;
}

}  // namespace

bool PlaceCentralTheme(CMapViewRole& view, const char* pszLibrary)
{
    const std::unique_ptr<CLibrary> pLibrary = ReadThemeLibrary(pszLibrary);
    const CPaint* pMaster = pLibrary != nullptr && pLibrary->GetItemCount() > 0 ? pLibrary->GetItemShape(0)
                                                                                : nullptr;
    if (pMaster == nullptr)
        return false;
    // The master belongs to the library, which is destroyed on return, so the page needs a copy of
    // its own.
    std::unique_ptr<CPaint> pTheme = pMaster->Clone();
    if (pTheme == nullptr)
        return false;
    CPaint* pRoot = pTheme.get();
    // Done while the library, and with it the font table passed here, is still alive.
    view.GetMapDocument()->ImportFontMap({pRoot}, &pLibrary->GetFontTable());
    // The generation places the theme from a pin at the origin.
    if (CTransformCells* pCells = pRoot->GetTransformCells()) {
        pCells->PinX.Clear();
        pCells->PinX.SetValue(0.0);
        pCells->PinY.Clear();
        pCells->PinY.SetValue(0.0);
    }
    CShapeTree tree(pRoot);
    CMapBranches(view).GenerateMap(tree.GetRoot(), TRUE);
    // The parent tells whether the theme was placed. Without one, pTheme still owns the copy and
    // destroys it on return; with one, ownership must be released or the shape would be deleted
    // under the page.
    if (pRoot->GetParent() == nullptr)
        return false;
    // The page holds it now.
    static_cast<void>(pTheme.release());
    // Drops the raw shape pointers that generating may have left in the view's selection.
    view.ClearMapSelection();
    return true;
}
