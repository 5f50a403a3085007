// Small built-in libraries written for the tests.
#include "tests/maps/TestLibraries.h"

namespace test_libraries {

bool WriteBuiltInLibraries(const std::string& /*strFolder*/, int /*nSymbols*/)
{
    return false;
}

bool DamageLibrary(const std::string& /*strFolder*/, const std::string& /*strFile*/, Damage /*damage*/)
{
    return false;
}

}  // namespace test_libraries
