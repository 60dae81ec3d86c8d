#pragma once

#include "server/backend/ThreadStart.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Backend {

/// A value bound to a statement's parameter. Outside input reaches SQL only this way, never inside its text.
using SqlValue = std::variant<std::nullptr_t, std::int64_t, std::string_view>;

/// One result row, read by column index.
class SqlRow final {
public:
    explicit SqlRow(sqlite3_stmt* statement)
        : _statement(statement)
    {
    }
    std::int64_t Int(int column) const;
    std::string Text(int column) const;
    bool IsNull(int column) const;

private:
    sqlite3_stmt* _statement;
};

/// The backend's SQLite file in WAL mode, with statements prepared once and kept. Not thread-safe by itself:
/// everything that touches it runs through `Run`, on the database's own thread, one job after another, and each
/// call runs inside one `Transaction`.
class Database final {
public:
    /// Opens or makes the file and starts the database's two threads. Throws `std::runtime_error` when the file
    /// cannot be opened or a thread cannot start; nothing is left running or open then.
    explicit Database(const std::filesystem::path& file, const ThreadStart& start = {});
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// Runs a fixed script with no parameters (the schema).
    void ExecuteScript(std::string_view sql);
    /// Runs a statement; returns the rows changed.
    int Execute(std::string_view sql, std::initializer_list<SqlValue> values = {});
    /// Calls `onRow` for every row.
    template <typename OnRow> void Query(std::string_view sql, std::initializer_list<SqlValue> values, OnRow&& onRow)
    {
        auto* statement = Bind(sql, values);
        while (Step(statement))
            onRow(SqlRow(statement));
        Finish(statement);
    }
    /// The first column of the first row as an integer, if there is a row.
    std::optional<std::int64_t> QueryInt(std::string_view sql, std::initializer_list<SqlValue> values = {});
    std::optional<std::string> QueryText(std::string_view sql, std::initializer_list<SqlValue> values = {});
    std::int64_t LastInsertId() const;

    /// Runs `job` on the database's thread and waits for it; its exception reaches the caller. One hot thread
    /// works through the queue, so a burst of calls never waits for each waiter to be scheduled in turn.
    void Run(const std::function<void()>& job);

    /// BEGIN IMMEDIATE on construction; rolls back on destruction unless committed.
    class Transaction final {
    public:
        explicit Transaction(Database& database);
        ~Transaction();
        void Commit();

    private:
        Database& _database;
        bool _done = false;
    };

private:
    sqlite3_stmt* Bind(std::string_view sql, std::initializer_list<SqlValue> values);
    bool Step(sqlite3_stmt* statement);
    void Finish(sqlite3_stmt* statement);
    [[noreturn]] void Fail(std::string_view what) const;

    sqlite3* _db = nullptr;
    void CheckpointLoop(std::filesystem::path file);
    void WorkLoop();
    /// Stops and joins the threads that run, and closes the file.
    void Close();

    std::map<std::string, sqlite3_stmt*, std::less<>> _statements;
    struct Job {
        const std::function<void()>* work;
        std::exception_ptr error;
        bool done = false;
        std::condition_variable finished; // wakes only this job's caller
    };
    std::mutex _queueMutex;
    std::condition_variable _queueSignal;
    std::deque<Job*> _queue;
    bool _closing = false;
    std::thread _worker;
    // Checkpoints copy the log into the database on a thread of their own, so no call waits for one.
    std::thread _checkpointer;
    std::mutex _stopMutex;
    std::condition_variable _stopSignal;
    bool _stopping = false;
};

} // namespace Backend
