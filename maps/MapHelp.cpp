// The help pages of the mind-map dialogs.
#include "maps/MapHelp.h"

#include <utility>

namespace {

MapHelpHandler& Handler()
{
    static MapHelpHandler s_handler;
    return s_handler;
}

}  // namespace

MapHelpHandler SetMapHelpHandler(MapHelpHandler handler)
{
    return std::exchange(Handler(), std::move(handler));
}

void ShowMapHelpTopic(const CString& strTopic)
{
    if (Handler())
        Handler()(strTopic);
}
