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

bool isLocked(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// A write refused because the file is no longer what the store made: its table dropped, its pages
// damaged, the file moved away. Writing it anew from memory is the cure, not waiting.
bool fileWasChanged(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_ERROR || primary == SQLITE_SCHEMA || isNotAStore(rc) || rc == SQLITE_READONLY_DBMOVED;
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
    StoreFileSystem::letGo(held_);
    held_ = -1;
    setupPending_ = false;
}

void PrefStore::close() {
    // A file gone since the last write gets the run's values; writes the database refused get
    // their last chance, waiting longer than a frame may.
    if (db_) checkFile();
    if (db_ && hasUnsaved() && !writeUnsaved(kClosingWaitMs))
        Log::error(std::to_string(unsaved_.size() + (clearUnsaved_ ? 1 : 0)) +
                   " preference changes could not be written to " + inQuotes(path_) + " before it closed");
    unsaved_.clear();
    clearUnsaved_ = false;
    release();
    values_.clear();
    path_ = memoryPath;
    writeFailing_ = false;
    transactionDepth_ = 0;
}

PrefStore::OpenResult PrefStore::open(const std::string& path, BadFile badFile) {
    close();
    path_ = path;
    mayMoveAside_ = badFile == BadFile::MoveAside;
    if (path == memoryPath) return {};
    if (path.empty()) return keepInMemory("no location for the preference store is known");

    const fs::path parent = fs::path(path).parent_path();
    std::error_code ec;
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (ec)
        return keepInMemory("cannot create the directory " + inQuotes(parent.string()) + ": " + ec.message());

    const Attempt first = connect(path, true);
    if (first.failure == Failure::None) {
        sqlite3_busy_timeout(db_, kWriteWaitMs);
        if (setupPending_) {
            // Another program's lock outlasted the wait: the values are read, and the writes wait
            // for the lock to go as they would later in the run.
            reportWriteFailure("it is locked by another program");
            return {OpenStatus::Opened, {}, {}};
        }
        if (repaired_.empty()) return {};
        OpenResult result{OpenStatus::Opened, {}, inQuotes(path) + " " + repaired_};
        Log::error(result.error);
        return result;
    }
    release();
    if (first.failure == Failure::InUse) {
        values_.clear();
        return {OpenStatus::InUse, {}, inQuotes(path) + " is in use by another running game (one game writes a store at a time)"};
    }
    const bool refuse = !mayMoveAside_ && (first.failure == Failure::NotAStore || first.failure == Failure::Special);
    if (refuse) {
        values_.clear();
        return {OpenStatus::Refused, {}, inQuotes(path) + " is not a preference store (" + first.reason + "); it was left as it is"};
    }
    if (first.failure != Failure::ReadOnly) values_.clear();
    if (first.failure == Failure::ReadOnly)
        return keepInMemory(inQuotes(path) + " can be read but not written (" + first.reason + ")");
    if (first.failure == Failure::Unusable || first.failure == Failure::Special) {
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
    const Attempt second = connect(path, true);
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

PrefStore::Attempt PrefStore::connect(const std::string& file, bool readIn) {
    repaired_.clear();
    // Cases SQLite would only report as "unable to open": told apart here because a directory or an
    // unreadable file is moved aside, while a device or a FIFO (say /dev/null) must never be renamed.
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return fail(Failure::NotAStore, "it is a directory");
        if (!S_ISREG(st.st_mode)) return fail(Failure::Special, "it is not a regular file");
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            const int err = errno;
            return fail(err == EACCES ? Failure::NotAStore : Failure::Unusable,
                        std::string("it cannot be read: ") + std::strerror(err));
        }
        ::close(fd);
    }
    if (!StoreFileSystem::holdAlone(file, held_)) return fail(Failure::InUse, "another game holds it");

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

    // Set on every open: another program may have changed the journal mode, and synchronous is a
    // property of the connection. Changing the mode takes the file alone: while another program
    // reads or writes it, the change waits with the writes (finishSetup).
    if ((rc = setJournalMode()) != SQLITE_OK) {
        if (!isLocked(rc) || fresh) return failFor(rc);
        setupPending_ = true;
    }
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

    const bool writable = sqlite3_db_readonly(db_, "main") == 0;
    // A store of ours whose table another program dropped: it gets the table back.
    int64_t hasTable = 0;
    if ((rc = queryFirst(db_, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", nullptr,
                         &hasTable)) != SQLITE_OK)
        return failFor(rc);
    if (hasTable == 0 && writable) {
        if ((rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr)) != SQLITE_OK) return failFor(rc);
        repaired_ = "had no preference table; it was made again";
    }
    if (!fresh && writable && !setupPending_ && (rc = foldForeignKeys()) != SQLITE_OK) {
        if (!isLocked(rc)) return failFor(rc);
        setupPending_ = true;
    }
    if (readIn) {
        if (Attempt read = readValues(); read.failure != Failure::None) return read;
    }

    if ((rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr)) !=
            SQLITE_OK ||
        (rc = sqlite3_prepare_v3(db_, "DELETE FROM prefs", -1, SQLITE_PREPARE_PERSISTENT, &deleteAll_,
                                 nullptr)) != SQLITE_OK)
        return failFor(rc);
    // Readable but not writable: the values just read stay for this run, in memory.
    if (!writable) return {Failure::ReadOnly, "it is read-only"};
    rememberFile();
    return {};
}

