#include "engine/platform/Settings.h"

#include <sqlite3.h>

#include <cctype>
#include <charconv>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>

#include "engine/base/Log.h"
#include "engine/platform/Files.h"

namespace fs = std::filesystem;

namespace easel {
namespace {

constexpr const char* kMemoryPath = ":memory:";
// Long enough for the host to finish a write of its own; short enough that a stuck lock does not
// freeze the game for good.
constexpr int kBusyTimeoutMs = 5000;
// How long the game naps between tries at a store another process holds. SQLite's own timeout backs
// off to 100 ms naps, so against a host that writes often the game would keep waking inside the
// host's next write and could be starved for the whole timeout; short, even naps take the first gap.
constexpr int kBusyNapMs = 1;

// The value column has no declared type, so SQLite stores integers and text as they were bound;
// readRow() relies on that storage class.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)";
constexpr const char* kSelect = "SELECT type, value FROM settings WHERE key = ?1";
// ON CONFLICT needs the primary key on key. The type is replaced together with the value, so a key
// may change from int to text.
constexpr const char* kUpsert =
    "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kList = "SELECT key, type, value FROM settings ORDER BY key";

void nap() { std::this_thread::sleep_for(std::chrono::milliseconds(kBusyNapMs)); }

// The busy handler: true (go on waiting) until kBusyTimeoutMs of naps have passed.
int waitForOtherWriters(void*, int tries) {
    if (tries * kBusyNapMs >= kBusyTimeoutMs) return 0;
    nap();
    return 1;
}

std::string columnText(sqlite3_stmt* statement, int column) {
    // The text must be asked for before the byte count: fetching it may convert the value, and the
    // count then belongs to the converted form. The result is copied because the pointer dies with
    // the next step or reset.
    const unsigned char* text = sqlite3_column_text(statement, column);
    const int bytes = sqlite3_column_bytes(statement, column);
    if (!text || bytes <= 0) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes));
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts matter: std::tolower is undefined for the negative values a plain char can
        // have.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// "1", "true" and "TRUE" give true; "yes", "2" or " 1" give nothing, so the getter falls back to
// its default.
std::optional<bool> textToBool(std::string_view text) {
    if (text == "1" || equalsIgnoringCase(text, "true")) return true;
    if (text == "0" || equalsIgnoringCase(text, "false")) return false;
    return std::nullopt;
}

std::optional<int32_t> textToInt(std::string_view text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text has to be a number in range: "42" and "-7" pass, while "42px", "+5", " 5" and
    // "3000000000" do not.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// Reads one row (type, value) starting at column `first` into an entry; false when the row cannot
// be understood (a value the host wrote in some other shape).
bool readRow(sqlite3_stmt* statement, int first, Settings::Entry& entry) {
    const std::string type = columnText(statement, first);
    const int valueColumn = first + 1;
    const int storage = sqlite3_column_type(statement, valueColumn);
    if (storage == SQLITE_NULL) return false;
    // The type word decides first. An unknown word still reads as a number when SQLite stored an
    // integer. For a declared bool or int, SQLite converts other storage, so the text "12" in an
    // int row reads as 12.
    if (type == "bool" || type == "int" || (type != "text" && storage == SQLITE_INTEGER)) {
        const sqlite3_int64 number = sqlite3_column_int64(statement, valueColumn);
        if (type == "bool") {
            entry.type = Settings::Type::Bool;
            entry.boolValue = number != 0;
            return true;
        }
        // Checked before the cast, since 3000000000 would otherwise come out as a different
        // number.
        if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
            return false;
        entry.type = Settings::Type::Int;
        entry.intValue = static_cast<int32_t>(number);
        return true;
    }
    // A number in a row marked text comes back as its digits. What is left over, a real or a blob
    // under an unknown type word, is refused.
    if (type == "text" || storage == SQLITE_TEXT) {
        entry.type = Settings::Type::Text;
        entry.textValue = columnText(statement, valueColumn);
        return true;
    }
    return false;
}

// Local time, exact to the second; two moves within one second get the same text, which
// moveAside() settles with a number.
std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// Renames the file (or whatever stands at path) and its companions aside. A stale "-wal" or
// "-journal" left behind would be replayed into the fresh store, so failing to move one fails the move.
bool moveAside(const std::string& path, std::string& target, std::string& failure) {
    const std::string base = path + ".damaged-" + timestamp();
    target = base;
    std::error_code error;
    // rename() would replace an existing file, so a free name is looked for: base, then base-1,
    // base-2, up to base-999. symlink_status() does not follow links, so a link that leads nowhere
    // also counts as taken.
    for (int n = 1; fs::exists(fs::symlink_status(target, error)) && n < 1000; ++n) {
        target = base + "-" + std::to_string(n);
    }
    fs::rename(path, target, error);
    if (error) {
        failure = error.message();
        return false;
    }
    for (const char* suffix : {"-wal", "-journal", "-shm"}) {
        const std::string companion = path + suffix;
        if (!fs::exists(fs::symlink_status(companion, error))) continue;
        // The companion keeps its suffix behind the new name, so SQLite still finds the two
        // together if the set-aside store is opened later.
        fs::rename(companion, target + suffix, error);
        if (error && std::string_view(suffix) != "-shm") {
            failure = "cannot move " + companion + ": " + error.message();
            return false;
        }
        // The "-shm" file is only an index that SQLite rebuilds from the "-wal", so it may be
        // deleted when it cannot be moved.
        if (error) fs::remove(companion, error);
    }
    return true;
}

}  // namespace

namespace detail {

// Owns the connection and its statements. Statements are finalized before the connection closes,
// and each of these calls accepts null, so a store that was only half opened cleans up the same
// way.
struct SettingsStore {
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* list = nullptr;

