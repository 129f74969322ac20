#pragma once
// The preference store: a flat map from byte-string keys to 32-bit integers or floats, kept in
// one SQLite table. Reads come from an in-memory copy; every write goes to the database at once
// (WAL journal, synchronous=NORMAL), so a crash or a kill -9 loses nothing a write call stored.
// A write the database refuses for a while (another program holds the lock, the disk is full) is
// kept and written again, with every write made meanwhile, once the database takes it. One game
// writes a store at a time. The in-memory copy is the truth of the run: a file removed, replaced or
// cut short under the game, or its table dropped, is noticed at the next write, and the run's values
// go to a new store at the path, with one line said.
// The browser's file system wants the DELETE journal and a sync after each change (StoreFileSystem).
// Main thread only.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace flume {

class PrefStore {
public:
    // The path that names a store kept in memory only, gone when the store closes.
    static constexpr std::string_view memoryPath = ":memory:";

    // How open() went. Every outcome leaves a usable store; only Opened keeps the file's content.
    enum class OpenStatus {
        Opened,      // the file was a store, or there was none and a new one was made
        MovedAside,  // the file was not a store: it was renamed to movedAsideTo, the store starts empty
        InMemory,    // the location cannot hold a store: values live in memory for this run
        // Not logged, for the caller to say and stop on; the store is an empty in-memory one.
        Refused,     // the path holds something that is not a store, and BadFile::Refuse was asked
        InUse,       // another running game holds the store
    };
    // What open() does with a file at the path that is not a store: the game's own location moves
    // it aside; a path a person named refuses it, so that a mistyped path moves none of their files.
    enum class BadFile { MoveAside, Refuse };
    struct OpenResult {
        OpenStatus status = OpenStatus::Opened;
        std::string movedAsideTo;  // set for MovedAside
        std::string error;         // the one error line logged (or, Refused and InUse, to say)
    };

    // $XDG_DATA_HOME/flume/prefs.sqlite, else ~/.local/share/flume/prefs.sqlite; empty when
    // neither a data directory nor a home directory is known.
    static std::string defaultPath();

    PrefStore();  // an empty in-memory store
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // Closes the current store and opens `path` (or memoryPath), creating missing directories. A
    // file that is not a store is moved aside (or refused), an unusable location falls back to
    // memory; either logs exactly one error line, which the result repeats. A lock another program
    // holds is waited for a second; after that the values are read and writes wait for the lock as
    // they would later in the run. A store of ours without its table gets it back, with one line.
    OpenResult open(const std::string& path, BadFile badFile = BadFile::MoveAside);
    void close();  // back to an empty in-memory store

    // A key holding a value of the other type, or a float that is not finite, reads as the default,
    // as an absent key does.
    int32_t getInt(std::string_view key, int32_t defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    bool hasKey(std::string_view key) const;

    // The new value is readable at once even if the database write fails; the first failure of a
    // run of failures logs one error line. Returns false when the value is not in the database yet:
    // it is kept, with every later write, until writeUnsaved() gets them in. While some are kept,
    // new writes join them without waiting on the database again.
    bool setInt(std::string_view key, int32_t value);
    bool setFloat(std::string_view key, float value);
    bool deleteAll();

    // Writes made between begin and commit reach the database together, in one transaction, or
    // not at all: a kill between two of them leaves neither. They are readable at once. Pairs nest;
    // the outermost commit writes, and says what a single write would say of its outcome.
    void beginTransaction();
    bool commitTransaction();

    // Gives the writes the database refused another try, waiting up to `waitMs` for another
    // program's lock; true when none is left. The engine's PrefWriteRetry calls it now and then,
    // close() one last time.
    bool writeUnsaved(int waitMs = kWriteWaitMs);
    // Notices a file removed, replaced or cut short under the game without waiting for a write, and
    // writes the run's values anew there (one line); false when the store could not be written.
    // One stat of the path: the engine's PrefWriteRetry calls it about once a second.
    bool checkFile();
    bool hasUnsaved() const { return setupPending_ || clearUnsaved_ || !unsaved_.empty(); }

    // How long a write waits for another program's lock before it is kept for later: short, as the
    // frame waits with it.
    static constexpr int kWriteWaitMs = 100;

    const std::string& path() const { return path_; }
    bool isPersistent() const { return db_ != nullptr; }
    size_t size() const { return values_.size(); }

private:
    using Value = std::variant<int32_t, float>;
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    // Special: a device or FIFO, never moved; InUse: another game holds it.
    enum class Failure { None, NotAStore, Unusable, ReadOnly, Special, InUse };
    enum class FileChange { None, Gone, Replaced, CutShort };
    struct Attempt {
        Failure failure = Failure::None;
        std::string reason;
    };

    Attempt connect(const std::string& file, bool readIn);
    Attempt fail(Failure failure, std::string reason);
    OpenResult keepInMemory(std::string reason);
    void release();
    Attempt readOnly(const std::string& file);
    Attempt readValues();
    bool write(std::string_view key, const Value& value);
    int stepUpsert(std::string_view key, const Value& value);
    bool reportWrite(int rc);
    void reportWriteFailure(const std::string& why);
    int setJournalMode();
    int foldForeignKeys();
    bool commitUnsaved(int waitMs);
    void rememberFile();
    FileChange fileChange();
    bool writeAnew(const std::string& what, bool cutShort);
    bool writeAnew(FileChange change);

    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    std::string path_;
    bool mayMoveAside_ = true;
    int held_ = -1;               // this game's claim on the file (StoreFileSystem::holdAlone)
    unsigned long long fileDevice_ = 0, fileInode_ = 0;
    long long fileSize_ = 0;      // the most the file has held: less is a file cut short
    bool setupPending_ = false;   // the journal mode and the folding of keys wait for a lock to go
    int transactionDepth_ = 0;
    bool writingAnew_ = false;
    std::string repaired_;        // what connect mended in the file, for open's one line
    bool writeFailing_ = false;
    std::set<std::string, std::less<>> unsaved_;  // keys whose latest value the database lacks
    bool clearUnsaved_ = false;                   // a deleteAll the database has not taken
};

}  // namespace flume
