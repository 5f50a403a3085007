// Reading the hyperlink description records.
#include "engine/shapes/HyperlinkRecords.h"

#include "engine/cells/ArchiveEx.h"
#include "engine/shapes/Paint.h"

// Loops over the records until an end marker turns up where a shape id would stand, and returns
// that marker so the caller can tell a page's end from the data's end.
int ReadHyperlinkRecords(CArchiveEx& ar, CPaint* pScope)
{
    for (;;) {
        const int32_t nValue = ar.ReadInt();
        if (nValue == HYPERLINK_END_OF_PAGE || nValue == HYPERLINK_END_OF_DATA)
            return nValue;
        CPaint* pShape = pScope != nullptr ? pScope->FindByID(nValue) : nullptr;
        CHyperlink* pLink = pShape != nullptr ? pShape->GetHyperlink() : nullptr;
        // Read before the link is tested, because a dropped record must still be consumed whole
        // for the next id to be read from the right place.
        const BYTE bHasDescription = ar.ReadByte();
        if (pLink == nullptr) {
            // Nobody takes it: the record is consumed and dropped.
            if (bHasDescription != 0) {
                CString strDropped;
                ArchiveReadString(ar, strDropped);
            }
            continue;
        }
        if (bHasDescription != 0) {
            CString strDescription;
            ArchiveReadString(ar, strDescription);
            pLink->m_bHasTargetPage = 1;
            pLink->m_strTargetPage = strDescription;
        } else {
            // Only the switch is cleared; the text in m_strTargetPage stays.
            pLink->m_bHasTargetPage = 0;
        }
    }
}
