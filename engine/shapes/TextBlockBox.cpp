// The text box: its handles, its own drags and how it follows its owner.
#include "engine/shapes/TextBlock.h"

void CTextBlock::ComputeBox()
{
}

void CTextBlock::UpdateBox()
{
}

void CTextBlock::OriginFromPin()
{
}

void CTextBlock::RebaseSize()
{
}

void CTextBlock::RebaseOrigin()
{
}

void CTextBlock::RecalcPinX()
{
}

void CTextBlock::RecalcPinY()
{
}

void CTextBlock::BeginHandleDrag()
{
}

void CTextBlock::TrackHandleDrag(const CDPoint& /*pagePoint*/)
{
}

void CTextBlock::EndHandleDrag()
{
}
