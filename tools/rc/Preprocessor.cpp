// Line-oriented preprocessing of resource scripts and the headers they
// include. Headers (.h, .c and their C++ kin) contribute only their
// directives: their declarations are C, not resource statements, which lets
// one ids header serve both the scripts and the C++ code.
#include "tools/rc/Preprocessor.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tools/rc/ConditionExpression.h"
#include "tools/rc/Lexer.h"

namespace krc {

namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t kMaxFileSize = 64u << 20;
// Ends a cycle of files that include one another before the call stack runs out.
constexpr int kMaxIncludeDepth = 64;
constexpr size_t kMaxExpansionDepth = 200;

std::string_view TrimLeft(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\f' || s.front() == '\v'))
        s.remove_prefix(1);
    return s;
}

std::string_view Trim(std::string_view s)
{
    s = TrimLeft(s);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\f'))
        s.remove_suffix(1);
    return s;
}

// Plain ASCII ranges, independent of the locale. A digit passes in any position, so a caller that
// needs a real name must test the first character itself.
bool IsIdentChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Splits a leading identifier off the text.
std::string_view TakeIdentifier(std::string_view& text)
{
    text = TrimLeft(text);
    size_t n = 0;
    while (n < text.size() && IsIdentChar(text[n]))
        ++n;
    std::string_view ident = text.substr(0, n);
    // The caller's view now starts right behind the identifier, with any blank there still in
    // place. Define needs this to tell "F(" from "F (".
    text.remove_prefix(n);
    return ident;
}

bool IsHeaderFile(const std::string& path)
{
    // The extension is lowered first, so IDS.H counts as a header too.
    std::string ext = fs::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return ext == ".h" || ext == ".hh" || ext == ".hpp" || ext == ".hxx" || ext == ".c" || ext == ".cc"
        || ext == ".cpp" || ext == ".cxx" || ext == ".inl";
}

std::string CanonicalKey(const std::string& path)
{
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(path, ec);
    return ec ? path : canonical.string();
}

std::string ReadWholeFile(const std::string& path, const SourceLocation& includedFrom)
{
    SourceLocation where = includedFrom.file.empty() ? SourceLocation{path, 0} : includedFrom;
    std::error_code ec;
    // The form with an error code does not throw, so a missing file ends in a CompileError with a
    // location and not in a filesystem exception.
    std::uintmax_t size = fs::file_size(path, ec);
    if (ec)
        throw CompileError(where, "cannot open '" + path + "'");
    if (size > kMaxFileSize)
        throw CompileError(where, "'" + path + "' is too large for a resource script");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw CompileError(where, "cannot open '" + path + "'");
    std::string content(static_cast<size_t>(size), '\0');
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    // Keeps only the bytes really read, in case the file became shorter after its size was taken.
    content.resize(static_cast<size_t>(in.gcount()));
    // A UTF-8 byte order mark left in place would stand before a '#' on the first line and hide
    // the directive.
    if (content.compare(0, 3, "\xEF\xBB\xBF") == 0)
        content.erase(0, 3);
    return content;
}

// Removes comments from one logical line. A block comment may run over
// several lines: inBlock carries its state from line to line. Quoted text is
// skipped so that "//" inside a string stays text; a quote never runs past
// the end of its line.
std::string StripComments(std::string_view line, bool& inBlock)
{
    std::string out;
    out.reserve(line.size());
    size_t i = 0;
    while (i < line.size()) {
        if (inBlock) {
            size_t end = line.find("*/", i);
            if (end == std::string_view::npos)
                return out;
            inBlock = false;
            out += ' ';
            i = end + 2;
            continue;
        }
        char c = line[i];
        if (c == '/' && i + 1 < line.size() && line[i + 1] == '/')
            return out;
        if (c == '/' && i + 1 < line.size() && line[i + 1] == '*') {
            inBlock = true;
            i += 2;
            continue;
        }
        if (c == '"' || c == '\'') {
            size_t j = i + 1;
            while (j < line.size() && line[j] != c) {
                // A backslash takes the next character with it, so an escaped quote does not end
                // the text. A doubled quote needs no case of its own: it reads as one string
                // closing and another opening, and both are copied.
                if (line[j] == '\\' && j + 1 < line.size())
                    ++j;
                ++j;
            }
            // Steps over the closing quote; the limit matters when that quote is missing and j is
            // already at the end of the line.
            j = std::min(j + 1, line.size());
            out.append(line.substr(i, j - i));
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

}  // namespace

Preprocessor::Preprocessor(PreprocessorOptions options)
    : m_options(std::move(options))
{
    // The empty location marks a command-line macro, which Define tests when it words a conflict.
    // The value is also stored as the definition, so a later #define in a file is compared with
    // it.
    for (const auto& [name, value] : m_options.defines)
        m_macros[name] = Macro{value, false, value, SourceLocation{}};
}

std::vector<Token> Preprocessor::Run(const std::string& scriptPath)
{
    m_tokens.clear();
    ProcessFile(scriptPath, false, SourceLocation{});
    Token end;
    end.kind = TokenKind::End;
    end.location = m_tokens.empty() ? SourceLocation{scriptPath, 1} : m_tokens.back().location;
    m_tokens.push_back(std::move(end));
    return std::move(m_tokens);
}

void Preprocessor::AddDependency(const std::string& path)
{
    // The set tells whether a path is new, while the vector keeps the order of first use.
    if (m_dependencySet.insert(path).second)
        m_dependencies.push_back(path);
}

void Preprocessor::ProcessFile(const std::string& path, bool directivesOnly,
                               const SourceLocation& includedFrom)
{
    AddDependency(path);
    if (m_onceFiles.count(CanonicalKey(path)) != 0)
        return;
    if (m_includeDepth >= kMaxIncludeDepth)
        throw CompileError(includedFrom, "#include nested too deeply (does a file include itself?)");
    // Counts the files being read at this moment, not all files read so far; the decrement at the
    // end matches it.
    ++m_includeDepth;

    const std::string content = ReadWholeFile(path, includedFrom);
    // Local to this call, so an #if must be closed in the file that opens it, and an #endif in an
    // included file cannot close a block of the including one.
    std::vector<Conditional> conditionals;
    bool inBlock = false;
    SourceLocation blockStart;
    size_t pos = 0;
    int lineNo = 0;
    while (pos < content.size()) {
        // One logical line: physical lines joined where one ends with a backslash.
        const int startLine = lineNo + 1;
        std::string logical;
        for (;;) {
            size_t nl = content.find('\n', pos);
            size_t end = nl == std::string::npos ? content.size() : nl;
            std::string_view physical(content.data() + pos, end - pos);
            pos = nl == std::string::npos ? content.size() : nl + 1;
            ++lineNo;
            // The carriage return goes first; in a file with CRLF line ends it would otherwise
            // hide the backslash before it.
            if (!physical.empty() && physical.back() == '\r')
                physical.remove_suffix(1);
            // A backslash on the last line has nothing to join and stays in the text. Joining
            // comes before comments are stripped, so a // comment that ends in a backslash runs on
            // into the next line.
            if (!physical.empty() && physical.back() == '\\' && pos < content.size()) {
                physical.remove_suffix(1);
                logical.append(physical);
                continue;
            }
            logical.append(physical);
            break;
        }
        const SourceLocation location{path, startLine};
        const bool wasInBlock = inBlock;
        // Runs on unread sections and header declarations too, since a comment opened there can
        // reach into lines that count.
        const std::string text = StripComments(logical, inBlock);
        if (!wasInBlock && inBlock)
            blockStart = location;

        std::string_view trimmed = TrimLeft(text);
        const bool active = conditionals.empty() || conditionals.back().active;
        // Directives are passed on even from an unread section, because the #if and #endif lines
        // nested in it must be counted. A comment before the '#' has become a blank and does not
        // matter.
        if (!trimmed.empty() && trimmed.front() == '#') {
            ProcessDirective(trimmed.substr(1), location, path, conditionals);
        } else if (active && !directivesOnly) {
            std::vector<std::string> expanding;
            Expand(TokenizeLine(text, location), m_tokens, expanding);
        }
    }
    if (inBlock)
        throw CompileError(blockStart, "comment not closed before the end of the file");
    if (!conditionals.empty())
        throw CompileError(conditionals.back().location, "#if without #endif");
    --m_includeDepth;
}

void Preprocessor::ProcessDirective(std::string_view text, const SourceLocation& location,
                                    const std::string& path, std::vector<Conditional>& conditionals)
{
    std::string_view rest = text;
    const std::string name(TakeIdentifier(rest));
    const bool active = conditionals.empty() || conditionals.back().active;

    if (name == "if" || name == "ifdef" || name == "ifndef") {
        Conditional c;
        c.location = location;
        // The condition is not evaluated, so one that cannot be parsed raises no fault in an
        // unread section. With taken set, a later #elif or #else of this block stays closed too.
        if (!active) {
            c.taken = true;  // nothing inside an unread section is read
        } else if (name == "if") {
            // active tells whether lines are read now, taken whether a branch of this block has
            // been chosen. They part when a chosen branch is over.
            c.active = c.taken = Condition(rest, location);
        } else {
            std::string_view operand = rest;
            std::string macro(TakeIdentifier(operand));
            if (macro.empty())
                throw CompileError(location, "#" + name + " without a macro name");
            bool defined = m_macros.count(macro) != 0;
            c.active = c.taken = (name == "ifdef") == defined;
        }
        conditionals.push_back(std::move(c));
        return;
    }
    if (name == "elif" || name == "else") {
        if (conditionals.empty())
            throw CompileError(location, "#" + name + " without #if");
        Conditional& c = conditionals.back();
        if (c.seenElse)
            throw CompileError(location, "#" + name + " after #else");
        if (name == "else") {
            c.seenElse = true;
            // After "#if 0" and "#elif 1" taken is true, so #else stays closed; after "#if 0" and
            // "#elif 0" it is false and #else opens.
            c.active = !c.taken;
            c.taken = true;
        } else if (c.taken) {
            // Once a branch has been chosen, further #elif expressions are not evaluated.
            c.active = false;
        } else {
            c.active = c.taken = Condition(rest, location);
        }
        return;
    }
    if (name == "endif") {
        if (conditionals.empty())
            throw CompileError(location, "#endif without #if");
        conditionals.pop_back();
        return;
    }
    // The conditional directives above had to run to keep the stack in step. Those below have
    // effects, so an unread section stops here, and unknown names in it raise no fault.
    if (!active)
        return;

    if (name == "include") {
        Include(Trim(rest), location, path);
    } else if (name == "define") {
        Define(rest, location);
    } else if (name == "undef") {
        std::string macro(TakeIdentifier(rest));
        if (macro.empty())
            throw CompileError(location, "#undef without a macro name");
        // Erasing a name that was not defined changes nothing and is no fault.
        m_macros.erase(macro);
    } else if (name == "pragma") {
        Pragma(rest, location, path);
    } else if (name == "error") {
        throw CompileError(location, "#error " + std::string(Trim(rest)));
    } else if (name.empty() || name == "line" || name == "warning") {
        // A lone '#', line markers and warnings change nothing here.
    } else {
        throw CompileError(location, "unknown preprocessor directive '#" + name + "'");
    }
}

void Preprocessor::Include(std::string_view operand, const SourceLocation& location,
                           const std::string& currentPath)
{
    // Macros are not expanded in the operand, so a name that stands for a file is refused.
    if (operand.size() < 2 || (operand.front() != '"' && operand.front() != '<'))
        throw CompileError(location, "#include expects \"file\" or <file>");
    const char close = operand.front() == '"' ? '"' : '>';
    size_t end = operand.find(close, 1);
    if (end == std::string_view::npos || end == 1)
        throw CompileError(location, "#include expects \"file\" or <file>");
    // Text after the closing mark is ignored.
    const std::string name(operand.substr(1, end - 1));

    std::vector<fs::path> candidates;
    if (fs::path(name).is_absolute()) {
        candidates.push_back(name);
    } else {
        // The quoted form looks beside the including file first, then in the include folders in
        // their order; the angle form goes straight to the folders. The first regular file found
        // wins.
        if (close == '"')
            candidates.push_back(fs::path(currentPath).parent_path() / name);
        for (const std::string& dir : m_options.includeDirs)
            candidates.push_back(fs::path(dir) / name);
    }
    for (const fs::path& candidate : candidates) {
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) {
            // Normalising removes steps such as "x/../", so one file is less likely to be listed
            // under two names.
            std::string found = candidate.lexically_normal().string();
            // The mode depends on the included file alone: a script included by a header still
            // contributes its statements.
            ProcessFile(found, IsHeaderFile(found), location);
            return;
        }
    }
    // A header read for its directives may include the C++ library
    // (<cstddef>): such headers define no resource ids, so one that is not
    // on the include path is passed over. A script's own includes must exist.
    if (close == '>' && IsHeaderFile(currentPath))
        return;
    throw CompileError(location, "cannot find include file '" + name + "'");
}

void Preprocessor::Define(std::string_view rest, const SourceLocation& location)
{
    std::string name(TakeIdentifier(rest));
    // TakeIdentifier lets a digit come first, so "#define 1X" is caught here.
    if (name.empty() || (name[0] >= '0' && name[0] <= '9'))
        throw CompileError(location, "#define without a macro name");
    Macro macro;
    macro.location = location;
    // Only a parenthesis that touches the name opens a parameter list: "F(x)" is function-like,
    // while "F (1)" is a plain macro with the body "(1)".
    if (!rest.empty() && rest.front() == '(') {
        // Function-like macros are only remembered for #ifdef and defined().
        macro.functionLike = true;
    } else {
        macro.body = std::string(Trim(rest));
    }
    // The text as written serves comparison and messages, whereas Expand reads the body.
    macro.definition = std::string(Trim(rest));
    // Two headers that give one id two values leave the script with
    // whichever came last: a redefinition must say the same (#undef first
    // to change a macro on purpose).
    if (auto it = m_macros.find(name); it != m_macros.end() && !SameDefinition(it->second, macro)) {
        const Macro& first = it->second;
        const std::string where = first.location.file.empty() ? "on the command line"
                                                              : "at " + FormatLocation(first.location);
        throw CompileError(location,
                           "macro '" + name + "' is redefined as '" + macro.definition + "' (defined as '"
                               + first.definition + "' " + where + ")");
    }
    // An accepted repeat replaces the entry, so later messages give the location of the latest
    // definition.
    m_macros[name] = std::move(macro);
}

// The same text or tokens, or two expressions of one value (0x10 and 16).
bool Preprocessor::SameDefinition(const Macro& a, const Macro& b)
{
    if (a.functionLike != b.functionLike)
        return false;
    if (a.definition == b.definition)
        return true;
    // Function-like macros are compared as text only, so a difference in inner spacing already
    // makes them differ.
    if (a.functionLike)
        return false;
    try {
        const std::vector<Token> left = TokenizeLine(a.body, a.location);
        const std::vector<Token> right = TokenizeLine(b.body, b.location);
        if (std::equal(left.begin(), left.end(), right.begin(), right.end(),
                       [](const Token& x, const Token& y) {
                           // Spacing between tokens does not count, and wide keeps L"a" apart from
                           // "a". Numbers are compared by spelling here, so 0x10 and 16 pass on to
                           // the comparison by value.
                           return x.kind == y.kind && x.text == y.text && x.wide == y.wide;
                       }))
            return true;
        // An empty body has no value, so it matches only another empty one.
        if (left.empty() || right.empty())
            return false;
        std::vector<Token> leftValue;
        std::vector<Token> rightValue;
        std::vector<std::string> expanding;
        // Names in both bodies are replaced by what they stand for now: while BASE is 100, the
        // bodies "BASE" and "100" agree.
        Expand(left, leftValue, expanding);
        Expand(right, rightValue, expanding);
        // A name left over would count as 0: only numbers are compared by value.
        const auto numeric = [](const std::vector<Token>& tokens) {
            return std::all_of(tokens.begin(), tokens.end(), [](const Token& t) {
                return t.kind == TokenKind::Number || t.kind == TokenKind::Punct;
            });
        };
        if (!numeric(leftValue) || !numeric(rightValue))
            return false;
        return EvaluateCondition(leftValue, b.location) == EvaluateCondition(rightValue, b.location);
    } catch (const CompileError&) {
        return false;  // neither the same tokens nor two numbers
    }
}

void Preprocessor::Pragma(std::string_view rest, const SourceLocation& location, const std::string& path)
{
    std::string name(TakeIdentifier(rest));
    if (name == "once") {
        // The mark takes effect the next time the file is about to be read; the reading in
        // progress goes on to its end.
        m_onceFiles.insert(CanonicalKey(path));
    } else if (name == "code_page") {
        std::vector<Token> tokens = TokenizeLine(rest, location);
        if (tokens.size() != 3 || !tokens[0].IsPunct("(") || !tokens[2].IsPunct(")")
            || (tokens[1].kind != TokenKind::Number && !tokens[1].IsKeyword("DEFAULT")))
            throw CompileError(location, "#pragma code_page expects (number) or (DEFAULT)");
        // DEFAULT clears the recorded number instead of storing one, and the last directive read
        // decides.
        if (tokens[1].kind == TokenKind::Number)
            m_codePage = tokens[1].number;
        else
            m_codePage.reset();
    }
    // Other pragmas are for other compilers.
}

bool Preprocessor::Condition(std::string_view expression, const SourceLocation& location)
{
    std::vector<Token> tokens = TokenizeLine(expression, location);
    // defined NAME and defined(NAME) are answered before macros expand.
    std::vector<Token> resolved;
    // Expand would replace the operand of defined with its body, or refuse it when function-like,
    // so the question must be settled while the name is still there.
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind != TokenKind::Identifier || tokens[i].text != "defined") {
            resolved.push_back(std::move(tokens[i]));
            continue;
        }
        bool paren = i + 1 < tokens.size() && tokens[i + 1].IsPunct("(");
        size_t nameIndex = i + (paren ? 2 : 1);
        if (nameIndex >= tokens.size() || tokens[nameIndex].kind != TokenKind::Identifier
            || (paren && (nameIndex + 1 >= tokens.size() || !tokens[nameIndex + 1].IsPunct(")"))))
            throw CompileError(location, "defined expects a macro name");
        Token value;
        value.kind = TokenKind::Number;
        value.location = location;
        value.number = m_macros.count(tokens[nameIndex].text) != 0 ? 1 : 0;
        value.text = value.number != 0 ? "1" : "0";
        resolved.push_back(std::move(value));
        // Moves to the last token of the operand, and the loop's own step goes past it. With
        // "defined ( X )" at 0, nameIndex is 2 and i becomes 3, so reading resumes at 4; with
        // "defined X" it resumes at 2.
        i = nameIndex + (paren ? 1 : 0);
    }
    std::vector<Token> expanded;
    std::vector<std::string> expanding;
    Expand(resolved, expanded, expanding);
    return EvaluateCondition(expanded, location) != 0;
}

