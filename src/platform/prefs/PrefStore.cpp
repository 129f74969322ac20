#include "platform/prefs/PrefStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>

#include "platform/core/Log.h"
#include "platform/core/OneLine.h"
#include "platform/prefs/StoreFileSystem.h"

namespace flume {

namespace {

namespace fs = std::filesystem;

// Marks a database as ours in its header, so that some other program's database at the path is
// recognised as "not a store" instead of having our table added to it.
constexpr int kApplicationId = 0x464C554D;

enum ValueType : int { kIntType = 0, kFloatType = 1 };

constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key BLOB PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";

// Paths are shown whole (up to the longest a path can be), escaped.
// Rows the game did not write itself: a key stored as text or a number instead of a blob.
constexpr const char* kCountForeignKeys = "SELECT count(*) FROM prefs WHERE typeof(key) != 'blob'";
// One row per key bytes: a foreign row whose bytes the game has a row for goes; the others take
// the blob form (of two foreign rows with the same bytes, one stays).
constexpr const char* kFoldForeignKeys =
    "BEGIN IMMEDIATE; "
    "DELETE FROM prefs WHERE typeof(key) != 'blob' AND "
    "CAST(key AS BLOB) IN (SELECT key FROM prefs WHERE typeof(key) = 'blob'); "
    "UPDATE OR REPLACE prefs SET key = CAST(key AS BLOB) WHERE typeof(key) != 'blob'; "
    "COMMIT";
// Every row, the game's own last, so that in a store nobody could fold its own row wins.
constexpr const char* kSelectAll =
    "SELECT CAST(key AS BLOB), type, value FROM prefs ORDER BY typeof(key) = 'blob'";

// The start of the game may wait this long for another program's lock; closing, this long for the
// writes still owed.
constexpr int kOpeningWaitMs = 1000;
constexpr int kClosingWaitMs = 2000;

// A URI that opens `path` read-only as a file nobody changes, with every byte of the path that a
// URI gives a meaning to escaped.
std::string immutableUri(const std::string& path) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        const bool letter = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (letter || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?immutable=1";
}

std::string inQuotes(std::string_view path) { return quotedLine(path, 4096); }

// Runs a statement that yields at most one interesting value, the first column of the first row.
int queryFirst(sqlite3* db, const char* sql, std::string* text, int64_t* number) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        if (text) {
            const auto* p = sqlite3_column_text(stmt, 0);
            *text = p ? reinterpret_cast<const char*>(p) : "";
        }
        if (number) *number = sqlite3_column_int64(stmt, 0);
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

bool isNotAStore(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Renames `path` to "<path>.corrupt-<unix time>" (with a counter if that name is taken), and its
// journal files with it: they hold its last writes, and SQLite would delete a journal left behind
// when it makes the new store at `path`.
// Returns the new name, or empty with `error` set.
std::string moveAside(const std::string& path, std::string& error) {
    const std::string stem = path + ".corrupt-" + std::to_string(std::time(nullptr));
    std::string target = stem;
    struct stat st {};
    for (int n = 2; ::lstat(target.c_str(), &st) == 0; ++n) target = stem + "-" + std::to_string(n);
    if (::rename(path.c_str(), target.c_str()) != 0) {
        error = std::strerror(errno);
        return {};
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::string side = path + suffix;
        if (::lstat(side.c_str(), &st) == 0) ::rename(side.c_str(), (target + suffix).c_str());
    }
    return target;
}

}  // namespace

std::string PrefStore::defaultPath() {
    fs::path base;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') {  // relative values are to be ignored
        base = dataHome;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            const passwd* pw = ::getpwuid(::getuid());
            home = pw ? pw->pw_dir : nullptr;
        }
        if (!home || !*home) return {};
        base = fs::path(home) / ".local" / "share";
    }
    return (base / "flume" / "prefs.sqlite").string();
}

PrefStore::PrefStore() : path_(memoryPath) {}

PrefStore::~PrefStore() { close(); }

void PrefStore::release() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(deleteAll_);
    sqlite3_close_v2(db_);  // checkpoints the WAL into the main file
    upsert_ = deleteAll_ = nullptr;
    db_ = nullptr;
}

