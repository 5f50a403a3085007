// The text block base: its out-of-line destructor and the answers of a block
// that measures nothing.
#include "engine/cells/TextBlockBase.h"

CTextBlockBase::~CTextBlockBase() = default;

double CTextBlockBase::MeasureTextWidth(const CString&, double, int)
{
    return 0.0;
}

double CTextBlockBase::MeasureTextHeight(const CString&, double)
{
    return 0.0;
}
