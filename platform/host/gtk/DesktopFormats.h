// The GTK host's one table between clipboard formats and the MIME targets of
// the desktop's selections and drags: which targets we offer for the formats
// we hold, and which formats another program's targets give, each with the
// targets to read it from in order of preference.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/WinTypes.h"

namespace platform::gtkhost {

// Targets of ours that carry text (beside GTK's own text targets).
constexpr const char* kUtf8Text = "text/plain;charset=utf-8";
constexpr const char* kUriList = "text/uri-list";
constexpr const char* kPng = "image/png";
constexpr const char* kBmp = "image/bmp";
constexpr const char* kEmf = "image/emf";

// More targets than this and another program's list is not read at all.
constexpr size_t kMaxTargets = 1000;

// A registered format's name folded into a MIME type: "application/x-" and
// the name with A-Z lowered and every run of other characters than a-z, 0-9,
// '.', '+' and '_' made one '-' ("Tavolen Drawing" ->
// "application/x-tavolen-drawing"). Empty for an id that names no
// registered format or a name with nothing left.
std::string RegisteredTarget(UINT format);

// The targets offered for a format we hold, in order; empty for a format
// other programs never see (private ids, CF_LOCALE, GDI-only formats that
// another format carries).
std::vector<std::string> TargetsOfFormat(UINT format, bool bHasDib);

struct IncomingFormat {
    UINT format = 0;
    std::vector<std::string> targets;  // read in this order until one converts
};

// The formats another program's targets give, standard ones first and then
// the registered ones in the order of the list; unregistered names and
// unknown targets are ignored. Empty for a list over kMaxTargets.
std::vector<IncomingFormat> FormatsOfTargets(const std::vector<std::string>& targets);

}  // namespace platform::gtkhost
