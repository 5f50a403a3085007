// Sheet placement, cut marks and sheet counts.
#include "view/PrintPlacement.h"

#include "document/VelmoraDoc.h"

CSheetPlacement PlaceSheet(const CSheetPlacementInput& /*in*/)
{
    return CSheetPlacement{};
}

unsigned CutMarkEdges(const std::vector<CPrintSheet>& /*sheets*/, size_t /*nSheet*/)
{
    return 0;
}

std::vector<CCutTick> CutMarkTicks(unsigned /*nEdges*/, const CPrinterMetrics& /*printer*/,
                                   double /*dPrintMargin*/, double /*dPpuX*/, double /*dPpuY*/)
{
    return {};
}

void CountSheets(double /*dPageW*/, double /*dPageH*/, double /*dPaperW*/, double /*dPaperH*/,
                 double /*dUsableW*/, double /*dUsableH*/, int& nAcross, int& nDown)
{
    nAcross = 1;
    nDown = 1;
}