int PrefStore::setJournalMode() {
    const std::string journal = std::string("PRAGMA journal_mode = ") + StoreFileSystem::journalMode();
    return queryFirst(db_, journal.c_str(), nullptr, nullptr);
}

// Another program may have written a key as text (or a number): the same bytes are the same key,
// kept in one row. The game's own row of those bytes stays; a lone one takes its form.
int PrefStore::foldForeignKeys() {
    int64_t foreign = 0;
    int rc = queryFirst(db_, kCountForeignKeys, nullptr, &foreign);
    if (rc == SQLITE_OK && foreign > 0 && (rc = sqlite3_exec(db_, kFoldForeignKeys, nullptr, nullptr, nullptr)) != SQLITE_OK)
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
}

// Which file the store writes, to tell later whether the path still names it, whole.
void PrefStore::rememberFile() {
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0) return;
    fileDevice_ = static_cast<unsigned long long>(st.st_dev);
    fileInode_ = static_cast<unsigned long long>(st.st_ino);
    fileSize_ = static_cast<long long>(st.st_size);
}

// The store never makes its file smaller (no vacuum), so a file smaller than it was has been cut.
PrefStore::FileChange PrefStore::fileChange() {
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0) return FileChange::Gone;
    if (static_cast<unsigned long long>(st.st_dev) != fileDevice_ || static_cast<unsigned long long>(st.st_ino) != fileInode_)
        return FileChange::Replaced;
    if (static_cast<long long>(st.st_size) < fileSize_) return FileChange::CutShort;
    fileSize_ = static_cast<long long>(st.st_size);
    return FileChange::None;
}

bool PrefStore::writeAnew(FileChange change) {
    switch (change) {
        case FileChange::Gone: return writeAnew("was removed", false);
        case FileChange::Replaced: return writeAnew("was replaced", false);
        case FileChange::CutShort: return writeAnew("was cut short", true);
        case FileChange::None: break;
    }
    return true;
}

