// The help pages the mind-map dialogs open by their names: the program
// installs its help viewer at start; until then a request does nothing.
#pragma once

#include <functional>

#include "platform/base/String.h"

using MapHelpHandler = std::function<void(const CString& strTopic)>;

// Replaces the handler (an empty one removes it); answers the one before.
MapHelpHandler SetMapHelpHandler(MapHelpHandler handler);
void ShowMapHelpTopic(const CString& strTopic);
