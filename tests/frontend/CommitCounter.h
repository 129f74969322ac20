#pragma once
// Counts the write transactions SQLite commits on every connection opened while it lives: a
// purchase that reaches the store in one piece is one commit, so no kill can land inside it.
#include <sqlite3.h>

namespace flume::test {

class CommitCounter {
public:
    CommitCounter() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(&watch)); }
    ~CommitCounter() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&watch)); }
    CommitCounter(const CommitCounter&) = delete;
    CommitCounter& operator=(const CommitCounter&) = delete;

    static int& commits() {
        static int n = 0;
        return n;
    }

private:
    static int watch(sqlite3* db, char**, const sqlite3_api_routines*) {
        sqlite3_commit_hook(
            db, [](void*) {
                ++commits();
                return 0;
            },
            nullptr);
        return SQLITE_OK;
    }
};

}  // namespace flume::test