// The file at the path is no longer the store this run wrote: every value the run holds goes to a
// store at the path again, made anew (or, at the game's own location, in place of something that
// is not a store, moved aside), with one line. Where none can be made, the run plays on in memory.
bool PrefStore::writeAnew(const std::string& what, bool cutShort) {
    writingAnew_ = true;
    auto kept = std::move(values_);
    values_.clear();
    // Closing checkpoints the old log into the old file (gone, or about to be emptied) and removes
    // the log and index files by their names, which a new store at the path must not inherit.
    release();
    if (cutShort) ::truncate(path_.c_str(), 0);
    std::error_code ec;
    const fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    Attempt made = connect(path_, false);
    std::string moved;
    if (made.failure == Failure::NotAStore && mayMoveAside_) {
        release();
        std::string moveError;
        moved = moveAside(path_, moveError);
        made = moved.empty() ? Attempt{Failure::Unusable, "it cannot be moved aside: " + moveError} : connect(path_, false);
    }
    values_ = std::move(kept);
    const std::string count = std::to_string(values_.size());
    if (made.failure != Failure::None) {
        writingAnew_ = false;
        release();
        unsaved_.clear();
        clearUnsaved_ = false;
        Log::error("the preference store " + inQuotes(path_) + " " + what + " during the run, and no store can be made there (" +
                   made.reason + "); preferences are kept in memory for this run");
        return false;
    }
    sqlite3_busy_timeout(db_, kWriteWaitMs);
    clearUnsaved_ = true;
    for (const auto& [key, value] : values_) unsaved_.insert(key);
    const bool written = commitUnsaved(kWriteWaitMs);
    writingAnew_ = false;
    Log::error("the preference store " + inQuotes(path_) + " " + what + " during the run; " +
               (moved.empty() ? std::string() : "what stood there was moved to " + inQuotes(moved) + "; ") +
               (written ? "the run's " + count + " preferences were written there anew"
                        : "the run's " + count + " preferences are written there anew once it can take them"));
    return written;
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
    return v && std::isfinite(*v) ? *v : defaultValue;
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
    if (transactionDepth_ > 0) {
        unsaved_.emplace(key);
        return false;
    }
    if (const FileChange change = fileChange(); change != FileChange::None) return writeAnew(change);
    // While writes wait for the database, this one waits with them: no second wait for the lock.
    if (hasUnsaved()) {
        unsaved_.emplace(key);
        return false;
    }
    const int rc = stepUpsert(key, value);
    if (fileWasChanged(rc) && !writingAnew_) return writeAnew("could not be written (" + oneLine(sqlite3_errmsg(db_)) + ")", false);
    if (!reportWrite(rc)) {
        unsaved_.emplace(key);
        return false;
    }
    return true;
}

void PrefStore::beginTransaction() { ++transactionDepth_; }

bool PrefStore::commitTransaction() {
    if (transactionDepth_ == 0 || --transactionDepth_ > 0) return true;
    return writeUnsaved();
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
    if (transactionDepth_ > 0) {
        clearUnsaved_ = true;
        return false;
    }
    if (const FileChange change = fileChange(); change != FileChange::None) return writeAnew(change);
    if (!hasUnsaved() && !writeFailing_) {
        const int rc = sqlite3_step(deleteAll_);
        sqlite3_reset(deleteAll_);
        if (reportWrite(rc == SQLITE_DONE ? SQLITE_OK : rc)) return true;
    }
    clearUnsaved_ = true;
    return false;
}

bool PrefStore::writeUnsaved(int waitMs) {
    if (!db_ || !hasUnsaved()) return true;
    if (transactionDepth_ > 0) return false;
    if (const FileChange change = fileChange(); change != FileChange::None) return writeAnew(change);
    return commitUnsaved(waitMs);
}

bool PrefStore::checkFile() {
    if (!db_ || transactionDepth_ > 0) return true;
    const FileChange change = fileChange();
    return change == FileChange::None || writeAnew(change);
}

bool PrefStore::commitUnsaved(int waitMs) {
    // One transaction: the database takes every kept write or none of them.
    sqlite3_busy_timeout(db_, waitMs);
    int rc = SQLITE_OK;
    if (setupPending_ && (rc = setJournalMode()) == SQLITE_OK && (rc = foldForeignKeys()) == SQLITE_OK)
        setupPending_ = false;
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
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
    const bool wasFailing = writeFailing_;
    if (fileWasChanged(rc) && !writingAnew_) return writeAnew("could not be written (" + oneLine(sqlite3_errmsg(db_)) + ")", false);
    if (!reportWrite(rc)) return false;
    unsaved_.clear();
    clearUnsaved_ = false;
    if (wasFailing) Log::info("preferences written to " + inQuotes(path_) + " again: nothing was lost");
    return true;
}

bool PrefStore::reportWrite(int rc) {
    if (rc == SQLITE_OK) {
        writeFailing_ = false;
        StoreFileSystem::changed();
        return true;
    }
    reportWriteFailure(oneLine(sqlite3_errmsg(db_)));
    return false;
}

void PrefStore::reportWriteFailure(const std::string& why) {
    if (!writeFailing_)
        Log::error("cannot write preferences to " + inQuotes(path_) + ": " + why +
                   "; changes are kept and written again when it can take them");
    writeFailing_ = true;
}

}  // namespace flume
