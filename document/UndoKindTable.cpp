// The table of undo kinds put together: the families' parts and the reserved
// numbers gathered, once, into one entry per kind number, so that a look-up
// is an index.
#include "document/UndoKindTable.h"

#include <array>

#include "engine/render/UndoKinds.h"
#include "platform/base/Verify.h"

namespace {

// Numbers no operation records and no step performs.
constexpr CUndoKindEntry kReserved[] = {
    {UNDO_KIND_NONE_41, UndoFamily::None, nullptr, nullptr, kUnnamed},
    {UNDO_KIND_NONE_44, UndoFamily::None, nullptr, nullptr, kUnnamed},
    {UNDO_KIND_NONE_66, UndoFamily::None, nullptr, nullptr, kUnnamed},
    {UNDO_KIND_NONE_82, UndoFamily::None, nullptr, nullptr, kUnnamed},
    {UNDO_KIND_NONE_83, UndoFamily::None, nullptr, nullptr, kUnnamed},
    {UNDO_KIND_NONE_105, UndoFamily::None, nullptr, nullptr, kUnnamed},
    {UNDO_KIND_NONE_107, UndoFamily::None, nullptr, nullptr, kUnnamed},
};

using KindIndex = std::array<const CUndoKindEntry*, UNDO_KIND_LAST + 1>;

KindIndex BuildIndex()
{
    KindIndex index{};
    for (std::span<const CUndoKindEntry> part : {StructureUndoKinds(), GeometryUndoKinds(),
                                                 PropertyUndoKinds(), TextUndoKinds(), ReservedUndoKinds()}) {
        for (const CUndoKindEntry& entry : part) {
            const bool bInRange = entry.nKind >= UNDO_KIND_FIRST && entry.nKind <= UNDO_KIND_LAST;
            VERIFY(bInRange);
            if (!bInRange)
                continue;
            // A kind listed twice keeps its first entry.
            VERIFY(index[static_cast<size_t>(entry.nKind)] == nullptr);
            if (index[static_cast<size_t>(entry.nKind)] == nullptr)
                index[static_cast<size_t>(entry.nKind)] = &entry;
        }
    }
    return index;
}

// Built when the library is loaded: the parts are constant data, ready
// before any code runs, and an undo step then pays no initialisation check.
const KindIndex g_KindIndex = BuildIndex();

}  // namespace

std::span<const CUndoKindEntry> ReservedUndoKinds()
{
    return kReserved;
}

const CUndoKindEntry* FindUndoKind(int nKind)
{
    if (nKind < UNDO_KIND_FIRST || nKind > UNDO_KIND_LAST)
        return nullptr;
    return g_KindIndex[static_cast<size_t>(nKind)];
}

UndoFamily FamilyOfKind(int nKind)
{
    const CUndoKindEntry* pEntry = FindUndoKind(nKind);
    return pEntry != nullptr ? pEntry->family : UndoFamily::None;
}
