// krc, the resource compiler: compiles one resource script into the C++
// source of a resource module at build time (see Compiler.h for the options).
#include <iostream>
#include <string>
#include <vector>

#include "tools/rc/Compiler.h"

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    return krc::RunCommandLine(args, std::cerr);
}
