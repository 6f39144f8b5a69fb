#pragma once
// The persistent settings store: typed keys (bool, int32, text) in one SQLite file in WAL mode.
// Every write is committed at once, so a crash or a kill of the game loses nothing that was set, and
// another process (the host) may read and write the same file at the same time.
//
// Reads never fail: a missing key, or a store that cannot be read, gives the default. A key stored
// with another type is converted rather than ignored (see getBoolForKey / getIntegerForKey), because
// the host may write "1" as text or 1 as an integer for the same flag.
//
// The file holds one table, settings(key TEXT PRIMARY KEY, type 'bool'|'int'|'text', value), which is
// all the host needs to share it. Commits are synced (synchronous=FULL) and other writers are waited
// for up to 5 s, in 1 ms naps (a host writing often cannot starve the game); a file the host made in
// another journal mode is switched to WAL once it lets go, or used as it is. Safe to call from any
// thread.
//
// A damaged file found by open() is renamed to "<path>.damaged-<time>" and a fresh store starts; if no
// file can be created the store lives in memory for this run.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace easel {

namespace detail {
struct SettingsStore;
}

class Settings {
  public:
    static Settings& instance();

    // Opens (or creates) the store at path (its folder too), closing any store already open. Returns
    // false only when the store fell back to memory (nothing will persist this run).
    bool open(const std::string& path);
    // A read or write after close() opens the default store again.
    void close();
    bool isOpen() const;
    // The file in use; ":memory:" after a fallback, "" when closed.
    const std::string& path() const;

    // Stored bool -> as is; int -> nonzero; text -> "true"/"1" true, "false"/"0" false, else default.
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    // Stored int -> as is; bool -> 0/1; text -> a whole decimal int32, else default.
    int32_t getIntegerForKey(const std::string& key, int32_t defaultValue = 0) const;
    // Stored text -> as is; bool -> "true"/"false"; int -> decimal.
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;

    // Each set replaces the key's value and type. A failed write is logged; the game goes on.
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int32_t value);
    void setStringForKey(const std::string& key, const std::string& value);

    enum class Type { Bool, Int, Text };
    // The word the store's type column holds for a type; the state dump uses the same words.
    static const char* typeName(Type type);
    struct Entry {
        std::string key;
        Type type = Type::Text;
        bool boolValue = false;
        int32_t intValue = 0;
        std::string textValue;
    };
    // Every stored key, sorted by key. Only the field of the entry's type is meaningful.
    std::vector<Entry> entries() const;

    Settings();
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

  private:
    using Store = detail::SettingsStore;
    // Opens the default store (writable folder + "/settings.db") on first use without open().
    Store* store() const;

    // The bridge entry may run on the host's thread, so every access takes the lock (recursive, so a
    // log sink that reads a setting cannot deadlock).
    mutable std::recursive_mutex mutex_;
    mutable std::unique_ptr<Store> store_;
    mutable std::string path_;
};

}  // namespace easel