void PrefStore::close() {
    // The last chance for writes the database refused: wait longer than a frame may.
    if (db_ && hasUnsaved() && !writeUnsaved(kClosingWaitMs))
        Log::error(std::to_string(unsaved_.size() + (clearUnsaved_ ? 1 : 0)) +
                   " preference changes could not be written to " + inQuotes(path_) + " before it closed");
    unsaved_.clear();
    clearUnsaved_ = false;
    release();
    values_.clear();
    path_ = memoryPath;
    writeFailing_ = false;
}

PrefStore::OpenResult PrefStore::open(const std::string& path) {
    close();
    path_ = path;
    if (path == memoryPath) return {};
    if (path.empty()) return keepInMemory("no location for the preference store is known");

    const fs::path parent = fs::path(path).parent_path();
    std::error_code ec;
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (ec)
        return keepInMemory("cannot create the directory " + inQuotes(parent.string()) + ": " + ec.message());

    const Attempt first = connect(path);
    if (first.failure == Failure::None) {
        sqlite3_busy_timeout(db_, kWriteWaitMs);
        return {};
    }
    release();
    if (first.failure == Failure::ReadOnly)
        return keepInMemory(inQuotes(path) + " can be read but not written (" + first.reason + ")");
    if (first.failure == Failure::Unusable) {
        // A store in a folder that cannot be written, or on a full disk, still holds the player's
        // progress: read it, and play on in memory without touching the file.
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && readOnly(path).failure == Failure::None)
            return keepInMemory(inQuotes(path) + " can be read but not written (" + first.reason + ")");
        return keepInMemory("cannot keep preferences in " + inQuotes(path) + ": " + first.reason);
    }

    values_.clear();
    std::string moveError;
    const std::string moved = moveAside(path, moveError);
    if (moved.empty())
        return keepInMemory(inQuotes(path) + " is not a preference store (" + first.reason +
                            ") and cannot be moved aside: " + moveError);
    const Attempt second = connect(path);
    if (second.failure != Failure::None) {
        release();
        values_.clear();
        OpenResult result =
            keepInMemory(inQuotes(path) + " is not a preference store (" + first.reason + "); moved it to " +
                         inQuotes(moved) + ", but a new store cannot be made there: " + second.reason);
        result.movedAsideTo = moved;
        return result;
    }
    OpenResult result{OpenStatus::MovedAside, moved,
                      inQuotes(path) + " is not a preference store (" + first.reason + "); moved it to " +
                          inQuotes(moved) + " and started with empty preferences"};
    Log::error(result.error);
    return result;
}

PrefStore::OpenResult PrefStore::keepInMemory(std::string reason) {
    release();
    writeFailing_ = false;
    OpenResult result{OpenStatus::InMemory, {}, reason + "; preferences are kept in memory for this run"};
    Log::error(result.error);
    return result;
}

