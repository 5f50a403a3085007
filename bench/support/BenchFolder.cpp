// The benchmarks' temporary folder.
#include "bench/support/BenchFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

namespace bench {

// mkdtemp replaces the X's in strTemplate itself, so the string then holds the real path; on
// failure m_strPath stays empty.
CBenchFolder::CBenchFolder(const char* pszPrefix)
{
    std::string strTemplate =
        (std::filesystem::temp_directory_path() / (std::string(pszPrefix) + "-XXXXXX")).string();
    if (mkdtemp(strTemplate.data()) != nullptr)
        m_strPath = strTemplate;
}

CBenchFolder::~CBenchFolder()
{
    if (!m_strPath.empty()) {
        // With an error code, remove_all reports failure without throwing from the destructor.
        std::error_code error;
        std::filesystem::remove_all(m_strPath, error);
    }
}

}  // namespace bench
