// The text block base's out-of-line destructor.
#include "engine/cells/TextBlockBase.h"

CTextBlockBase::~CTextBlockBase() = default;
