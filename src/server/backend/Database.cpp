/*
 * Runs work on one SQLite connection through a single worker thread: Run queues a job, the worker
 * takes jobs in order, and the caller sleeps until its own is done. Statements are prepared once
 * per SQL text and reused, each use going through binding, stepping and resetting. A second thread
 * with its own connection moves the write-ahead log into the database file. The main connection is
 * opened without SQLite's mutex, so once the worker runs, its use belongs inside jobs.
 */
#include "server/backend/Database.h"

#include "engine/base/Log.h"

#include <fmt/format.h>
#include <sqlite3.h>
#include <stdexcept>
#include <system_error>

namespace Backend {

std::int64_t SqlRow::Int(int column) const
{
    return sqlite3_column_int64(_statement, column);
}

std::string SqlRow::Text(int column) const
{
    // The text must be fetched before its length, since fetching may convert the value and change
    // the byte count. NULL becomes an empty string; IsNull tells them apart, and is to be asked
    // before a read converts the column.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
    return text ? std::string(text, size_t(sqlite3_column_bytes(_statement, column))) : std::string();
}

bool SqlRow::IsNull(int column) const
{
    return sqlite3_column_type(_statement, column) == SQLITE_NULL;
}

Database::Database(const std::filesystem::path& file, const ThreadStart& start)
{
    if (sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails. Its message belongs to that
        // handle, so it is copied before the close.
        const std::string message = _db ? sqlite3_errmsg(_db) : "out of memory";
        sqlite3_close(_db);
        throw std::runtime_error(fmt::format("Cannot open the database {}: {}", file.string(), message));
    }
    // A constructor that throws runs no destructor: what started so far is stopped and closed here.
    try {
        sqlite3_busy_timeout(_db, 5000);
        // WAL: a commit is one append to the log, so a process killed at any moment leaves every answered commit and
        // none half written. Normal sync leaves the log's flush to the system: that survives a crash of the backend,
        // though not of the machine's power, and keeps a save's answer off the disk's latency.
        // Automatic checkpoints would run inside whichever call commits next and stall every call behind it.
        ExecuteScript("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON; "
                      "PRAGMA wal_autocheckpoint=0;");
        // The threads start after the script: the constructor may use the connection itself just
        // until the worker exists, and the checkpointer opens a file that must already be there.
        _checkpointer = StartThread(start, [this, file] { CheckpointLoop(file); });
        _worker = StartThread(start, [this] { WorkLoop(); });
    } catch (const std::system_error& error) {
        Close();
        throw std::runtime_error(
            fmt::format("The database {} cannot start its threads: {}", file.string(), error.what()));
    } catch (...) {
        Close();
        throw;
    }
}

void Database::Run(const std::function<void()>& job)
{
    // The entry lives on the caller's stack and the queue holds a pointer to it, so this method
    // must not return before the worker is done with it. A job must not call Run itself: the
    // worker would wait for itself forever.
    Job entry { &job };
    std::unique_lock lock(_queueMutex);
    if (_closing)
        throw std::runtime_error("The database is closing");
    _queue.push_back(&entry);
    _queueSignal.notify_one();
    entry.finished.wait(lock, [&] { return entry.done; });
    if (entry.error)
        std::rethrow_exception(entry.error);
}

void Database::WorkLoop()
{
    std::unique_lock lock(_queueMutex);
    while (true) {
        _queueSignal.wait(lock, [this] { return _closing || !_queue.empty(); });
        // An empty queue here means closing. Jobs queued before that are still run, so no caller
        // is left waiting.
        if (_queue.empty())
            return;
        auto* job = _queue.front();
        _queue.pop_front();
        // Released during the work so that other callers can queue meanwhile.
        lock.unlock();
        try {
            (*job->work)();
        } catch (...) {
            // Kept for Run to rethrow in the caller; an exception leaving the thread would end the
            // process.
            job->error = std::current_exception();
        }
        lock.lock();
        job->done = true;
        // Signalled while the lock is held: once it is released, the caller may return and destroy
        // the entry along with this signal.
        job->finished.notify_one();
    }
}

void Database::CheckpointLoop(std::filesystem::path file)
{
    constexpr auto Interval = std::chrono::milliseconds(500);
    sqlite3* connection = nullptr;
    if (sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        Engine::Log::Warning("Backend", "No checkpoints: the log of {} grows until the next start", file.string());
        sqlite3_close(connection);
        return;
    }
    sqlite3_busy_timeout(connection, 1000);
    std::unique_lock lock(_stopMutex);
    // A timeout gives false and leads to a checkpoint; a stop gives true, at once, and ends the
    // loop.
    while (!_stopSignal.wait_for(lock, Interval, [this] { return _stopping; })) {
        // Unlocked so that Close can set the stop flag during a checkpoint. The result is not
        // looked at, as the next round takes up what was left.
        lock.unlock();
        // Passive: copies what it can without holding up writers.
        sqlite3_wal_checkpoint_v2(connection, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
    }
    sqlite3_close(connection);
}

Database::~Database()
{
    Close();
}

void Database::Close()
{
    {
        // The flag changes under the mutex, so the worker cannot test it, miss the signal and then
        // sleep on.
        std::lock_guard lock(_queueMutex);
        _closing = true;
    }
    _queueSignal.notify_all();
    // Not joinable when the constructor failed before this thread started.
    if (_worker.joinable())
        _worker.join();
    {
        std::lock_guard lock(_stopMutex);
        _stopping = true;
    }
    _stopSignal.notify_all();
    if (_checkpointer.joinable())
        _checkpointer.join();
    // Statements go first, because sqlite3_close refuses a connection that still has some. Both
    // threads have ended by now.
    for (auto& [sql, statement] : _statements)
        sqlite3_finalize(statement);
    _statements.clear();
    sqlite3_close(_db);
    _db = nullptr;
}

void Database::ExecuteScript(std::string_view sql)
{
    char* error = nullptr;
    // Copied because sqlite3_exec needs a terminated text, which a view does not promise. When a
    // statement fails, those before it have already taken effect.
    if (sqlite3_exec(_db, std::string(sql).c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("SQL script failed: " + message);
    }
}

sqlite3_stmt* Database::Bind(std::string_view sql, std::initializer_list<SqlValue> values)
{
    // The SQL text is the key, and entries stay until Close. Values therefore belong in
    // placeholders: written into the text, each would add a statement. Equal texts share one
    // statement, so running a text again while its rows are being read would restart it.
    auto found = _statements.find(sql);
    if (found == _statements.end()) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(_db, sql.data(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement, nullptr)
            != SQLITE_OK)
            Fail(sql);
        found = _statements.emplace(std::string(sql), statement).first;
    }
    auto* statement = found->second;
    // SQLite refuses to bind to a statement that is still mid-run, and an exception may have left
    // it so.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    int index = 1;
    for (const auto& value : values) {
        // SQLITE_TRANSIENT below makes SQLite copy the text, so the caller's view need not outlive
        // this method.
        int result = SQLITE_OK;
        if (const auto* number = std::get_if<std::int64_t>(&value))
            result = sqlite3_bind_int64(statement, index, *number);
        else if (const auto* text = std::get_if<std::string_view>(&value))
            result = sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        else
            result = sqlite3_bind_null(statement, index);
        if (result != SQLITE_OK)
            Fail(sql);
        ++index;
    }
    return statement;
}

bool Database::Step(sqlite3_stmt* statement)
{
    const int result = sqlite3_step(statement);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    const std::string sql = sqlite3_sql(statement);
    // Leaves the cached statement ready for its next use; the SQL was copied above for the
    // message.
    sqlite3_reset(statement);
    Fail(sql);
}

void Database::Finish(sqlite3_stmt* statement)
{
    // Without the reset a finished read could keep its snapshot open and hold back checkpoints.
    // Clearing drops the copied values.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

int Database::Execute(std::string_view sql, std::initializer_list<SqlValue> values)
{
    auto* statement = Bind(sql, values);
    while (Step(statement)) { }
    Finish(statement);
    // SQLite keeps this count from the last INSERT, UPDATE or DELETE, so after other statements,
    // such as BEGIN, it is an older one.
    return sqlite3_changes(_db);
}

std::optional<std::int64_t> Database::QueryInt(std::string_view sql, std::initializer_list<SqlValue> values)
{
    std::optional<std::int64_t> result;
    Query(sql, values, [&](const SqlRow& row) {
        // The first value that is not NULL wins: rows of NULL, 7 and 9 give 7. Nothing is returned
        // when there is none.
        if (!result && !row.IsNull(0))
            result = row.Int(0);
    });
    return result;
}

std::optional<std::string> Database::QueryText(std::string_view sql, std::initializer_list<SqlValue> values)
{
    std::optional<std::string> result;
    Query(sql, values, [&](const SqlRow& row) {
        if (!result && !row.IsNull(0))
            result = row.Text(0);
    });
    return result;
}

std::int64_t Database::LastInsertId() const
{
    // Belongs to the connection, so it must be read in the same job as the insert, before another
    // one.
    return sqlite3_last_insert_rowid(_db);
}

void Database::Fail(std::string_view what) const
{
    throw std::runtime_error(fmt::format("SQL failed ({}): {}", sqlite3_errmsg(_db), what));
}

Database::Transaction::Transaction(Database& database)
    : _database(database)
{
    // Takes the write lock at the start, so a wait for it happens here and not halfway, when a
    // transaction that has already read might fail to become a writer.
    _database.Execute("BEGIN IMMEDIATE");
}

Database::Transaction::~Transaction()
{
    if (_done)
        return;
    // A destructor must not throw, least of all while the exception that skipped Commit is passing
    // through.
    try {
        _database.Execute("ROLLBACK");
    } catch (...) {
        // A failed rollback leaves SQLite to roll back itself on the next statement.
    }
}

void Database::Transaction::Commit()
{
    _database.Execute("COMMIT");
    // Set after COMMIT succeeds; when that throws, the destructor still rolls back.
    _done = true;
}

} // namespace Backend
