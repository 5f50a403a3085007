// Switches LC_NUMERIC for a scope, for the tests that prove numbers are
// written the same under a language with a decimal comma.
#pragma once

#include <clocale>
#include <string>

// The locale with a decimal comma that the build compiles (see README.md).
constexpr const char* kCommaLocale = "de_DE.UTF-8";

// Switches LC_NUMERIC for the scope; ok() says whether the locale exists.
class CNumericLocale {
public:
    explicit CNumericLocale(const char* pszName)
    {
        const char* pszPrevious = std::setlocale(LC_NUMERIC, nullptr);
        m_strSaved = pszPrevious != nullptr ? pszPrevious : "C";
        m_bOk = std::setlocale(LC_NUMERIC, pszName) != nullptr;
    }
    ~CNumericLocale() { std::setlocale(LC_NUMERIC, m_strSaved.c_str()); }
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;
    bool ok() const { return m_bOk; }

private:
    std::string m_strSaved;
    bool m_bOk = false;
};