    ~SettingsStore() {
        sqlite3_finalize(select);
        sqlite3_finalize(upsert);
        sqlite3_finalize(list);
        sqlite3_close_v2(db);
    }

    // A null handle after opening means SQLite could not even allocate one, so there is nothing to
    // ask for a message.
    const char* message() const { return db ? sqlite3_errmsg(db) : "out of memory"; }
};

}  // namespace detail

namespace {

enum class Outcome { Opened, Damaged, Failed };

// A query that fails also gives false; the caller then goes on, and the later statements bring the
// error up.
bool hasSettingsTable(sqlite3* db) {
    sqlite3_stmt* query = nullptr;
    int code = sqlite3_prepare_v2(
        db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'settings'", -1, &query, nullptr);
    if (code == SQLITE_OK) code = sqlite3_step(query);
    sqlite3_finalize(query);
    return code == SQLITE_ROW;
}

// One attempt at opening path. Damaged: something stands at path that is not a usable store;
// Failed: nothing to blame on the file (no folder, busy, out of memory), so it must not be moved.
Outcome tryOpen(const std::string& path, std::unique_ptr<detail::SettingsStore>& out, std::string& reason) {
    const bool memory = path == kMemoryPath;
    std::error_code error;
    const fs::file_status status = memory ? fs::file_status() : fs::status(path, error);
    const bool existed = !memory && fs::exists(status);
    if (existed && !fs::is_regular_file(status)) {
        reason = "not a regular file";
        return Outcome::Damaged;
    }

    auto store = std::make_unique<detail::SettingsStore>();
    int code = sqlite3_open_v2(path.c_str(), &store->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto failed = [&](int result) {
        reason = store->message();
        const int primary = result & 0xff;
        // A full or read-only disk, or one that fails to read, is not the store's fault: moving the
        // store aside would lose every value in it the next time the disk has room.
        if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM ||
            primary == SQLITE_IOERR || primary == SQLITE_FULL || primary == SQLITE_CANTOPEN ||
            primary == SQLITE_READONLY || primary == SQLITE_PERM)
            return Outcome::Failed;
        return existed ? Outcome::Damaged : Outcome::Failed;
    };
    if (code != SQLITE_OK) return failed(code);
    sqlite3_extended_result_codes(store->db, 1);
    sqlite3_busy_handler(store->db, waitForOtherWriters, nullptr);

    // Everything is checked before the first write (the switch to WAL rewrites the header), so a file
    // set aside is kept exactly as it was found.
    if (!memory) {
        sqlite3_stmt* check = nullptr;
        code = sqlite3_prepare_v2(store->db, "PRAGMA quick_check", -1, &check, nullptr);
        if (code == SQLITE_OK) code = sqlite3_step(check);
        const std::string verdict = code == SQLITE_ROW ? columnText(check, 0) : std::string();
        sqlite3_finalize(check);
        if (code != SQLITE_ROW) return failed(code);
        if (verdict != "ok") {
            reason = "integrity check: " + verdict;
            return Outcome::Damaged;
        }
        if (sqlite3_db_readonly(store->db, "main") == 1) {
            reason = "the file is read-only";
            return Outcome::Damaged;
        }
        // A settings table of another shape (other columns, no primary key) fails to prepare.
        for (const char* statement : {kSelect, kUpsert, kList}) {
            if (!hasSettingsTable(store->db)) break;
            sqlite3_stmt* probe = nullptr;
            code = sqlite3_prepare_v2(store->db, statement, -1, &probe, nullptr);
            sqlite3_finalize(probe);
            if (code != SQLITE_OK) {
                reason = std::string("unexpected table: ") + store->message();
                return Outcome::Damaged;
            }
        }

        // The switch to WAL needs the file to itself for a moment, and SQLite does not wait for that:
        // while the host reads or writes a store still in another mode, the switch fails at once as
        // busy. It is tried again for as long as other writers are waited for; a store that still
        // cannot switch is used in the mode it has (every write still waits for the host's).
        std::string journal;
        for (int waited = 0;; waited += kBusyNapMs) {
            sqlite3_stmt* mode = nullptr;
            code = sqlite3_prepare_v2(store->db, "PRAGMA journal_mode = WAL", -1, &mode, nullptr);
            if (code == SQLITE_OK) code = sqlite3_step(mode);
            journal = code == SQLITE_ROW ? columnText(mode, 0) : std::string();
            sqlite3_finalize(mode);
            if ((code & 0xff) != SQLITE_BUSY || waited >= kBusyTimeoutMs) break;
            nap();
        }
        if ((code & 0xff) == SQLITE_BUSY) {
            Log::warning("settings store %s stays in its journal mode: another process kept it busy",
                         path.c_str());
        } else if (code != SQLITE_ROW) {
            return failed(code);
        } else if (journal != "wal") {
            Log::warning("settings store %s stays in %s journal mode", path.c_str(), journal.c_str());
        }
    }

    // FULL: each commit is synced to disk, so neither a killed process nor a power cut loses a write.
    code = sqlite3_exec(store->db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) code = sqlite3_exec(store->db, kCreateTable, nullptr, nullptr, nullptr);
    // Preparing fails on a table of the same name with other columns or no primary key.
    if (code == SQLITE_OK)
        code = sqlite3_prepare_v3(store->db, kSelect, -1, SQLITE_PREPARE_PERSISTENT, &store->select, nullptr);
    if (code == SQLITE_OK)
        code = sqlite3_prepare_v3(store->db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &store->upsert, nullptr);
    if (code == SQLITE_OK)
        code = sqlite3_prepare_v3(store->db, kList, -1, SQLITE_PREPARE_PERSISTENT, &store->list, nullptr);
    if (code != SQLITE_OK) return failed(code);

    out = std::move(store);
    return Outcome::Opened;
}

// Resets a statement when the caller leaves, whichever way it leaves.
struct StatementUse {
    // Declared before a statement is bound or stepped. The reset ends the statement's read, so no
    // lock or old snapshot stays behind between calls, and clearing the bindings frees the copied
    // key and value.
    sqlite3_stmt* statement;
    ~StatementUse() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

}  // namespace

namespace {

std::string defaultPath() { return Files::instance().writableFolder() + "/settings.db"; }

}  // namespace

Settings& Settings::instance() {
    static Settings settings;
    return settings;
}

// Defined here because store_'s deleter needs the complete SettingsStore, which the header does
// not have.
Settings::Settings() = default;
Settings::~Settings() = default;

// True means that values go to a file, also when that file is a fresh one after a damaged store.
// An in-memory store gives false even when it was asked for and works.
bool Settings::open(const std::string& requested) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (requested.empty()) Log::warning("settings: no store path given, using the default store");
    const std::string path = requested.empty() ? defaultPath() : requested;
    // The old connection closes first, so opening the same path again does not compete with it.
    // path is a copy, because requested may refer to path_, which is cleared next.
    store_.reset();
    path_.clear();

    if (path != kMemoryPath) {
        std::error_code error;
        const fs::path parent = fs::path(path).parent_path();
        // The error is not looked at: a folder that could not be made shows up as a failed open in
        // tryOpen(). A bare file name has no parent to create.
        if (!parent.empty()) fs::create_directories(parent, error);
    }

    std::string reason;
    Outcome outcome = tryOpen(path, store_, reason);
    if (outcome == Outcome::Damaged) {
        std::string target;
        std::string failure;
        if (moveAside(path, target, failure)) {
            Log::warning("settings store %s is damaged (%s): moved it to %s and started a fresh store",
                         path.c_str(), reason.c_str(), target.c_str());
            // From here the reason is that of the second attempt. If the move failed, the outcome
            // stays Damaged and the memory store below takes over.
            outcome = tryOpen(path, store_, reason);
        } else {
            reason += "; cannot move it aside: " + failure;
        }
    }
    if (outcome == Outcome::Opened) {
        path_ = path;
        return path != kMemoryPath;
    }

    store_.reset();
    Log::error("settings store %s cannot be used (%s): settings are kept in memory for this run only",
               path.c_str(), reason.c_str());
    std::string memoryReason;
    // Values set during this run can then still be read back, though they are gone when the store
    // closes.
    if (tryOpen(kMemoryPath, store_, memoryReason) == Outcome::Opened) {
        path_ = kMemoryPath;
    } else {
        store_.reset();
        Log::error("settings: no in-memory store either (%s): reads give their defaults",
                   memoryReason.c_str());
    }
    return false;
}

void Settings::close() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // The next read or write opens the default store, not the one closed here.
    store_.reset();
    path_.clear();
}

bool Settings::isOpen() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return store_ != nullptr;
}

