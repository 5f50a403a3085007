// The handle table behind CFormulaHandles: flat maps from handle to object
// and from object to handle, in one process-wide instance that is never
// destroyed, so shapes and cells destroyed during exit can still retire
// their handles. The maps are flat because a page of many thousand shapes
// asks them for every function call its formulas compile.
#include "engine/cells/FormulaHandles.h"

#include <cstdint>

#include "engine/cells/Cell.h"
#include "engine/cells/PointerMap.h"

namespace {

enum class HandleKind { shape, cell };

// Objects are at least 8-aligned: the lowest bit of a stored address tells
// a cell from a shape.
constexpr uintptr_t kCellBit = 1;

struct HandleTable {
    FormulaHandle nNext = 1;  // 0 means "no object"; handles only grow
    CPointerMap byHandle;     // HandleKey(handle) to the object, kCellBit set for a cell
    CPointerMap shapes;       // shape to handle
    CPointerMap cells;        // cell to handle
};

HandleTable& Table()
{
    // Deliberately leaked: objects with static storage may unregister after
    // ordinary statics are gone.
    static HandleTable* pTable = new HandleTable;
    return *pTable;
}

// A handle as a key of the flat map: never null, and clear of the low bits
// that the map's hash drops.
const void* HandleKey(FormulaHandle hObject)
{
    return reinterpret_cast<const void*>(static_cast<uintptr_t>(hObject) << 4);
}

void* HandleValue(FormulaHandle hObject)
{
    return reinterpret_cast<void*>(static_cast<uintptr_t>(hObject));
}

FormulaHandle HandleOf(const void* pValue)
{
    return static_cast<FormulaHandle>(reinterpret_cast<uintptr_t>(pValue));
}

FormulaHandle NewHandle(HandleTable& table, void* pObject, HandleKind kind)
{
    const FormulaHandle hObject = table.nNext++;
    const uintptr_t nBits = kind == HandleKind::cell ? kCellBit : 0;
    table.byHandle.Insert(HandleKey(hObject),
                          reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(pObject) | nBits));
    (kind == HandleKind::cell ? table.cells : table.shapes).Insert(pObject, HandleValue(hObject));
    return hObject;
}

void* Resolve(FormulaHandle hObject, HandleKind kind)
{
    if (hObject == 0)
        return nullptr;
    const uintptr_t nStored = reinterpret_cast<uintptr_t>(Table().byHandle.Find(HandleKey(hObject)));
    if (nStored == 0 || ((nStored & kCellBit) != 0) != (kind == HandleKind::cell))
        return nullptr;
    return reinterpret_cast<void*>(nStored & ~kCellBit);
}

}  // namespace

FormulaHandle CFormulaHandles::RegisterShape(CCellOwner* pShape)
{
    if (pShape == nullptr)
        return 0;
    HandleTable& table = Table();
    if (const void* pFound = table.shapes.Find(pShape))
        return HandleOf(pFound);
    return NewHandle(table, pShape, HandleKind::shape);
}

void CFormulaHandles::UnregisterShape(CCellOwner* pShape)
{
    HandleTable& table = Table();
    const void* pFound = table.shapes.Find(pShape);
    if (pFound == nullptr)
        return;
    table.byHandle.Erase(HandleKey(HandleOf(pFound)));
    table.shapes.Erase(pShape);
}

FormulaHandle CFormulaHandles::GetShapeHandle(const CCellOwner* pShape)
{
    if (pShape == nullptr)
        return 0;
    return HandleOf(Table().shapes.Find(pShape));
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
        if (const void* pFound = table.cells.Find(pCell))
            return HandleOf(pFound);
    }
    const FormulaHandle hCell = NewHandle(table, pCell, HandleKind::cell);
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
    if (const void* pFound = table.cells.Find(pCell)) {
        table.byHandle.Erase(HandleKey(HandleOf(pFound)));
        table.cells.Erase(pCell);
    }
    pCell->m_bHasHandle = 0;
}

BOOL CFormulaHandles::IsLive(FormulaHandle hObject)
{
    return hObject != 0 && Table().byHandle.Contains(HandleKey(hObject)) ? TRUE : FALSE;
}

int CFormulaHandles::GetLiveCount()
{
    return static_cast<int>(Table().byHandle.Size());
}
