// The registry root in memory and its text.
#include "platform/os/RegistryStore.h"

#include <cstdio>

namespace platform {

namespace {

// AppendHexByte indexes this by a 4-bit value, so the store is written in lower case; HexDigit
// takes both cases, so ff and FF read alike.
constexpr char kHex[] = "0123456789abcdef";

// Callers must test for -1 before they put the result into a number.
int HexDigit(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

// Writes byte only on success and leaves moving past the two digits to the caller. "41" gives 4 *
// 16 + 1 = 65.
bool ReadHexByte(std::string_view text, size_t nAt, unsigned char& byte)
{
    // Adding to nAt, not subtracting from the size, keeps a text shorter than two characters from
    // wrapping around.
    if (nAt + 2 > text.size())
        return false;
    const int nHigh = HexDigit(text[nAt]);
    const int nLow = HexDigit(text[nAt + 1]);
    if (nHigh < 0 || nLow < 0)
        return false;
    byte = static_cast<unsigned char>(nHigh * 16 + nLow);
    return true;
}

void AppendHexByte(std::string& out, unsigned char byte)
{
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
}

// A line feed is not plain, so it is written escaped and cannot split an entry, which LoadText
// cuts at '\n' before it looks at quotes.
bool Plain(unsigned char byte)
{
    return byte >= 0x20 && byte <= 0x7E;
}

// A key name in a "[path]" line.
void AppendKeyName(std::string& out, std::string_view name)
{
    for (const char ch : name) {
        const auto byte = static_cast<unsigned char>(ch);
        // A raw '\' would read back as a separator and a raw '%' as an escape; ReadKeyPath refuses
        // a raw ']'. The name 50%] becomes 50%25%5d.
        if (!Plain(byte) || ch == '%' || ch == ']' || ch == '\\') {
            out += '%';
            AppendHexByte(out, byte);
        } else {
            out += ch;
        }
    }
}

// Bytes in double quotes.
void AppendQuoted(std::string& out, std::string_view bytes)
{
    out += '"';
    for (const char ch : bytes) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (!Plain(byte)) {
            out += "\\x";
            AppendHexByte(out, byte);
        } else {
            out += ch;
        }
    }
    out += '"';
}

// Reads a quoted string at text[nAt]; nAt ends after the closing quote.
bool ReadQuoted(std::string_view text, size_t& nAt, std::string& bytes)
{
    if (nAt >= text.size() || text[nAt] != '"')
        return false;
    bytes.clear();
    for (size_t i = nAt + 1; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '"') {
            nAt = i + 1;
            return true;
        }
        if (ch != '\\') {
            // Bytes the writer would have escaped are refused raw, so a line ending in CR is not
            // accepted.
            if (!Plain(static_cast<unsigned char>(ch)))
                return false;
            bytes += ch;
            continue;
        }
        if (++i >= text.size())
            return false;
        if (text[i] == '"' || text[i] == '\\') {
            bytes += text[i];
        } else if (text[i] == 'x') {
            unsigned char byte = 0;
            if (!ReadHexByte(text, i + 1, byte))
                return false;
            bytes += static_cast<char>(byte);
            // i stands on the 'x' here; two steps put it on the last digit and the loop's own step
            // goes past it.
            i += 2;
        } else {
            return false;
        }
    }
    // The text ended inside the quotes. nAt is unchanged, but bytes may hold what was read so far.
    return false;
}

// Splits and decodes in one pass, so an escaped separator stays inside its name: a%5cb is one
// name, a\b is two. SplitPath does no decoding and cannot stand in for this.
bool ReadKeyPath(std::string_view text, std::vector<std::string>& names)
{
    names.clear();
    // "[]" is the root key, the form AppendKey writes for it.
    if (text.empty())
        return true;
    std::string name;
    // Runs one step past the end so that the last name is closed by the same branch as the others;
    // a trailing '\' therefore leaves an empty name and fails.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\\') {
            if (name.empty() || name.size() > CRegistryStore::kMaxKeyName)
                return false;
            names.push_back(std::move(name));
            // A moved-from string has no promised contents, so it is emptied before the next name.
            name.clear();
            continue;
        }
        const char ch = text[i];
        if (ch == '%') {
            unsigned char byte = 0;
            if (!ReadHexByte(text, i + 1, byte))
                return false;
            name += static_cast<char>(byte);
            i += 2;
        } else if (!Plain(static_cast<unsigned char>(ch)) || ch == ']') {
            return false;
        } else {
            name += ch;
        }
    }
    return true;
}

