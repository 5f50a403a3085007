// The class library's collection classes in one include: arrays, lists and
// maps, untyped, typed-pointer and template forms.
#pragma once

#include "platform/base/IntArrays.h"
#include "platform/base/Maps.h"
#include "platform/base/PtrArray.h"
#include "platform/base/PtrList.h"
#include "platform/base/StringArray.h"
#include "platform/base/StringList.h"
#include "platform/base/TypedArray.h"
#include "platform/base/TypedList.h"