PrefStore::Attempt PrefStore::fail(Failure failure, std::string reason) {
    if (reason.empty() && db_) reason = sqlite3_errmsg(db_);
    // Closing would copy the journal into a file that may be moved aside: leave both as found.
    if (db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    values_.clear();  // a half-read store is no store
    return {failure, std::move(reason)};
}

PrefStore::Attempt PrefStore::connect(const std::string& file) {
    // Cases SQLite would only report as "unable to open": told apart here because a directory or an
    // unreadable file is moved aside, while a device or a FIFO (say /dev/null) must never be renamed.
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return fail(Failure::NotAStore, "it is a directory");
        if (!S_ISREG(st.st_mode)) return fail(Failure::Unusable, "it is not a regular file");
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            const int err = errno;
            return fail(err == EACCES ? Failure::NotAStore : Failure::Unusable,
                        std::string("it cannot be read: ") + std::strerror(err));
        }
        ::close(fd);
    }

    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(Failure::Unusable, {});
    sqlite3_extended_result_codes(db_, 1);
    // Another program may hold the store a moment: the start of the game can wait for it.
    sqlite3_busy_timeout(db_, kOpeningWaitMs);
    auto failFor = [&](int code) {
        return fail(isNotAStore(code) ? Failure::NotAStore : Failure::Unusable, {});
    };

    // Look before touching anything: a file that is not ours must be moved aside exactly as found.
    int64_t appId = 0, tables = 0;
    if ((rc = queryFirst(db_, "PRAGMA application_id", nullptr, &appId)) != SQLITE_OK) return failFor(rc);
    if ((rc = queryFirst(db_, "SELECT count(*) FROM sqlite_schema", nullptr, &tables)) != SQLITE_OK)
        return failFor(rc);
    const bool fresh = appId == 0 && tables == 0;
    if (!fresh && appId != kApplicationId)
        return fail(Failure::NotAStore, "it is a database of some other kind");

    // Both are properties of the connection, not of the file: set them on every open.
    const std::string journal = std::string("PRAGMA journal_mode = ") + StoreFileSystem::journalMode();
    if ((rc = queryFirst(db_, journal.c_str(), nullptr, nullptr)) != SQLITE_OK) return failFor(rc);
    if ((rc = sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return failFor(rc);

    if (fresh) {
        // A new file, or an empty one (SQLite takes a zero-byte file for an empty database): it
        // holds nothing to keep, so it becomes the store in place.
        const std::string init = std::string("BEGIN; ") + kCreateTable +
                                 "; PRAGMA application_id = " + std::to_string(kApplicationId) + "; COMMIT";
        if ((rc = sqlite3_exec(db_, init.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK)
            return failFor(rc);
    } else {
        // Cheap on a store this size, and it finds damage before a read trips over it.
        std::string check;
        if ((rc = queryFirst(db_, "PRAGMA quick_check(1)", &check, nullptr)) != SQLITE_OK) return failFor(rc);
        if (check != "ok") return fail(Failure::NotAStore, "it is damaged: " + oneLine(check));
    }

    // Another program may have written a key as text (or a number): the same bytes are the same
    // key, kept in one row. The game's own row of those bytes stays; a lone one takes its form.
    const bool writable = sqlite3_db_readonly(db_, "main") == 0;
    if (!fresh && writable) {
        int64_t foreign = 0;
        if ((rc = queryFirst(db_, kCountForeignKeys, nullptr, &foreign)) != SQLITE_OK) return failFor(rc);
        if (foreign > 0 && (rc = sqlite3_exec(db_, kFoldForeignKeys, nullptr, nullptr, nullptr)) != SQLITE_OK) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return failFor(rc);
        }
    }
    if (Attempt read = readValues(); read.failure != Failure::None) return read;

    if ((rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr)) !=
            SQLITE_OK ||
        (rc = sqlite3_prepare_v3(db_, "DELETE FROM prefs", -1, SQLITE_PREPARE_PERSISTENT, &deleteAll_,
                                 nullptr)) != SQLITE_OK)
        return failFor(rc);
    // Readable but not writable: the values just read stay for this run, in memory.
    if (!writable) return {Failure::ReadOnly, "it is read-only"};
    return {};
}

PrefStore::Attempt PrefStore::readValues() {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db_, kSelectAll, -1, &select, nullptr);
    if (rc != SQLITE_OK) return fail(isNotAStore(rc) ? Failure::NotAStore : Failure::Unusable, {});
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(select, 0));
        const int length = sqlite3_column_bytes(select, 0);
        std::string key = length > 0 ? std::string(bytes, static_cast<size_t>(length)) : std::string();
        switch (sqlite3_column_int(select, 1)) {
            case kIntType:
                values_[std::move(key)] = static_cast<int32_t>(sqlite3_column_int(select, 2));
                break;
            case kFloatType:
                // SQLite keeps a NaN as NULL.
                values_[std::move(key)] = sqlite3_column_type(select, 2) == SQLITE_NULL
                                              ? std::numeric_limits<float>::quiet_NaN()
                                              : static_cast<float>(sqlite3_column_double(select, 2));
                break;
            default:
                break;  // not a type this store writes
        }
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return fail(isNotAStore(rc) ? Failure::NotAStore : Failure::Unusable, {});
    return {};
}

