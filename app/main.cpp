// The program kestrav: the one application object and the class library's
// run of it.
#include "app/VelmoraApp.h"

int main(int argc, char** argv)
{
    CVelmoraApp app;
    return AfxWinMain(argc, argv);
}
