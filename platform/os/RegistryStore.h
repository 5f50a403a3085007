// CRegistryStore: the keys and values of one registry root held in memory,
// and their text. Names compare exactly (byte for byte), so two keys or values
// that differ only in case are two entries.
//
// The text is one LF line per entry: "[path]" starts a key (names joined by
// '\', each byte of '%', ']', control characters and bytes over 0x7E written
// %HH), then its values as "name"=sz:"text", "name"=dword:0000001e,
// "name"=hex:01,ff or "name"=hex(N):.. for any other type; in quotes '"' and
// '\' are escaped and other bytes outside 0x20..0x7E are written \xHH. Lines
// starting with ';' and blank lines are skipped.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class CRegistryStore {
public:
    // Windows' limits: a key name of 255 bytes, a value name of 16383.
    static constexpr size_t kMaxKeyName = 255;
    static constexpr size_t kMaxValueName = 16383;
    // A larger value or store is refused.
    static constexpr size_t kMaxValueSize = 1 << 20;
    static constexpr size_t kMaxTextSize = 16 << 20;

    struct Value {
        std::string name;
        uint32_t nType = 0;
        std::string data;
    };
    struct Key {
        std::map<std::string, std::shared_ptr<Key>> subKeys;  // sorted by bytes
        std::vector<Value> values;                            // in the order set
        bool bDeleted = false;                                // open handles see this

        Value* FindValue(std::string_view name);
        // Replaces or appends.
        void SetValue(std::string_view name, uint32_t nType, std::string_view data);
    };

    CRegistryStore();

    Key& Root() { return *m_pRoot; }
    const std::shared_ptr<Key>& RootPtr() const { return m_pRoot; }

    // Splits a sub-key path at '\'; false for an empty name between
    // separators or a name longer than kMaxKeyName. "" is no names.
    static bool SplitPath(std::string_view path, std::vector<std::string>& names);
    // The key below key by names; null when one is missing (or, with
    // bCreate, made; bCreated tells whether any was).
    static std::shared_ptr<Key> Find(const std::shared_ptr<Key>& pKey, const std::vector<std::string>& names,
                                     bool bCreate = false, bool* pbCreated = nullptr);
    // Marks a key and everything below it deleted.
    static void MarkDeleted(Key& key);

    // Replaces the contents by the text; false, the store left empty, when
    // the text is not a store.
    bool LoadText(std::string_view text);
    std::string Text() const;

private:
    std::shared_ptr<Key> m_pRoot;
};

}  // namespace platform
