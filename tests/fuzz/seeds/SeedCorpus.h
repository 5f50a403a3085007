// Where the fuzz targets' seeds lie: tests/fuzz/corpus, found beside the
// tests' data folder that CTest names, so no build path is compiled in (a
// clone elsewhere builds the same objects from the compiler cache).
#pragma once

#include <string>

#include "tests/support/TestEnv.h"

namespace seedtest {

inline std::string FuzzCorpus()
{
    return testenv::DataPath("../fuzz/corpus");
}

}  // namespace seedtest
