// A temporary folder for the files a benchmark writes, made under the
// system's temporary folder with a prefix of the benchmark's own and removed
// with everything in it at the end.
#pragma once

#include <string>

namespace bench {

class CBenchFolder {
public:
    // The folder "<temp>/<prefix>-XXXXXX"; not valid when it cannot be made.
    explicit CBenchFolder(const char* pszPrefix);
    ~CBenchFolder();
    CBenchFolder(const CBenchFolder&) = delete;
    CBenchFolder& operator=(const CBenchFolder&) = delete;

    // The path of a file in the folder.
    std::string File(const std::string& strName) const { return m_strPath + "/" + strName; }
    bool IsValid() const { return !m_strPath.empty(); }

private:
    std::string m_strPath;
};

}  // namespace bench
