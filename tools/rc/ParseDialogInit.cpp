// id DLGINIT BEGIN raw data END: the messages the class library sends a
// dialog's controls before OnInitDialog, read from the raw data as records
// of control id (word), message (word), length (double word) and that many
// bytes, ended by a control id of 0. The texts of CB_ADDSTRING and
// LB_ADDSTRING (written with their old numbers 0x0403 and 0x0401, as the
// class library reads them, or their current ones) end with a NUL and are
// UTF-8 like every text of a script.
#include "tools/rc/Parser.h"

#include "tools/rc/Lexer.h"

namespace krc {

namespace {

constexpr uint16_t kAddStringMessages[] = {0x0401, 0x0403, 0x0180, 0x0143};

using Origins = std::vector<std::pair<size_t, SourceLocation>>;

// Where the raw data item holding byte `at` was written.
SourceLocation Origin(const Origins& origins, size_t at, const SourceLocation& fallback)
{
    SourceLocation location = fallback;
    for (const auto& [offset, where] : origins) {
        if (offset <= at)
            location = where;
    }
    return location;
}

uint32_t ReadLittleEndian(const std::string& bytes, size_t at, int count)
{
    uint32_t value = 0;
    for (int i = count; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

}  // namespace

void ParseDialogInit(Parser& parser, const Token& name, const Token& type, ResourceScript& script)
{
    DialogInitDefinition init;
    init.id = parser.ResourceId(name, "dialog-init block");
    init.location = name.location;
    parser.SkipResourceOptions();
    if (!parser.AcceptBlockBegin())
        parser.Fail(parser.Peek(), "expected BEGIN or '{' after DLGINIT, found " + Describe(parser.Peek()));
    Origins origins;
    const std::string bytes = parser.ParseRawData(type, &origins);
    // Faults point at the line where the faulty record starts.
    const auto fail = [&](size_t offset, const std::string& message) {
        throw CompileError(Origin(origins, offset, name.location), message);
    };

    size_t at = 0;
    for (;;) {
        if (bytes.size() - at < 2)
            fail(at, "DLGINIT " + std::to_string(init.id) + " does not end with a control id of 0");
        const size_t start = at;
        DialogInitItem item;
        item.controlId = static_cast<uint16_t>(ReadLittleEndian(bytes, at, 2));
        at += 2;
        if (item.controlId == 0)
            break;
        const std::string which =
            "DLGINIT " + std::to_string(init.id) + " item " + std::to_string(init.items.size() + 1);
        if (bytes.size() - at < 6)
            fail(start, which + " is cut short");
        item.message = static_cast<uint16_t>(ReadLittleEndian(bytes, at, 2));
        const uint32_t length = ReadLittleEndian(bytes, at + 2, 4);
        at += 6;
        if (length > bytes.size() - at)
            fail(start,
                 which + " announces " + std::to_string(length) + " bytes but has "
                     + std::to_string(bytes.size() - at));
        item.data = bytes.substr(at, length);
        at += length;
        bool addsString = false;
        for (uint16_t message : kAddStringMessages)
            addsString = addsString || item.message == message;
        if (addsString) {
            if (item.data.empty() || item.data.back() != '\0' || item.data.find('\0') != item.data.size() - 1)
                fail(start, which + ": its text must end with one NUL");
            if (!IsValidUtf8(std::string_view(item.data.data(), item.data.size() - 1)))
                fail(start, which + ": its text is not valid UTF-8");
        }
        init.items.push_back(std::move(item));
    }
    if (at != bytes.size())
        fail(at, "DLGINIT " + std::to_string(init.id) + " has data after its closing 0");

    auto [it, inserted] = script.dialogInits.try_emplace(init.id, std::move(init));
    if (!inserted)
        parser.Fail(name,
                    "dialog-init block id " + std::to_string(it->first) + " is defined twice (first at "
                        + FormatLocation(it->second.location) + ")");
}

}  // namespace krc
