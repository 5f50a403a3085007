// Runs preprocessor, parser and emitter over one script, and the command
// line of krc. Outputs are written to a temporary file and renamed over the
// target, so a failed or interrupted run never leaves half a source behind.
#include "tools/rc/Compiler.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/rc/Emitter.h"
#include "tools/rc/Parser.h"
#include "tools/rc/Preprocessor.h"

namespace krc {

namespace {

// RunCommandLine gathers the arguments into CompileOptions, has CompileScript build the whole
// result in memory and only then writes the source, followed by the depfile if one was asked for.
// A fault in the script travels up as a CompileError and becomes exit code 1; a bad argument
// leaves through UsageError with 2. The small helpers here check or format one value each and
// share no state.
const char kUsage[] =
    "usage: krc --module NAME [--order N] [-I DIR]... [-D NAME[=VALUE]]... [--depfile FILE] -o OUT.cpp "
    "SCRIPT.rc\n";

// The temporary file lies beside the target, so the rename stays within one folder and replaces an
// existing target in one step. On failure the temporary file is removed and the old target stays
// as it was.
bool WriteFileAtomically(const std::string& path, const std::string& content, std::ostream& err)
{
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        // Closed before the test, because buffered data may fail to reach the disk only now. A
        // failed open shows up in the same test.
        out.close();
        if (!out) {
            err << "krc: cannot write '" << temp << "'\n";
            std::remove(temp.c_str());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        err << "krc: cannot write '" << path << "': " << ec.message() << "\n";
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

std::string EscapeForDepfile(const std::string& path)
{
    std::string out;
    for (char c : path) {
        if (c == '$')
            out += "$$";
        else if (c == ' ' || c == '#' || c == '\\')
            out += std::string("\\") + c;
        else
            out += c;
    }
    return out;
}

// Returns the exit code, so a caller can report and leave in one statement. An empty message
// prints the usage alone.
int UsageError(std::ostream& err, const std::string& message)
{
    if (!message.empty())
        err << "krc: " << message << "\n";
    err << kUsage;
    return 2;
}

// Accepts digits only, so no sign or blank. Six digits at most keep the value at 999999 or below,
// which cannot overflow an int. order is written only on success.
bool ParseOrder(const std::string& text, int& order)
{
    if (text.empty() || text.size() > 6)
        return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    order = value;
    return true;
}

}  // namespace

// The steps depend on each other: the preprocessor must have run before its dependencies and code
// page are asked for, and parsing must be done before the data files are merged and the module is
// emitted.
CompileOutput CompileScript(const std::string& scriptPath, const CompileOptions& options)
{
    Preprocessor preprocessor(PreprocessorOptions{options.includeDirs, options.defines});
    CompileOutput output;
    {
        Parser parser(preprocessor.Run(scriptPath));
        parser.SetIncludeDirs(options.includeDirs);
        output.dependencies = preprocessor.Dependencies();
        parser.ParseScript(output.script);
    }
    // Data files are known only after parsing. One that is used twice, or was already read as an
    // include, is listed once; the order of first appearance is kept.
    for (const std::string& file : output.script.dataFiles) {
        if (std::find(output.dependencies.begin(), output.dependencies.end(), file)
            == output.dependencies.end())
            output.dependencies.push_back(file);
    }
    // Must be set before EmitModule, which gets the script with this value in it.
    output.script.codePage = preprocessor.CodePage();
    ModuleInfo module;
    module.name = options.moduleName;
    // Tests whether an order was given, so an explicit 0 is kept and does not fall back to the
    // default.
    module.order = options.order ? *options.order : DefaultModuleOrder(options.moduleName);
    module.scriptPath = scriptPath;
    output.source = EmitModule(output.script, module);
    return output;
}

// Example: target "out.cpp" with "a.rc" and "b.h" gives "out.cpp: a.rc b.h" and a line end.
std::string FormatDepfile(const std::string& target, const std::vector<std::string>& dependencies)
{
    std::string out = EscapeForDepfile(target) + ":";
    for (const std::string& dependency : dependencies) {
        out += ' ';
        out += EscapeForDepfile(dependency);
    }
    out += "\n";
    return out;
}

int RunCommandLine(const std::vector<std::string>& args, std::ostream& err)
{
    CompileOptions options;
    std::string output;
    std::string depfile;
    std::string script;
    bool haveModule = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument as the option's value, whatever it starts with, and moves i on
        // so that the loop does not read it again. False if the option came last. arg still refers
        // to the option itself afterwards.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size())
                return false;
            into = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--module") {
            if (!value(options.moduleName) || options.moduleName.empty())
                return UsageError(err, "--module needs a name");
            haveModule = true;
        } else if (arg == "--order") {
            int order = 0;
            if (!value(text) || !ParseOrder(text, order))
                return UsageError(err, "--order needs a number");
            options.order = order;
        } else if (arg == "-o") {
            if (!value(output))
                return UsageError(err, "-o needs a file");
        } else if (arg == "--depfile") {
            if (!value(depfile))
                return UsageError(err, "--depfile needs a file");
        } else if (arg == "-I" || (arg.size() > 2 && arg.compare(0, 2, "-I") == 0)) {
            // Both spellings work: "-I inc" takes the next argument, "-Iinc" the rest of this one.
            // -D below does the same.
            if (arg == "-I" && !value(text))
                return UsageError(err, "-I needs a folder");
            options.includeDirs.push_back(arg == "-I" ? text : arg.substr(2));
        } else if (arg == "-D" || (arg.size() > 2 && arg.compare(0, 2, "-D") == 0)) {
            if (arg == "-D" && !value(text))
                return UsageError(err, "-D needs a macro");
            std::string define = arg == "-D" ? text : arg.substr(2);
            // Split at the first '=': "A" defines A as 1, "A=" as empty text and "A=b=c" as "b=c".
            size_t eq = define.find('=');
            if (eq == std::string::npos)
                options.defines.emplace_back(define, "1");
            else
                options.defines.emplace_back(define.substr(0, eq), define.substr(eq + 1));
        } else if (!arg.empty() && arg[0] == '-') {
            return UsageError(err, "unknown option '" + arg + "'");
        } else if (script.empty()) {
            script = arg;
        } else {
            return UsageError(err, "more than one script given");
        }
    }
    // Checked after the loop because options and script may come in any order.
    if (!haveModule || output.empty() || script.empty())
        return UsageError(err, "");

    CompileOutput result;
    try {
        result = CompileScript(script, options);
    } catch (const CompileError& e) {
        err << e.what() << "\n";
        return 1;
    }
    if (!WriteFileAtomically(output, result.source, err))
        return 1;
    // Written last, so a new depfile appears only once the source it describes is in place.
    if (!depfile.empty() && !WriteFileAtomically(depfile, FormatDepfile(output, result.dependencies), err))
        return 1;
    return 0;
}

}  // namespace krc
