/*
 * Exercises Settings as a typed key-value store in an SQLite file that a second program, the host,
 * may read and write at the same time. The host is played by a raw SQLite connection or by a
 * forked child, with pipes fixing the order of steps between the processes. The SettingsTest cases
 * cover values, types, conversions and waiting for locks; the SettingsRecovery cases give open a
 * damaged, blocked or busy file and check whether it is set aside, replaced by memory or waited
 * for. A fork comes before the parent opens the store, since an SQLite connection must not be
 * carried into a child.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <thread>

#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "tests/engine/platform/TestSupport.h"

namespace easel {
namespace {

namespace fs = std::filesystem;
using test::LogCapture;
using test::readFile;
using test::TempFolder;
using test::writeFile;

// The host's side of the shared file: a plain SQLite connection of its own.
void hostExec(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT leaves this function only, not the test that called it.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Waits up to 5 s for a lock held by the Settings under test, instead of failing at once as
    // busy.
    sqlite3_busy_timeout(db, 5000);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // The message is allocated by SQLite and freed here; on success it is null, which sqlite3_free
    // accepts.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Files set aside next to path, without their -wal/-shm companions.
std::vector<fs::path> setAside(const std::string& path) {
    std::vector<fs::path> found;
    // For settings.db the prefix is "settings.db.damaged-"; what follows it is left open, so
    // callers learn the full name from the result.
    const std::string prefix = fs::path(path).filename().string() + ".damaged-";
    for (const auto& item : fs::directory_iterator(fs::path(path).parent_path())) {
        const std::string name = item.path().filename().string();
        const bool companion = name.ends_with("-wal") || name.ends_with("-shm");
        if (name.starts_with(prefix) && !companion) found.push_back(item.path());
    }
    return found;
}

// Runs body in a child process and returns its exit status; the child never returns into the test.
int inChild(const std::function<int()>& body) {
    const pid_t child = fork();
    // _exit skips destructors and exit handlers, so the child does not run the cleanup of its copy
    // of the test's objects.
    if (child == 0) _exit(body());
    // The raw waitpid word is handed back, not the plain exit code: callers take it apart with
    // WIFEXITED and WEXITSTATUS, or WIFSIGNALED and WTERMSIG.
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

class SettingsTest : public ::testing::Test {
  protected:
    // Settings::instance() is shared by the whole process and would otherwise stay open into the
    // next test; settings_ is a separate object.
    void TearDown() override { Settings::instance().close(); }

    TempFolder folder_;
    // Built from folder_, so it must stay declared after it: members are initialised in order of
    // declaration.
    const std::string path_ = folder_.file("settings.db");
    Settings settings_;
};

TEST_F(SettingsTest, MissingKeyReadsGiveTheirDefault) {
    // Three other keys are stored first, so the misses below happen in a store that is not empty,
    // and the final count of 3 shows a read that added a row.
    ASSERT_TRUE(settings_.open(path_));
    settings_.setBoolForKey("touchState", true);
    settings_.setIntegerForKey("adData", 50);
    settings_.setStringForKey("adImagePath", "x.png");

    struct Read {
        const char* name;
        std::function<std::string()> read;
        // Results are compared as text so one table can hold all three types; a bool goes through
        // std::to_string as 0 or 1.
        std::string expected;
    };
    const std::string key = "HandPointerPosition";
    const Read reads[] = {
        {"bool, plain", [&] { return std::to_string(settings_.getBoolForKey(key)); }, "0"},
        {"bool, default true", [&] { return std::to_string(settings_.getBoolForKey(key, true)); }, "1"},
        {"int, plain", [&] { return std::to_string(settings_.getIntegerForKey(key)); }, "0"},
        {"int, default -7", [&] { return std::to_string(settings_.getIntegerForKey(key, -7)); }, "-7"},
        {"text, plain", [&] { return settings_.getStringForKey(key); }, ""},
        {"text, default NULL", [&] { return settings_.getStringForKey(key, "NULL"); }, "NULL"},
    };
    for (const Read& read : reads) EXPECT_EQ(read.read(), read.expected) << read.name;
    EXPECT_EQ(settings_.entries().size(), 3u) << "a read must not create the key";
}

// One key with its value, as written by store and checked by expectStored. The type picks the one
// value field that counts; the other two are ignored.
struct Stored {
    std::string key;
    Settings::Type type;
    bool boolValue = false;
    int32_t intValue = 0;
    std::string textValue;
};

void store(Settings& settings, const Stored& value) {
    switch (value.type) {
        case Settings::Type::Bool:
            settings.setBoolForKey(value.key, value.boolValue);
            break;
        case Settings::Type::Int:
            settings.setIntegerForKey(value.key, value.intValue);
            break;
        case Settings::Type::Text:
            settings.setStringForKey(value.key, value.textValue);
            break;
    }
}

// Reads with a default other than the stored value, so a read that fell back to it shows.
void expectStored(const Settings& settings, const Stored& value) {
    switch (value.type) {
        case Settings::Type::Bool:
            EXPECT_EQ(settings.getBoolForKey(value.key, !value.boolValue), value.boolValue) << value.key;
            break;
        case Settings::Type::Int:
            // The default is 5, or 6 when 5 itself is stored: a stored 0 is read with default 5,
            // so getting 0 proves that the row was found.
            EXPECT_EQ(settings.getIntegerForKey(value.key, value.intValue == 5 ? 6 : 5), value.intValue)
                << value.key;
            break;
        case Settings::Type::Text:
            // Appending a character always gives a different text, even for the stored empty
            // string, which is thereby told apart from a missing key.
            EXPECT_EQ(settings.getStringForKey(value.key, value.textValue + "?"), value.textValue)
                << value.key;
            break;
    }
}

// Values that are easy to lose or mangle: false, 0 and "" look like a missing key, the two
// integers are the ends of the 32-bit range, and the quotes and SQL text would break a statement
// pasted together from strings. The long text is far larger than one database page, so it also
// makes the file several pages long, which the truncation case in SettingsRecovery relies on. The
// list is built once and shared by reference.
const std::vector<Stored>& sampleValues() {
    static const std::vector<Stored> values = {
        {"soundState", Settings::Type::Bool, true, 0, ""},
        {"video10Viewed", Settings::Type::Bool, false, 0, ""},
        {"smallest", Settings::Type::Int, false, std::numeric_limits<int32_t>::min(), ""},
        {"largest", Settings::Type::Int, false, std::numeric_limits<int32_t>::max(), ""},
        {"HandPointerPosition", Settings::Type::Int, false, 0, ""},
        {"empty", Settings::Type::Text, false, 0, ""},
        {"rulesMetaResponce", Settings::Type::Text, false, 0, "NULL"},
        {"quotes", Settings::Type::Text, false, 0, "she said \"hi\" and 'bye' \\ `x`"},
        {"sql", Settings::Type::Text, false, 0, "x'); DROP TABLE settings; --"},
        {"utf8", Settings::Type::Text, false, 0, "Grüße, 日本, 🎨"},
        {"it's a key with \"quotes\"", Settings::Type::Text, false, 0, "value"},
        {"long", Settings::Type::Text, false, 0, std::string(200000, 'z')},
    };
    return values;
}

TEST_F(SettingsTest, ValuesSurviveCloseAndReopen) {
    ASSERT_TRUE(settings_.open(path_));
    for (const Stored& value : sampleValues()) store(settings_, value);
    settings_.close();
    EXPECT_FALSE(settings_.isOpen());

    // A second object, so the values can come only from the file and not from anything settings_
    // still holds.
    Settings reopened;
    ASSERT_TRUE(reopened.open(path_));
    for (const Stored& value : sampleValues()) expectStored(reopened, value);
}

TEST_F(SettingsTest, WritesSurviveTheWriterBeingKilled) {
    // The writer lives in a child because it must die without closing. SIGKILL cannot be caught,
    // so no destructor or close runs, and whatever the parent finds afterwards had already reached
    // the file when each setter returned.
    const int status = inChild([&] {
        Settings writer;
        if (!writer.open(path_)) return 1;
        for (const Stored& value : sampleValues()) store(writer, value);
        writer.setIntegerForKey("adData", 1);
        writer.setIntegerForKey("adData", 90);  // the last of several writes to one key counts
        raise(SIGKILL);
        return 2;
    });
    // An ordinary exit means the child never got as far as the kill; status 1 would be a failed
    // open.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    ASSERT_TRUE(settings_.open(path_));
    for (const Stored& value : sampleValues()) expectStored(settings_, value);
    EXPECT_EQ(settings_.getIntegerForKey("adData"), 90);
}

TEST_F(SettingsTest, AnotherProcessReadsAndWritesTheSameKeysWhileOpen) {
    // One pipe for each direction, one byte for each turn. The parent writes 7 and false, then
    // signals; the child checks them, writes its own values and signals back; the parent checks
    // those, writes 8 and signals again for the child's last check. Without the turns the checks
    // would race the writes.
    int toChild[2] = {-1, -1};
    int toParent[2] = {-1, -1};
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(toParent), 0);
    char token = 'x';

    // Forked before this process opens the file: a connection must not cross a fork.
    const pid_t child = fork();
    if (child == 0) {
        int code = 0;
        if (read(toChild[0], &token, 1) != 1) _exit(10);
        {
            // Declared in an inner block so that it is destroyed before _exit, which would skip
            // its destructor.
            Settings host;
            if (!host.open(path_)) _exit(11);
            // A mismatch only records a code and the child goes on, because the parent still waits
            // for the byte sent below. The last failure wins, and the code that reaches the parent
            // tells which check it was.
            if (host.getIntegerForKey("fromGame") != 7) code = 12;
            if (host.getBoolForKey("video10Viewed")) code = 13;
            host.setBoolForKey("video10Viewed", true);
            host.setStringForKey("rulesMetaResponce", "useCase=1|load=2");
            if (write(toParent[1], &token, 1) != 1) code = 14;
            if (read(toChild[0], &token, 1) != 1) code = 15;
            if (host.getIntegerForKey("fromGame") != 8) code = 16;
        }
        _exit(code);
    }

    // Opened only after the fork, so that each process has a connection of its own.
    ASSERT_TRUE(settings_.open(path_));
    settings_.setIntegerForKey("fromGame", 7);
    settings_.setBoolForKey("video10Viewed", false);
    ASSERT_EQ(write(toChild[1], &token, 1), 1);
    ASSERT_EQ(read(toParent[0], &token, 1), 1);
    // This process stored false a moment ago, so true can come only from the child's write.
    EXPECT_TRUE(settings_.getBoolForKey("video10Viewed")) << "reads must not be cached";
    EXPECT_EQ(settings_.getStringForKey("rulesMetaResponce", "NULL"), "useCase=1|load=2");
    // The child has already read 7 through its open store; seeing 8 next proves that its reads are
    // fresh too.
    settings_.setIntegerForKey("fromGame", 8);
    ASSERT_EQ(write(toChild[1], &token, 1), 1);

    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "child check failed";
    for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]}) ::close(fd);
}

// The host in a process of its own, holding the store: runs `setup` on a store it opens (creating it
// if need be), then `hold` (a transaction left open), and returns once it holds the file; it ends the
// transaction `holdMs` later and exits. Nothing of this process's SQLite crosses the fork.
pid_t holdStoreInAnotherProcess(const std::string& path, const std::string& setup, const std::string& hold,
                                int holdMs) {
    // The child reports through this pipe once it has the lock, so the caller does not have to
    // guess with a sleep.
    int ready[2] = {-1, -1};
    if (pipe(ready) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        sqlite3* db = nullptr;
        if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) _exit(20);
        sqlite3_busy_timeout(db, 5000);
        if (sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) _exit(21);
        // Leaves the transaction open: the lock taken here lasts until the COMMIT below.
        if (sqlite3_exec(db, hold.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) _exit(22);
        const char token = 'h';
        // Sent only after the hold succeeded, so a byte received means that the file is locked
        // now.
        if (write(ready[1], &token, 1) != 1) _exit(23);
        std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) _exit(24);
        _exit(sqlite3_close(db) == SQLITE_OK ? 0 : 25);
    }
    char token = 0;
    const bool holding = child > 0 && read(ready[0], &token, 1) == 1;
    ::close(ready[0]);
    ::close(ready[1]);
    // The caller gets a running child and has to reap it with exitCodeOf; -1 means that there is
    // no holder to test against.
    return holding ? child : -1;
}

// Waits for the child and folds both ways of ending into one number: its own exit code, or 100 and
// more if a signal ended it. Death by signal 9 gives 109 on Linux, clear of the codes 20 to 25
// used by the holder.
int exitCodeOf(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + status;
}

// Asks over a new connection. WAL mode is recorded in the database file itself, so a fresh
// connection sees what Settings left there; an empty string means that the query failed.
std::string journalModeOf(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* query = nullptr;
    std::string mode;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &query, nullptr) == SQLITE_OK &&
        sqlite3_step(query) == SQLITE_ROW)
        mode = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
    // The text from sqlite3_column_text belongs to the statement, so it is copied into mode before
    // this call.
    sqlite3_finalize(query);
    sqlite3_close(db);
    return mode;
}

// The table as the host would create it, with one row whose value is 41. A test that overwrites
// the row in its held transaction can tell from the number whether the commit was waited for.
constexpr const char* kHostTable =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);"
    "INSERT OR REPLACE INTO settings VALUES ('fromHost', 'int', 41);";

// The host made the file first, in SQLite's default journal mode, and is writing it as the game
// starts: the switch to WAL finds it busy, which SQLite does not wait for by itself.
TEST_F(SettingsTest, OpenWaitsForAHostWritingAStoreItMadeItself) {
    // The setup commits 41 and the held transaction changes it to 42. BEGIN IMMEDIATE takes the
    // write lock at once rather than at the first write, and the child keeps it for about 300 ms.
    const pid_t host = holdStoreInAnotherProcess(
        path_, kHostTable, "BEGIN IMMEDIATE; INSERT OR REPLACE INTO settings VALUES ('fromHost', 'int', 42);",
        300);
    ASSERT_GT(host, 0);
    LogCapture log;
    EXPECT_TRUE(settings_.open(path_)) << "fell back to memory";
    EXPECT_EQ(settings_.path(), path_);
    // 42 and not 41: open came through only after the host's commit.
    EXPECT_EQ(settings_.getIntegerForKey("fromHost"), 42);
    settings_.setBoolForKey("fromGame", true);
    // Code 0 also shows that the host's own COMMIT and close went well while the game was opening
    // the file.
    EXPECT_EQ(exitCodeOf(host), 0);
    // The message is evaluated only if the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_EQ(journalModeOf(path_), "wal");
    EXPECT_TRUE(settings_.getBoolForKey("fromGame"));
    EXPECT_TRUE(setAside(path_).empty());
}

// The host is in the middle of a write of its own: the game's write waits for it, and both are kept.
TEST_F(SettingsTest, WritesWaitForAHostHoldingTheWriteLock) {
    // The setup has already switched the file to WAL, so what stands in the way here is the write
    // lock and not the change of journal mode.
    const pid_t host = holdStoreInAnotherProcess(
        path_, std::string("PRAGMA journal_mode = WAL;") + kHostTable,
        "BEGIN IMMEDIATE; INSERT OR REPLACE INTO settings VALUES ('video10Viewed', 'bool', 1);", 300);
    ASSERT_GT(host, 0);
    LogCapture log;
    ASSERT_TRUE(settings_.open(path_));
    settings_.setIntegerForKey("HandPointerPosition", 3);
    settings_.setStringForKey("rulesMetaResponce", "NULL");
    EXPECT_EQ(exitCodeOf(host), 0);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_EQ(settings_.getIntegerForKey("HandPointerPosition"), 3);
    EXPECT_EQ(settings_.getStringForKey("rulesMetaResponce"), "NULL");
    // The host's uncommitted row at the time of the open, its earlier row and the game's two
    // writes must all be there: waiting may not cost either side a value.
    EXPECT_TRUE(settings_.getBoolForKey("video10Viewed"));
    EXPECT_EQ(settings_.getIntegerForKey("fromHost"), 41);
}

TEST_F(SettingsTest, WriteReplacesValueAndType) {
    ASSERT_TRUE(settings_.open(path_));
    settings_.setIntegerForKey("key", 3);
    settings_.setStringForKey("key", "abc");
    // One entry shows that the second write replaced the row instead of adding another of a
    // different type.
    const std::vector<Settings::Entry> entries = settings_.entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].type, Settings::Type::Text);
    EXPECT_EQ(entries[0].textValue, "abc");
    // "abc" is no number, so the default comes back; a 3 here would mean that the old integer was
    // still around.
    EXPECT_EQ(settings_.getIntegerForKey("key", -1), -1);
}

// A value stored with one type and read as another: converted where the meaning is clear,
// otherwise the reader's default. Host rows are written straight into the file, as the host would.
TEST_F(SettingsTest, ReadOfAnotherTypeConvertsOrGivesTheDefault) {
    struct Case {
        const char* name;
        // Stores the value under the key "k", either through the setters or as a raw row. Every
        // case reuses that key, so each one replaces the row of the one before.
        std::function<void(Settings&, const std::string& path)> put;
        std::optional<bool> asBool;  // nullopt: the default
        std::optional<int32_t> asInt;
        std::optional<std::string> asText;
    };
    // The helpers below turn a value into a function that stores it later. The inner lambdas
    // capture by value because the argument is gone by the time the case runs.
    auto boolean = [](bool v) { return [v](Settings& s, const std::string&) { s.setBoolForKey("k", v); }; };
    auto integer = [](int32_t v) {
        return [v](Settings& s, const std::string&) { s.setIntegerForKey("k", v); };
    };
    auto text = [](std::string v) {
        return [v](Settings& s, const std::string&) { s.setStringForKey("k", v); };
    };
    // row is a piece of SQL giving the type and the value, such as 'bool', 5. It can form
    // combinations that the setters cannot, like an unknown type or a NULL.
    auto host = [](std::string row) {
        return [row](Settings&, const std::string& path) {
            hostExec(path, "INSERT OR REPLACE INTO settings (key, type, value) VALUES ('k', " + row + ")");
        };
    };
    // An integer reads as true unless it is 0. Text reads as a bool only for 1, 0, true and false,
    // with TRUE accepted too, so 42 gives the default. Text reads as an integer only if the whole
    // of it is a number within 32 bits: 2147483648 is one too large, and " 7" and "7x" are
    // refused. A host row of unknown type goes by the value it holds, integer or text; a real, a
    // NULL or an integer beyond 32 bits gives the default in all three reads.
    const Case cases[] = {
        {"bool true", boolean(true), true, 1, "true"},
        {"bool false", boolean(false), false, 0, "false"},
        {"int 0", integer(0), false, 0, "0"},
        {"int -3", integer(-3), true, -3, "-3"},
        {"text 1", text("1"), true, 1, "1"},
        {"text 0", text("0"), false, 0, "0"},
        {"text TRUE", text("TRUE"), true, std::nullopt, "TRUE"},
        {"text false", text("false"), false, std::nullopt, "false"},
        {"text 42", text("42"), std::nullopt, 42, "42"},
        {"text -2147483648", text("-2147483648"), std::nullopt, std::numeric_limits<int32_t>::min(),
         "-2147483648"},
        {"text 2147483648", text("2147483648"), std::nullopt, std::nullopt, "2147483648"},
        {"text with space", text(" 7"), std::nullopt, std::nullopt, " 7"},
        {"text 7x", text("7x"), std::nullopt, std::nullopt, "7x"},
        {"text empty", text(""), std::nullopt, std::nullopt, ""},
        {"host bool 5", host("'bool', 5"), true, 1, "true"},
        {"host int as text", host("'int', '12'"), true, 12, "12"},
        {"host int beyond 32 bits", host("'int', 1099511627776"), std::nullopt, std::nullopt, std::nullopt},
        {"host unknown type, integer", host("'long', 9"), true, 9, "9"},
        {"host unknown type, text", host("'string', 'hello'"), std::nullopt, std::nullopt, "hello"},
        {"host real", host("'float', 1.5"), std::nullopt, std::nullopt, std::nullopt},
        {"host null", host("'text', NULL"), std::nullopt, std::nullopt, std::nullopt},
    };
    // Comes before the cases because the host rows are inserted into the table that open creates.
    ASSERT_TRUE(settings_.open(path_));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.put(settings_, path_);
        // Both defaults are tried: where no conversion is expected, the result has to follow the
        // default both ways, and where one is expected, it must not move. A single default could
        // match by chance.
        for (bool fallback : {false, true})
            EXPECT_EQ(settings_.getBoolForKey("k", fallback), c.asBool.value_or(fallback));
        EXPECT_EQ(settings_.getIntegerForKey("k", -99), c.asInt.value_or(-99));
        EXPECT_EQ(settings_.getStringForKey("k", "default"), c.asText.value_or("default"));
    }
}

TEST_F(SettingsTest, EntriesListEveryKeySortedWithItsType) {
    ASSERT_TRUE(settings_.open(path_));
    settings_.setStringForKey("rulesMetaResponce", "NULL");
    settings_.setBoolForKey("touchState", true);
    settings_.setIntegerForKey("HandPointerPosition", 3);
    settings_.setBoolForKey("bannerAllowed", false);
    settings_.setIntegerForKey("adData", -1);

    const std::vector<Settings::Entry> entries = settings_.entries();
    // Must hold before the loop and the checks below index the list.
    ASSERT_EQ(entries.size(), 5u);
    // Byte order: capitals sort before lower case.
    const char* keys[] = {"HandPointerPosition", "adData", "bannerAllowed", "rulesMetaResponce",
                          "touchState"};
    for (size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i].key, keys[i]);
    EXPECT_EQ(entries[0].type, Settings::Type::Int);
    EXPECT_EQ(entries[0].intValue, 3);
    EXPECT_EQ(entries[1].intValue, -1);
    EXPECT_EQ(entries[2].type, Settings::Type::Bool);
    EXPECT_FALSE(entries[2].boolValue);
    EXPECT_EQ(entries[3].type, Settings::Type::Text);
    EXPECT_EQ(entries[3].textValue, "NULL");
    EXPECT_TRUE(entries[4].boolValue);
}

TEST_F(SettingsTest, FirstUseWithoutOpenUsesTheWritableFolder) {
    // Sets the folder on the shared Files object, which is where a Settings that was never opened
    // looks for its place.
    Files::instance().setWritableFolder(folder_.file("state"));
    // No open before this: the first write has to open the store by itself.
    settings_.setIntegerForKey("adData", 12);
    EXPECT_TRUE(settings_.isOpen());
    EXPECT_EQ(settings_.path(), folder_.file("state") + "/settings.db");
    settings_.close();
    // Opening the same file by its explicit path shows that the value went to disk and not to a
    // store in memory.
    ASSERT_TRUE(settings_.open(folder_.file("state/settings.db")));
    EXPECT_EQ(settings_.getIntegerForKey("adData"), 12);
}

// Makes the bytes of a healthy store, which the truncation cases then cut short.
std::string validStoreBytes(const TempFolder& folder) {
    const std::string path = folder.file("valid.db");
    {
        // The inner block ends this object before the file is read, since in WAL mode recent
        // writes may still sit in the -wal file.
        Settings settings;
        settings.open(path);
        for (const Stored& value : sampleValues()) store(settings, value);
    }
    return readFile(path);
}

TEST(SettingsRecovery, DamagedFileIsSetAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        // Puts the file, or whatever stands in its place, at the path before open sees it.
        std::function<void(const std::string& path)> damage;
        bool setAside;
    };
    auto bytes = [](std::string content) {
        return [content](const std::string& p) { writeFile(p, content); };
    };
    std::string garbage(3000, '\0');
    // A fixed formula, so every run damages the file in the same way. The bytes start with 13 and
    // 151, which is not how an SQLite file begins.
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 7919 + 13) % 251);
    TempFolder source;
    const std::string valid = validStoreBytes(source);
    // Builds a sound SQLite file whose settings table does not fit: the file is readable, so only
    // a look at the table can reject it.
    auto schema = [](std::string sql) { return [sql](const std::string& p) { hostExec(p, sql); }; };

    // The SQLite header is 100 bytes long, so 50 bytes cut it in half. 4096 bytes are one page of
    // the default size: the header is whole but the pages it counts on are gone. A directory is
    // moved aside with its contents, and a table of the wrong shape is treated like damage.
    const Case cases[] = {
        {"garbage bytes", bytes(garbage), true},
        {"garbage with a stale wal beside it",
         [&](const std::string& p) {
             writeFile(p, garbage);
             writeFile(p + "-wal", garbage);
         },
         true},
        {"text file", bytes("this is not a database\n"), true},
        {"truncated header", bytes(valid.substr(0, 50)), true},
        {"truncated after the first page", bytes(valid.substr(0, 4096)), true},
        {"a directory in its place",
         [](const std::string& p) {
             fs::create_directory(p);
             writeFile(p + "/inside.txt", "kept");
         },
         true},
        {"table of another shape", schema("CREATE TABLE settings (name TEXT, data BLOB)"), true},
        {"table without a primary key", schema("CREATE TABLE settings (key TEXT, type TEXT, value)"), true},
        // SQLite takes an empty file as an empty database: nothing to keep, nothing set aside.
        {"zero-length file", bytes(""), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.file("settings.db");
        c.damage(path);
        // Taken before open, which moves the damaged item away and puts a new store at the same
        // path.
        const bool wasDirectory = fs::is_directory(path);
        const std::string before = wasDirectory ? std::string() : readFile(path);
        const bool hadWal = fs::exists(path + "-wal");

        LogCapture log;
        Settings settings;
        // Damage does not make open fail: it returns true with an empty store at the path asked
        // for.
        EXPECT_TRUE(settings.open(path));
        EXPECT_TRUE(settings.isOpen());
        EXPECT_EQ(settings.path(), path);
        EXPECT_TRUE(settings.entries().empty());

        const std::vector<fs::path> aside = setAside(path);
        const std::vector<std::string> warnings = log.at(LogLevel::Warning);
        if (c.setAside) {
            ASSERT_EQ(aside.size(), 1u);
            ASSERT_EQ(warnings.size(), 1u);
            // The warning has to name both places, the original path and where the old data went,
            // so that it can be found again.
            EXPECT_NE(warnings[0].find(path), std::string::npos) << warnings[0];
            EXPECT_NE(warnings[0].find(aside[0].string()), std::string::npos) << warnings[0];
            if (wasDirectory) {
                EXPECT_EQ(readFile(aside[0].string() + "/inside.txt"), "kept");
            } else {
                EXPECT_TRUE(readFile(aside[0].string()) == before) << "the damaged file is kept as it was";
            }
            if (hadWal) {
                // SQLite may discard an unreadable WAL itself; it must never stay beside the fresh store.
                EXPECT_FALSE(fs::exists(path + "-wal") && readFile(path + "-wal") == garbage);
            }
        } else {
            EXPECT_TRUE(aside.empty());
            EXPECT_TRUE(warnings.empty());
        }
        EXPECT_TRUE(log.at(LogLevel::Error).empty());

        // The fresh store must be fully usable, so two values go through a write, a close and a
        // reopen.
        settings.setStringForKey("rulesExitMetaResponce", "NULL");
        settings.setBoolForKey("scaleY", true);
        settings.close();
        Settings again;
        ASSERT_TRUE(again.open(path));
        EXPECT_EQ(again.getStringForKey("rulesExitMetaResponce"), "NULL");
        EXPECT_TRUE(again.getBoolForKey("scaleY"));
        EXPECT_EQ(setAside(path).size(), aside.size()) << "a healthy reopen sets nothing aside";
    }
}

TEST(SettingsRecovery, StoreThatCannotBeCreatedFallsBackToMemory) {
    TempFolder folder;
    // A plain file where a folder is needed: nothing can be created below it, even by root, so
    // this case needs no permission tricks.
    writeFile(folder.file("plain"), "a file, not a folder");
    const std::string path = folder.file("plain/settings.db");

    LogCapture log;
    Settings settings;
    // open reports false, yet the store is open and works in memory. Code that needs the values to
    // last must look at the return value or at path().
    EXPECT_FALSE(settings.open(path));
    EXPECT_TRUE(settings.isOpen());
    EXPECT_EQ(settings.path(), ":memory:");
    const std::vector<std::string> errors = log.at(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];

    settings.setIntegerForKey("HandPointerPosition", 4);
    EXPECT_EQ(settings.getIntegerForKey("HandPointerPosition"), 4);
    EXPECT_EQ(readFile(folder.file("plain")), "a file, not a folder");
}

TEST(SettingsRecovery, DamagedFileInReadOnlyFolderFallsBackToMemory) {
    if (geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    TempFolder folder;
    const std::string path = folder.file("settings.db");
    writeFile(path, "garbage garbage garbage");
    // 0500 allows reading and entering the folder but not changing it, so the damaged file can
    // neither be renamed nor replaced.
    chmod(folder.path().c_str(), 0500);

    LogCapture log;
    Settings settings;
    EXPECT_FALSE(settings.open(path));
    EXPECT_EQ(settings.path(), ":memory:");
    EXPECT_FALSE(log.at(LogLevel::Error).empty());
    settings.setBoolForKey("touchState", false);
    // The default is the opposite of the stored value, so false proves that the memory store kept
    // it.
    EXPECT_FALSE(settings.getBoolForKey("touchState", true));
    EXPECT_EQ(readFile(path), "garbage garbage garbage");
}

// A store held busy by the host is healthy: open must wait for it, never set it aside.
TEST(SettingsRecovery, BusyStoreIsWaitedForNotSetAside) {
    TempFolder folder;
    const std::string path = folder.file("settings.db");
    {
        Settings first;
        ASSERT_TRUE(first.open(path));
        first.setIntegerForKey("adData", 33);
    }
    sqlite3* host = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &host), SQLITE_OK);
    // Keeps other connections out altogether, readers included, so the open below cannot even look
    // at the tables until the host lets go.
    ASSERT_EQ(
        sqlite3_exec(host, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
        SQLITE_OK);
    std::thread release([host] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(host, "COMMIT", nullptr, nullptr, nullptr);
        // In exclusive locking mode a COMMIT does not give up the file locks; closing the
        // connection does.
        sqlite3_close(host);
    });

    Settings settings;
    // Runs while the other thread still sleeps, so it has to wait about 300 ms and must not take
    // the busy file for a damaged one.
    EXPECT_TRUE(settings.open(path));
    release.join();
    EXPECT_EQ(settings.getIntegerForKey("adData"), 33);
    EXPECT_TRUE(setAside(path).empty());
}

TEST(SettingsRecovery, FailedWriteIsLoggedAndTheStoreGoesOn) {
    TempFolder folder;
    const std::string path = folder.file("settings.db");
    // In a child: the file-size limit stands in for a full disk and must not leak into the test run.
    const int status = inChild([&] {
        // By default this signal kills a process that writes past its limit. Ignored, it lets the
        // write fail with an error, as on a full disk.
        signal(SIGXFSZ, SIG_IGN);
        Settings settings;
        if (!settings.open(path)) return 1;
        // Written before the limit is set, so there is a good value that the failed write could
        // spoil.
        settings.setStringForKey("kept", "before");
        rlimit limit{};
        // 256 KiB leaves room for the small writes but not for the 4 MiB text below, which is 16
        // times as large.
        limit.rlim_cur = limit.rlim_max = 256 * 1024;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;

        LogCapture log;
        settings.setStringForKey("kept", std::string(4 * 1024 * 1024, 'x'));
        // A failed EXPECT would stay in the child's memory, so each check reports through an exit
        // code of its own, 1 to 5.
        if (log.at(LogLevel::Error).size() != 1) return 3;
        // The failed write must leave the old value whole, neither cut short nor gone.
        if (settings.getStringForKey("kept") != "before") return 4;
        // One failure may not end the store: a write that fits still has to go through.
        settings.setBoolForKey("small", true);
        if (!settings.getBoolForKey("small")) return 5;
        return 0;
    });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace easel
