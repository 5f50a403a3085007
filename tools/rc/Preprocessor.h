// The preprocessor of resource scripts: #include, object macros (#define,
// #undef; a second #define must agree with the first), conditionals (#ifdef, #ifndef, #if, #elif, #else,
// #endif), comments, line continuations and #pragma code_page. It reads every file itself and hands the
// parser one stream of tokens, each with its file and line.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/rc/Token.h"

namespace krc {

struct PreprocessorOptions {
    std::vector<std::string> includeDirs;                      // searched after the including file's folder
    std::vector<std::pair<std::string, std::string>> defines;  // predefined object macros
};

class Preprocessor {
public:
    explicit Preprocessor(PreprocessorOptions options);

    // Reads the script and everything it includes. The tokens end with one
    // End token. Throws CompileError on the first fault.
    std::vector<Token> Run(const std::string& scriptPath);

    // Every file read, the script first, each once, as it was opened.
    const std::vector<std::string>& Dependencies() const { return m_dependencies; }
    // The last #pragma code_page seen (scripts are read as UTF-8 whatever it says).
    std::optional<unsigned> CodePage() const { return m_codePage; }

private:
    struct Macro {
        std::string body;
        bool functionLike = false;  // known to defined(), never expanded
        std::string definition;     // as written after the name, to compare a redefinition with
        SourceLocation location;    // no file for a predefined macro
    };
    struct Conditional {
        bool active = false;  // this branch is being read
        bool taken = false;   // some branch of this #if was (or cannot be) taken
        bool seenElse = false;
        SourceLocation location;
    };

    void ProcessFile(const std::string& path, bool directivesOnly, const SourceLocation& includedFrom);
    void ProcessDirective(std::string_view text, const SourceLocation& location, const std::string& path,
                          std::vector<Conditional>& conditionals);
    void Include(std::string_view operand, const SourceLocation& location, const std::string& currentPath);
    void Define(std::string_view rest, const SourceLocation& location);
    bool SameDefinition(const Macro& a, const Macro& b);
    void Pragma(std::string_view rest, const SourceLocation& location, const std::string& path);
    bool Condition(std::string_view expression, const SourceLocation& location);
    void Expand(const std::vector<Token>& in, std::vector<Token>& out, std::vector<std::string>& expanding);
    void AddDependency(const std::string& path);

    PreprocessorOptions m_options;
    std::map<std::string, Macro> m_macros;
    std::vector<std::string> m_dependencies;
    std::set<std::string> m_dependencySet;
    std::set<std::string> m_onceFiles;  // canonical paths of files with #pragma once
    std::optional<unsigned> m_codePage;
    std::vector<Token> m_tokens;
    int m_includeDepth = 0;
};

}  // namespace krc
