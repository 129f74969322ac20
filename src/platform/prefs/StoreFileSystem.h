#pragma once
// What the file system under the preference store asks of it. On the desktop a write is on disk
// once SQLite returns, and a lock on the file keeps a second game off a store one game writes. The
// browser keeps files in memory and copies them to its persistent storage (IndexedDB) in a sync,
// which writes whole changed files: there the store keeps the DELETE journal (a write-ahead log
// would grow and be copied again and again) and asks for a sync after each change, so that a
// closed tab or a killed browser loses nothing whose sync had finished. A page runs one game.
#include <string>

namespace flume {

struct StoreFileSystem {
    // The journal_mode the store sets on every open: "WAL" or "DELETE".
    static const char* journalMode();
    // After a change reached the database file.
    static void changed();
    // Claims `file` (made empty if absent) for this game alone, for as long as `held` stays open:
    // false when another running game holds it. Where no claim can be made (the file cannot be
    // opened, a file system without locks) `held` is -1 and the answer true: SQLite says the rest.
    static bool holdAlone(const std::string& file, int& held);
    // Gives up a claim holdAlone made; -1 is none.
    static void letGo(int held);
};

}  // namespace flume