const std::string& Settings::path() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // The reference stays tied to path_, so a later open() or close() changes what it shows.
    return path_;
}

Settings::Store* Settings::store() const {
    // Getters are const but may be the first to need the store, hence the cast. The caller must
    // hold the mutex. The result is null only when even the memory store failed, and the next call
    // then tries again.
    if (!store_) const_cast<Settings*>(this)->open(defaultPath());
    return store_.get();
}

namespace {

std::optional<Settings::Entry> find(detail::SettingsStore* store, const std::string& key) {
    if (!store) return std::nullopt;
    StatementUse use{store->select};
    sqlite3_bind_text(store->select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int code = sqlite3_step(store->select);
    // No row is the normal case of a key that was never set, so it is not logged.
    if (code == SQLITE_DONE) return std::nullopt;
    if (code != SQLITE_ROW) {
        Log::warning("settings: cannot read %s: %s", key.c_str(), store->message());
        return std::nullopt;
    }
    Settings::Entry entry;
    entry.key = key;
    if (!readRow(store->select, 0, entry)) {
        // Debug only: a poll every few frames would otherwise flood the log.
        Log::debug("settings: %s holds a value of unknown form; using the default", key.c_str());
        return std::nullopt;
    }
    return entry;
}

}  // namespace

bool Settings::getBoolForKey(const std::string& key, bool defaultValue) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const std::optional<Entry> entry = find(store(), key);
    if (!entry) return defaultValue;
    // A stored int is true unless it is 0. Text that textToBool() does not know gives the default,
    // not false.
    switch (entry->type) {
        case Type::Bool:
            return entry->boolValue;
        case Type::Int:
            return entry->intValue != 0;
        case Type::Text:
            return textToBool(entry->textValue).value_or(defaultValue);
    }
    // Reached only if type holds a value outside the enum.
    return defaultValue;
}

