// CTextBlock: the block's record on both archives, the cleaning of the run
// lists before storing, and the font lists of the runs.
#include <array>
#include <type_traits>
#include <utility>

#include "engine/cells/ArchiveEx.h"
#include "engine/cells/ArchiveForms.h"
#include "engine/cells/IdMap.h"
#include "engine/render/FontTable.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextBlockCells.h"
#include "platform/base/Archive.h"

namespace {

// The text is a cell from this version on, a plain string before.
constexpr int kTextCellFromVersion = 24;
// Character runs keep every field as a cell from this version on.
constexpr int kRunCellsFromVersion = 29;
// Alignment codes of older files: 1, 2 and 4 for top/left, middle/centre
// and bottom/right.
constexpr int kNewAlignmentFromVersion = 22;
// The pin of the box was not stored relative to its size before this.
constexpr int kRelativePinFromVersion = 5;
// The laid-out text's extent is stored from this version on.
constexpr int kExtentFromVersion = 33;
// The class library's archive has every field of the present layout.
constexpr int kPresentLayout = 1 << 30;

// The two archives' primitives under one set of names.
void SerializeCell(CArchiveEx& ar, CCell& cell)
{
    cell.SerializeEx(ar);
}
void SerializeCell(CArchive& ar, CCell& cell)
{
    cell.Serialize(ar);
}
void SerializeDouble(CArchiveEx& ar, double& d)
{
    if (ar.IsStoring())
        ar.WriteDouble(d);
    else
        d = ar.ReadDouble();
}
void SerializeDouble(CArchive& ar, double& d)
{
    if (ar.IsStoring())
        ar << d;
    else
        ar >> d;
}

void ConvertOldAlignment(CByteCell& cell)
{
    switch (cell.GetValue()) {
    case 1:
        cell.SetResult(0.0);
        break;
    case 2:
        cell.SetResult(1.0);
        break;
    case 4:
        cell.SetResult(2.0);
        break;
    default:
        break;
    }
}

// The cleaning of both lists: a missing last entry (unless the last run is
// kept), then from nFrom down each entry b whose predecessor is missing
// (the predecessor goes) or equal to it (b goes), then an empty first run
// while others follow.
template <typename Run>
BOOL CleanRuns(std::vector<std::unique_ptr<Run>>& runs, bool bKeepLast)
{
    BOOL bRemoved = FALSE;
    if (!runs.empty() && runs.back() == nullptr) {
        // Not compared away even when kept, but a missing entry cannot be
        // stored.
        runs.pop_back();
        bRemoved = TRUE;
    }
    const int nFrom = static_cast<int>(runs.size()) - (bKeepLast ? 2 : 1);
    for (int b = nFrom; b >= 1; --b) {
        if (b >= static_cast<int>(runs.size()))
            continue;
        if (runs[static_cast<size_t>(b - 1)] == nullptr) {
            runs.erase(runs.begin() + (b - 1));
            bRemoved = TRUE;
        } else if (runs[static_cast<size_t>(b)] != nullptr
                   && runs[static_cast<size_t>(b - 1)]->IsEqual(*runs[static_cast<size_t>(b)])) {
            runs.erase(runs.begin() + b);
            bRemoved = TRUE;
        }
    }
    if (runs.size() > 1 && runs.front() != nullptr && runs.front()->m_nEnd == 0) {
        runs.erase(runs.begin());
        bRemoved = TRUE;
    }
    return bRemoved;
}

// Stores a list (at least one run, the default when it is empty) or reads
// one; a list read empty gets the default run.
template <typename Archive, typename Run, typename ReadOld>
void SerializeRuns(Archive& ar, std::vector<std::unique_ptr<Run>>& runs, ReadOld readOld)
{
    if (ar.IsStoring()) {
        if (runs.empty())
            runs.push_back(std::make_unique<Run>());
        WriteInt(ar, static_cast<int32_t>(runs.size()));
        for (const auto& pRun : runs) {
            WriteInt(ar, pRun->m_nEnd);
            for (CCell* pCell : RunCells(*pRun))
                SerializeCell(ar, *pCell);
        }
        return;
    }
    runs.clear();
    const int32_t nRuns = ReadInt(ar);
    for (int32_t i = 0; i < nRuns; ++i) {
        auto pRun = std::make_unique<Run>();
        pRun->m_nEnd = ReadInt(ar);
        if (!readOld(*pRun)) {
            for (CCell* pCell : RunCells(*pRun))
                SerializeCell(ar, *pCell);
        }
        runs.push_back(std::move(pRun));
    }
    if (runs.empty())
        runs.push_back(std::make_unique<Run>());
}

// The fields both records share, in order; nVersion decides the old forms
// on loading (kPresentLayout: none).
template <typename Archive>
void SerializeFields(Archive& ar, CTextBlock& block, int nVersion)
{
    for (CCell* pCell : BlockCells(block))
        SerializeCell(ar, *pCell);
    if (ar.IsLoading() && nVersion < kNewAlignmentFromVersion)
        ConvertOldAlignment(block.GetFormat()->VerticalAlign);
    CTransform transform = block.GetTransform();
    SerializeDouble(ar, transform.x);
    SerializeDouble(ar, transform.y);
    SerializeDouble(ar, transform.angle);
    block.SetTransform(transform);

    if (ar.IsStoring() || nVersion >= kTextCellFromVersion) {
        SerializeCell(ar, block.TheText);
    } else if constexpr (std::is_same_v<Archive, CArchiveEx>) {
        // Old files: a string, which a locked text ignores.
        CString strText;
        ArchiveReadString(ar, strText);
        block.TheText.SetText(strText);
    }

    if (ar.IsStoring())
        block.CleanCharacterRuns();
    SerializeRuns(ar, block.GetCharacterRuns(), [&](CCharacterRun& run) {
        if constexpr (std::is_same_v<Archive, CArchiveEx>) {
            if (nVersion < kRunCellsFromVersion) {
                run.Font.SetValue(ar.ReadInt());
                for (CByteCell* pCell : {&run.Color, &run.CharStyle, &run.CharAttr, &run.CharReserved})
                    pCell->SetValue(ar.ReadByte());
                run.Size.SerializeEx(ar);
                return true;
            }
        }
        return false;
    });
    if (ar.IsStoring())
        block.CleanParagraphRuns();
    SerializeRuns(ar, block.GetParagraphRuns(), [&](CParagraphRun& run) {
        for (CCell* pCell : RunCells(run))
            SerializeCell(ar, *pCell);
        if (nVersion < kNewAlignmentFromVersion)
            ConvertOldAlignment(run.HAlign);
        return true;
    });

    if (ar.IsLoading() && nVersion < kRelativePinFromVersion) {
        const std::array<std::pair<CDoubleCell*, CDoubleCell*>, 2> pins = {
            {{&block.TextPinX, &block.TextWidth}, {&block.TextPinY, &block.TextHeight}}};
        for (auto [pPin, pSize] : pins) {
            pPin->Clear();
            pPin->SetValue(0.0);
            pPin->SetRelative(pSize, 0.0);
        }
    }
    if (ar.IsStoring() || nVersion >= kExtentFromVersion) {
        CDPoint min = block.GetTextExtentMin();
        CDPoint max = block.GetTextExtentMax();
        SerializeDouble(ar, min.x);
        SerializeDouble(ar, min.y);
        SerializeDouble(ar, max.x);
        SerializeDouble(ar, max.y);
        block.SetTextExtent(min, max);
    }
}

template <typename Run>
void RaiseLastEnd(std::vector<std::unique_ptr<Run>>& runs, int32_t nLength)
{
    if (!runs.empty() && runs.back() != nullptr && runs.back()->m_nEnd < nLength)
        runs.back()->m_nEnd = nLength;
}

}  // namespace

