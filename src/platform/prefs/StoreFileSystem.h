#pragma once
// What the file system under the preference store asks of it. On the desktop a write is on disk
// once SQLite returns. The browser keeps files in memory and copies them to its persistent storage
// (IndexedDB) in a sync, which writes whole changed files: there the store keeps the DELETE
// journal (a write-ahead log would grow and be copied again and again) and asks for a sync after
// each change, so that a closed tab or a killed browser loses nothing whose sync had finished.
namespace flume {

struct StoreFileSystem {
    // The journal_mode the store sets on every open: "WAL" or "DELETE".
    static const char* journalMode();
    // After a change reached the database file.
    static void changed();
};

}  // namespace flume
