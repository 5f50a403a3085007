// The line-end base: only its destructor.
#include "engine/cells/LineEndBase.h"

CLineEndBase::~CLineEndBase() = default;
