// Fuzz target: an exchange file (.tvx) parsed by the XML reader. The input's
// first byte sets the size of the pieces the parser is fed (1 to 256 bytes),
// the rest is the file. The builder checks the order of its calls; after a
// whole document every element and record must be closed again. The parse
// alone runs: no message box.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tests/support/xml/ProtocolXmlBuilder.h"
#include "xml/XmlLog.h"
#include "xml/XmlParse.h"

namespace {

// The parse log goes to a folder of its own.
bool PrepareLogFolder()
{
    static char szFolder[] = "/tmp/kestrav-xmlfuzz-XXXXXX";
    if (mkdtemp(szFolder))
        setenv("XDG_STATE_HOME", szFolder, 1);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool bReady = PrepareLogFolder();
    (void)bReady;
    if (size == 0)
        return 0;
    XmlParseOptions options;
    options.nPiece = static_cast<std::size_t>(data[0]) + 1;
    // Small bounds keep the fuzzer exploring the format, not allocations.
    options.nTextLimit = 1 << 20;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    xmltest::CProtocolXmlBuilder builder;
    CXMLLog log;
    const XmlParseResult result = ParseXmlText(text, "fuzz.tvx", builder, log, options);
    if (!builder.Fault().empty())
        std::abort();
    if (result.bOk && (result.nOpenElements != 0 || result.nOpenRecords != 0 || !builder.Balanced()))
        std::abort();
    if (!result.bOk && result.error.kind == XmlErrorKind::None)
        std::abort();
    return 0;
}