// "hex:" data: bytes as two digits each, separated by commas.
bool ReadHexList(std::string_view text, std::string& bytes)
{
    bytes.clear();
    if (text.empty())
        return true;
    size_t nAt = 0;
    for (;;) {
        unsigned char byte = 0;
        if (!ReadHexByte(text, nAt, byte))
            return false;
        bytes += static_cast<char>(byte);
        nAt += 2;
        if (nAt == text.size())
            return true;
        if (text[nAt] != ',')
            return false;
        // After a comma another byte is required: "01," fails at the next ReadHexByte.
        ++nAt;
    }
}

// The type and data after '='.
bool ReadData(std::string_view text, uint32_t& nType, std::string& data)
{
    if (text.substr(0, 3) == "sz:") {
        size_t nAt = 3;
        nType = 1;
        // Anything after the closing quote makes the line invalid.
        return ReadQuoted(text, nAt, data) && nAt == text.size();
    }
    if (text.substr(0, 6) == "dword:") {
        const std::string_view digits = text.substr(6);
        // Exactly eight digits, so nValue cannot overflow its 32 bits.
        if (digits.size() != 8)
            return false;
        uint32_t nValue = 0;
        for (const char ch : digits) {
            const int nDigit = HexDigit(ch);
            if (nDigit < 0)
                return false;
            nValue = nValue * 16 + static_cast<uint32_t>(nDigit);
        }
        nType = 4;
        data.assign(4, '\0');
        // The data is kept low byte first whatever the machine's order: 0000001e becomes the bytes
        // 1e 00 00 00.
        for (int i = 0; i < 4; ++i)
            data[static_cast<size_t>(i)] = static_cast<char>((nValue >> (8 * i)) & 0xFF);
        return true;
    }
    if (text.substr(0, 4) == "hex:") {
        nType = 3;
        return ReadHexList(text.substr(4), data);
    }
    if (text.substr(0, 4) == "hex(") {
        const size_t nClose = text.find("):", 4);
        // Between one and eight digits may stand in the brackets: in "hex(7):" nClose is 5, and 12
        // is the last place allowed.
        if (nClose == std::string_view::npos || nClose == 4 || nClose > 12)
            return false;
        uint64_t nValue = 0;
        for (size_t i = 4; i < nClose; ++i) {
            const int nDigit = HexDigit(text[i]);
            if (nDigit < 0)
                return false;
            nValue = nValue * 16 + static_cast<uint64_t>(nDigit);
        }
        // The named forms are written for these types.
        if (nValue > 0xFFFFFFFFu || nValue == 1 || nValue == 3)
            return false;
        nType = static_cast<uint32_t>(nValue);
        if (!ReadHexList(text.substr(nClose + 2), data))
            return false;
        // A four-byte value of type 4 has the dword form, so this form is taken for type 4 only
        // with another length.
        return nType != 4 || data.size() != 4;
    }
    return false;
}

void AppendValue(std::string& out, const CRegistryStore::Value& value)
{
    AppendQuoted(out, value.name);
    out += '=';
    if (value.nType == 1) {
        out += "sz:";
        AppendQuoted(out, value.data);
    } else if (value.nType == 4 && value.data.size() == 4) {
        // Starts at the last byte, the highest, to undo the order ReadData stores.
        uint32_t nValue = 0;
        for (int i = 3; i >= 0; --i)
            nValue = nValue * 256 + static_cast<unsigned char>(value.data[static_cast<size_t>(i)]);
        char buffer[16];
        std::snprintf(buffer, sizeof(buffer), "dword:%08x", nValue);
        out += buffer;
    } else {
        if (value.nType == 3) {
            out += "hex:";
        } else {
            char buffer[24];
            std::snprintf(buffer, sizeof(buffer), "hex(%x):", value.nType);
            out += buffer;
        }
        // Empty data leaves nothing after the colon, which ReadHexList reads back as no bytes.
        for (size_t i = 0; i < value.data.size(); ++i) {
            if (i > 0)
                out += ',';
            AppendHexByte(out, static_cast<unsigned char>(value.data[i]));
        }
    }
    out += '\n';
}

// path is already escaped, and only the new name is escaped on the way down. The heading is
// written even for a key without values, so empty keys survive a reload.
void AppendKey(std::string& out, const std::string& path, const CRegistryStore::Key& key)
{
    out += '[';
    out += path;
    out += "]\n";
    // Values must come before the sub-keys: a value line belongs to the last heading above it.
    for (const CRegistryStore::Value& value : key.values)
        AppendValue(out, value);
    for (const auto& [name, pSub] : key.subKeys) {
        std::string subPath = path;
        // The root's path is empty; a separator after it would make an empty first name, which
        // ReadKeyPath refuses.
        if (!subPath.empty())
            subPath += '\\';
        AppendKeyName(subPath, name);
        AppendKey(out, subPath, *pSub);
    }
}

}  // namespace