BOOL CTextBlock::CleanCharacterRuns()
{
    return CleanRuns(m_Character, false);
}

BOOL CTextBlock::CleanParagraphRuns()
{
    return CleanRuns(m_Paragraf, true);
}

void CTextBlock::Serialize(CArchiveEx& ar, int nVersion)
{
    SerializeFields(ar, *this, nVersion);
    if (ar.IsStoring())
        return;
    m_Origin = CDPoint(-TextPinX.GetValue(), -TextPinY.GetValue());
    const int32_t nLength = GetText().GetLength();
    RaiseLastEnd(m_Character, nLength);
    RaiseLastEnd(m_Paragraf, nLength);
}

void CTextBlock::SerializeNative(CArchive& ar, int)
{
    SerializeFields(ar, *this, kPresentLayout);
    if (ar.IsLoading())
        m_Origin = CDPoint(-TextPinX.GetValue(), -TextPinY.GetValue());
}

void CTextBlock::CollectFonts(CFontTable& target, const std::vector<CFontFace>& fonts) const
{
    for (const auto& pRun : m_Character) {
        const int nFont = pRun->Font.GetValue();
        if (nFont >= 0 && nFont < static_cast<int>(fonts.size()))
            target.InsertEntry(static_cast<WORD>(nFont), fonts[static_cast<size_t>(nFont)]);
    }
}

int CTextBlock::CollectFontsById(CFontTable& target, const CFontTable& source) const
{
    for (const auto& pRun : m_Character) {
        const WORD nID = static_cast<WORD>(pRun->Font.GetValue());
        const CFontEntry* pEntry = source.FindByID(nID);
        target.InsertEntry(nID, pEntry != nullptr ? pEntry->GetFace() : GetDefaultFontFace());
    }
    return GetCharRunCount();
}

int CTextBlock::RemapFonts(const CIdMap& map)
{
    for (const auto& pRun : m_Character) {
        int32_t nNew = 0;
        if (map.Lookup(pRun->Font.GetValue(), &nNew))
            pRun->Font.SetValue(nNew);
    }
    return GetCharRunCount();
}