PrefStore::Attempt PrefStore::readOnly(const std::string& file) {
    // Read-only, SQLite reads a WAL store in a folder where it cannot make its index file; where
    // even that fails (a full disk left an empty index file behind), the file is read as it stands.
    for (const std::string& name : {file, immutableUri(file)}) {
        release();
        values_.clear();
        const int flags = SQLITE_OPEN_READONLY | (name == file ? 0 : SQLITE_OPEN_URI);
        if (sqlite3_open_v2(name.c_str(), &db_, flags, nullptr) != SQLITE_OK) continue;
        int64_t appId = 0;
        std::string check;
        if (queryFirst(db_, "PRAGMA application_id", nullptr, &appId) != SQLITE_OK || appId != kApplicationId) continue;
        if (queryFirst(db_, "PRAGMA quick_check(1)", &check, nullptr) != SQLITE_OK || check != "ok") continue;
        if (readValues().failure == Failure::None) return {};
    }
    release();
    values_.clear();
    return {Failure::Unusable, "it cannot be read either"};
}

int32_t PrefStore::getInt(std::string_view key, int32_t defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* v = std::get_if<int32_t>(&it->second);
    return v ? *v : defaultValue;
}

float PrefStore::getFloat(std::string_view key, float defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

bool PrefStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

bool PrefStore::setInt(std::string_view key, int32_t value) { return write(key, value); }

bool PrefStore::setFloat(std::string_view key, float value) { return write(key, value); }

bool PrefStore::write(std::string_view key, const Value& value) {
    const auto it = values_.find(key);
    if (it != values_.end())
        it->second = value;
    else
        values_.emplace(std::string(key), value);
    if (!db_) return true;
    // While writes wait for the database, this one waits with them: no second wait for the lock.
    if (hasUnsaved() || !reportWrite(stepUpsert(key, value))) {
        unsaved_.emplace(key);
        return false;
    }
    return true;
}

int PrefStore::stepUpsert(std::string_view key, const Value& value) {
    // The key is bound as a blob of its bytes: NUL bytes, quotes and invalid UTF-8 are data.
    // key.data() is never null here, so an empty key is an empty blob and not NULL.
    const char* bytes = key.data() ? key.data() : "";
    sqlite3_bind_blob64(upsert_, 1, bytes, key.size(), SQLITE_STATIC);
    if (const auto* i = std::get_if<int32_t>(&value)) {
        sqlite3_bind_int(upsert_, 2, kIntType);
        sqlite3_bind_int(upsert_, 3, *i);
    } else {
        sqlite3_bind_int(upsert_, 2, kFloatType);
        sqlite3_bind_double(upsert_, 3, std::get<float>(value));
    }
    const int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);  // drop the pointer to the caller's key
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool PrefStore::deleteAll() {
    values_.clear();
    unsaved_.clear();
    if (!db_) return true;
    if (!clearUnsaved_ && !writeFailing_) {
        const int rc = sqlite3_step(deleteAll_);
        sqlite3_reset(deleteAll_);
        if (reportWrite(rc == SQLITE_DONE ? SQLITE_OK : rc)) return true;
    }
    clearUnsaved_ = true;
    return false;
}

bool PrefStore::writeUnsaved(int waitMs) {
    if (!db_ || !hasUnsaved()) return true;
    // One transaction: the database takes every kept write or none of them.
    sqlite3_busy_timeout(db_, waitMs);
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && clearUnsaved_) {
        rc = sqlite3_step(deleteAll_);
        sqlite3_reset(deleteAll_);
        rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
    for (auto key = unsaved_.begin(); rc == SQLITE_OK && key != unsaved_.end(); ++key) {
        const auto it = values_.find(*key);
        if (it != values_.end()) rc = stepUpsert(*key, it->second);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(db_, kWriteWaitMs);
    if (!reportWrite(rc)) return false;
    unsaved_.clear();
    clearUnsaved_ = false;
    Log::info("preferences written to " + inQuotes(path_) + " again: nothing was lost");
    return true;
}

bool PrefStore::reportWrite(int rc) {
    if (rc == SQLITE_OK) {
        writeFailing_ = false;
        StoreFileSystem::changed();
        return true;
    }
    if (!writeFailing_)
        Log::error("cannot write preferences to " + inQuotes(path_) + ": " + oneLine(sqlite3_errmsg(db_)) +
                   "; changes are kept and written again when it can take them");
    writeFailing_ = true;
    return false;
}

}  // namespace flume
