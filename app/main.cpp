// The program kestrav: the desktop host, the one application object and the
// class library's run of it.
#include <cstdio>
#include <string>

#include "app/AppHooks.h"
#include "app/VelmoraApp.h"
#include "platform/host/gtk/GtkHost.h"

int main(int argc, char** argv)
{
    std::string error;
    if (platform::CGtkHost::Start(error) == nullptr) {
        std::fprintf(stderr, "kestrav: %s\n", error.c_str());
        return 1;
    }
    RunAppHooksInstallers();
    CVelmoraApp app;
    return AfxWinMain(argc, argv);
}