// The pointer goes into the values vector, so a later SetValue that appends may leave it dangling.
CRegistryStore::Value* CRegistryStore::Key::FindValue(std::string_view name)
{
    for (Value& value : values) {
        if (value.name == name)
            return &value;
    }
    return nullptr;
}

void CRegistryStore::Key::SetValue(std::string_view name, uint32_t nType, std::string_view data)
{
    // A replaced value keeps its place, so its line does not move in the text.
    if (Value* pValue = FindValue(name)) {
        pValue->nType = nType;
        pValue->data.assign(data);
        return;
    }
    values.push_back(Value{std::string(name), nType, std::string(data)});
}

CRegistryStore::CRegistryStore()
    : m_pRoot(std::make_shared<Key>())
{
}

// Takes names as they are, without % escapes. "a\b" gives two names; "\a", "a\" and "a\\b" fail,
// and names may then hold the part already split.
bool CRegistryStore::SplitPath(std::string_view path, std::vector<std::string>& names)
{
    names.clear();
    if (path.empty())
        return true;
    size_t nStart = 0;
    for (;;) {
        const size_t nEnd = path.find('\\', nStart);
        const std::string_view name =
            path.substr(nStart, nEnd == std::string_view::npos ? nEnd : nEnd - nStart);
        if (name.empty() || name.size() > kMaxKeyName)
            return false;
        names.emplace_back(name);
        if (nEnd == std::string_view::npos)
            return true;
        nStart = nEnd + 1;
    }
}

// With no names the answer is pKey itself. Without bCreate nothing is changed, even when only the
// last name is missing.
std::shared_ptr<CRegistryStore::Key> CRegistryStore::Find(const std::shared_ptr<Key>& pKey,
                                                          const std::vector<std::string>& names, bool bCreate,
                                                          bool* pbCreated)
{
    if (pbCreated != nullptr)
        *pbCreated = false;
    std::shared_ptr<Key> pAt = pKey;
    for (const std::string& name : names) {
        auto it = pAt->subKeys.find(name);
        if (it == pAt->subKeys.end()) {
            if (!bCreate)
                return nullptr;
            // Missing keys on the way are made too: for a\b\c with only a present, both b and c
            // are added.
            it = pAt->subKeys.emplace(name, std::make_shared<Key>()).first;
            if (pbCreated != nullptr)
                *pbCreated = true;
        }
        pAt = it->second;
    }
    return pAt;
}

// Sets flags only and unlinks nothing. Keys below need their own flag, since whoever holds one
// through a shared_ptr sees that key alone.
void CRegistryStore::MarkDeleted(Key& key)
{
    key.bDeleted = true;
    for (auto& entry : key.subKeys)
        MarkDeleted(*entry.second);
}

bool CRegistryStore::LoadText(std::string_view text)
{
    // A new root, not a cleared one: keys still held from before stay alive but are detached, and
    // their bDeleted is not set.
    m_pRoot = std::make_shared<Key>();
    if (text.size() > kMaxTextSize)
        return false;
    std::shared_ptr<Key> pKey;
    std::vector<std::string> names;
    std::string name;
    std::string data;
    size_t nStart = 0;
    while (nStart < text.size()) {
        size_t nEnd = text.find('\n', nStart);
        // The last line may lack its line feed; nStart then passes the size and the loop ends.
        if (nEnd == std::string_view::npos)
            nEnd = text.size();
        const std::string_view line = text.substr(nStart, nEnd - nStart);
        nStart = nEnd + 1;
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[') {
            // A lone "[" fails the first test, so the length minus 2 cannot wrap.
            if (line.back() != ']' || !ReadKeyPath(line.substr(1, line.size() - 2), names)) {
                m_pRoot = std::make_shared<Key>();
                return false;
            }
            // Makes missing parents, and a heading that appears twice goes on filling the same
            // key.
            pKey = Find(m_pRoot, names, true);
            continue;
        }
        size_t nAt = 0;
        uint32_t nType = 0;
        // The order matters: a value before any heading is refused first, and ReadQuoted must move
        // nAt to the '=' before it is tested.
        const bool bRead = pKey != nullptr && ReadQuoted(line, nAt, name) && name.size() <= kMaxValueName
            && nAt < line.size() && line[nAt] == '=' && ReadData(line.substr(nAt + 1), nType, data)
            && data.size() <= kMaxValueSize;
        if (!bRead) {
            m_pRoot = std::make_shared<Key>();
            return false;
        }
        // When a name is repeated under one key, the later line wins.
        pKey->SetValue(name, nType, data);
    }
    return true;
}

// Even an empty store gives "[]" and a line feed, which LoadText accepts. kMaxTextSize is tested
// only on loading, not here.
std::string CRegistryStore::Text() const
{
    std::string out;
    AppendKey(out, std::string(), *m_pRoot);
    return out;
}

}  // namespace platform