int32_t Settings::getIntegerForKey(const std::string& key, int32_t defaultValue) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const std::optional<Entry> entry = find(store(), key);
    if (!entry) return defaultValue;
    switch (entry->type) {
        case Type::Bool:
            return entry->boolValue ? 1 : 0;
        case Type::Int:
            return entry->intValue;
        // "42" gives 42, while "4.5" or "true" gives the default. The row keeps its text type;
        // reading does not rewrite it.
        case Type::Text:
            return textToInt(entry->textValue).value_or(defaultValue);
    }
    return defaultValue;
}

std::string Settings::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const std::optional<Entry> entry = find(store(), key);
    if (!entry) return defaultValue;
    switch (entry->type) {
        case Type::Bool:
            // These words are ones textToBool() understands, so a flag written back as text still
            // reads as the same bool.
            return entry->boolValue ? "true" : "false";
        case Type::Int:
            return std::to_string(entry->intValue);
        case Type::Text:
            return entry->textValue;
    }
    return defaultValue;
}

namespace {

// Binds key and type itself and leaves the third parameter to bindValue, which knows the value's
// C++ type. A failure is logged and not returned, and the row keeps its previous value.
template <typename Bind>
void write(detail::SettingsStore* store, const std::string& key, Settings::Type type, Bind bindValue) {
    if (!store) {
        Log::error("settings: no store, %s is not saved", key.c_str());
        return;
    }
    StatementUse use{store->upsert};
    sqlite3_bind_text(store->upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // typeName() returns literals that live as long as the program, so SQLite may keep the
    // pointer; the key is copied instead.
    sqlite3_bind_text(store->upsert, 2, Settings::typeName(type), -1, SQLITE_STATIC);
    bindValue(store->upsert, 3);
    // No transaction is open around this, so the upsert commits by itself and the value is stored
    // once the step reports SQLITE_DONE.
    const int code = sqlite3_step(store->upsert);
    if (code != SQLITE_DONE) Log::error("settings: cannot save %s: %s", key.c_str(), store->message());
}

}  // namespace

// The type column holds the same words the state dump uses, so the host can read the file plainly.
const char* Settings::typeName(Type type) {
    // readRow() compares against these words, so changing one here alone would make stored rows
    // read as an unknown type.
    switch (type) {
        case Type::Bool:
            return "bool";
        case Type::Int:
            return "int";
        case Type::Text:
            return "text";
    }
    return "text";
}

void Settings::setBoolForKey(const std::string& key, bool value) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Stored as the integer 1 or 0; only the type column tells it from an int.
    write(store(), key, Type::Bool,
          [value](sqlite3_stmt* s, int i) { sqlite3_bind_int(s, i, value ? 1 : 0); });
}

void Settings::setIntegerForKey(const std::string& key, int32_t value) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    write(store(), key, Type::Int, [value](sqlite3_stmt* s, int i) { sqlite3_bind_int(s, i, value); });
}

void Settings::setStringForKey(const std::string& key, const std::string& value) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Capturing by reference is enough, as write() runs the binding before it returns.
    write(store(), key, Type::Text, [&value](sqlite3_stmt* s, int i) {
        sqlite3_bind_text(s, i, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

std::vector<Settings::Entry> Settings::entries() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    std::vector<Entry> result;
    Store* current = store();
    if (!current) return result;
    StatementUse use{current->list};
    int code = SQLITE_OK;
    while ((code = sqlite3_step(current->list)) == SQLITE_ROW) {
        // A new entry for each row, so no value of the row before shows through in the fields this
        // type leaves unset.
        Entry entry;
        entry.key = columnText(current->list, 0);
        // Rows that readRow() refuses are left out without a message. If the listing breaks off
        // with an error, the entries read so far are still returned.
        if (readRow(current->list, 1, entry)) result.push_back(std::move(entry));
    }
    if (code != SQLITE_DONE) Log::warning("settings: cannot list the store: %s", current->message());
    return result;
}

}  // namespace easel
