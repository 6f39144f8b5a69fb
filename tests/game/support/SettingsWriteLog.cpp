/*
 * Installs triggers on the settings table and later reads back the rows they have copied. The
 * constructor and each read open their own short-lived connection to the same file, so the object
 * itself keeps only the path and the log lives in the database. keys() is built on writes(), which
 * queries the file again on each call.
 */
#include "tests/game/support/SettingsWriteLog.h"

#include <sqlite3.h>

#include <stdexcept>

namespace game_test {
namespace {

// IF NOT EXISTS lets a second log be attached to the same file; it then also sees the rows logged
// earlier. The value column has no declared type, so each setting is stored as it was written.
constexpr const char* kInstall =
    "CREATE TABLE IF NOT EXISTS test_write_log (seq INTEGER PRIMARY KEY AUTOINCREMENT, key TEXT, value);"
    "CREATE TRIGGER IF NOT EXISTS test_log_insert AFTER INSERT ON settings BEGIN "
    "  INSERT INTO test_write_log (key, value) VALUES (new.key, new.value); END;"
    "CREATE TRIGGER IF NOT EXISTS test_log_update AFTER UPDATE ON settings BEGIN "
    "  INSERT INTO test_write_log (key, value) VALUES (new.key, new.value); END;";

struct Connection {
    sqlite3* db = nullptr;
    explicit Connection(const std::string& path) {
        // Without SQLITE_OPEN_CREATE a missing file is an error here, not a new empty database.
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open " + path);
        // Waits up to 5 s when another connection holds a lock, where SQLite would otherwise
        // report busy at once.
        sqlite3_busy_timeout(db, 5000);
    }
    ~Connection() { sqlite3_close(db); }
};

}  // namespace

SettingsWriteLog::SettingsWriteLog(std::string path) : path_(std::move(path)) {
    Connection connection(path_);
    char* error = nullptr;
    if (sqlite3_exec(connection.db, kInstall, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("cannot add the write log: " + message);
    }
}

std::vector<SettingWrite> SettingsWriteLog::writes() const {
    Connection connection(path_);
    sqlite3_stmt* statement = nullptr;
    std::vector<SettingWrite> writes;
    if (sqlite3_prepare_v2(connection.db, "SELECT key, value FROM test_write_log ORDER BY seq", -1,
                           &statement, nullptr) != SQLITE_OK)
        return writes;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        // SQLite gives a null pointer for a NULL column, stored here as "". The text is copied
        // because the pointers last only until the next step.
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        writes.push_back({key ? key : "", value ? value : ""});
    }
    sqlite3_finalize(statement);
    return writes;
}

std::vector<std::string> SettingsWriteLog::keys() const {
    std::vector<std::string> keys;
    for (const SettingWrite& write : writes()) keys.push_back(write.key);
    return keys;
}

}  // namespace game_test
