// The handle table behind CFormulaHandles: two maps, handle to object and
// object to handle, in one process-wide instance that is never destroyed, so
// shapes and cells destroyed during exit can still retire their handles.
#include "engine/cells/FormulaHandles.h"

#include <unordered_map>

#include "engine/cells/Cell.h"

namespace {

enum class HandleKind { shape, cell };

struct HandleEntry {
    HandleKind kind = HandleKind::shape;
    void* pObject = nullptr;
};

struct HandleTable {
    FormulaHandle nNext = 1;  // 0 means "no object"; handles only grow
    std::unordered_map<FormulaHandle, HandleEntry> byHandle;
    std::unordered_map<const void*, FormulaHandle> shapes;
    std::unordered_map<const void*, FormulaHandle> cells;
};

HandleTable& Table()
{
    // Deliberately leaked: objects with static storage may unregister after
    // ordinary statics are gone.
    static HandleTable* pTable = new HandleTable;
    return *pTable;
}

void* Resolve(FormulaHandle hObject, HandleKind kind)
{
    if (hObject == 0)
        return nullptr;
    HandleTable& table = Table();
    auto it = table.byHandle.find(hObject);
    if (it == table.byHandle.end() || it->second.kind != kind)
        return nullptr;
    return it->second.pObject;
}

}  // namespace

FormulaHandle CFormulaHandles::RegisterShape(CCellOwner* pShape)
{
    if (pShape == nullptr)
        return 0;
    HandleTable& table = Table();
    auto found = table.shapes.find(pShape);
    if (found != table.shapes.end())
        return found->second;
    FormulaHandle hShape = table.nNext++;
    table.byHandle[hShape] = HandleEntry{HandleKind::shape, pShape};
    table.shapes[pShape] = hShape;
    return hShape;
}

void CFormulaHandles::UnregisterShape(CCellOwner* pShape)
{
    HandleTable& table = Table();
    auto found = table.shapes.find(pShape);
    if (found == table.shapes.end())
        return;
    table.byHandle.erase(found->second);
    table.shapes.erase(found);
}

FormulaHandle CFormulaHandles::GetShapeHandle(const CCellOwner* pShape)
{
    if (pShape == nullptr)
        return 0;
    HandleTable& table = Table();
    auto found = table.shapes.find(pShape);
    return found == table.shapes.end() ? 0 : found->second;
}

CCellOwner* CFormulaHandles::ResolveShape(FormulaHandle hShape)
{
    return static_cast<CCellOwner*>(Resolve(hShape, HandleKind::shape));
}

FormulaHandle CFormulaHandles::GetCellHandle(CCell* pCell)
{
    if (pCell == nullptr)
        return 0;
    HandleTable& table = Table();
    if (pCell->m_bHasHandle) {
        auto found = table.cells.find(pCell);
        if (found != table.cells.end())
            return found->second;
    }
    FormulaHandle hCell = table.nNext++;
    table.byHandle[hCell] = HandleEntry{HandleKind::cell, pCell};
    table.cells[pCell] = hCell;
    pCell->m_bHasHandle = 1;
    return hCell;
}

CCell* CFormulaHandles::ResolveCell(FormulaHandle hCell)
{
    return static_cast<CCell*>(Resolve(hCell, HandleKind::cell));
}

void CFormulaHandles::UnregisterCell(CCell* pCell)
{
    HandleTable& table = Table();
    auto found = table.cells.find(pCell);
    if (found != table.cells.end()) {
        table.byHandle.erase(found->second);
        table.cells.erase(found);
    }
    pCell->m_bHasHandle = 0;
}

BOOL CFormulaHandles::IsLive(FormulaHandle hObject)
{
    return hObject != 0 && Table().byHandle.count(hObject) != 0 ? TRUE : FALSE;
}

int CFormulaHandles::GetLiveCount()
{
    return static_cast<int>(Table().byHandle.size());
}