// Appends to out without clearing it, so the recursive call writes a body in the place of its
// name. in and out must be different vectors, because growth of out would invalidate the
// references of the loop.
void Preprocessor::Expand(const std::vector<Token>& in, std::vector<Token>& out,
                          std::vector<std::string>& expanding)
{
    for (const Token& token : in) {
        if (token.kind == TokenKind::Identifier) {
            auto it = m_macros.find(token.text);
            // expanding holds the names being replaced at this moment. One of them met again
            // passes through as an identifier: with A defined as B and B as A, expanding A ends
            // after two steps with A.
            if (it != m_macros.end()
                && std::find(expanding.begin(), expanding.end(), token.text) == expanding.end()) {
                if (it->second.functionLike)
                    throw CompileError(token.location,
                                       "function-like macro '" + token.text
                                           + "' cannot be used in a resource script");
                // Names cannot repeat in a chain, but the chain can still be long; this bounds the
                // recursion.
                if (expanding.size() >= kMaxExpansionDepth)
                    throw CompileError(token.location,
                                       "macros nested too deeply expanding '" + token.text + "'");
                // The body is split anew at each use with the location of the use, so a later
                // fault points to the line that names the macro and not to its definition.
                std::vector<Token> body = TokenizeLine(it->second.body, token.location);
                expanding.push_back(token.text);
                Expand(body, out, expanding);
                // Removed once the body is done, so the same macro can be expanded again further
                // along the line.
                expanding.pop_back();
                continue;
            }
        }
        out.push_back(token);
    }
}

}  // namespace krc
