/*
 * Wraps one SQLite connection and keeps its prepared statements for reuse. Queries with parameters
 * pass through `prepared`, which finds or compiles the statement for the SQL text and binds the
 * values; the caller then steps it and resets it. Equal text means the same statement object, so a
 * query must not be started again while its own rows are being read. Opening reports trouble as a
 * failed result, while later errors are thrown as `DatabaseError`, which `transaction` relies on
 * to roll back.
 */
#include "server/Database.h"

#include <sqlite3.h>

namespace server {
namespace {

// How long SQLite retries when another connection holds the lock before it gives up with a busy
// error.
constexpr int BUSY_TIMEOUT_MS = 5000;

/// Every table of the server. Player records are JSON objects, read and written whole.
constexpr const char* SCHEMA = R"(
CREATE TABLE IF NOT EXISTS players(
    id TEXT PRIMARY KEY,
    kind INTEGER NOT NULL,
    username TEXT NOT NULL,
    photo TEXT NOT NULL DEFAULT '',
    password TEXT NOT NULL DEFAULT '',
    token TEXT NOT NULL DEFAULT '',
    locale TEXT NOT NULL DEFAULT 'en',
    record TEXT NOT NULL,
    created REAL NOT NULL
);
CREATE TABLE IF NOT EXISTS requests(
    id TEXT PRIMARY KEY,
    sender TEXT NOT NULL,
    recipient TEXT NOT NULL,
    gift TEXT NOT NULL,
    quantity INTEGER NOT NULL,
    state INTEGER NOT NULL,
    created REAL NOT NULL
);
CREATE INDEX IF NOT EXISTS requests_by_recipient ON requests(recipient, state);
CREATE TABLE IF NOT EXISTS merged_guests(
    guest TEXT PRIMARY KEY,
    password TEXT NOT NULL,
    target TEXT NOT NULL,
    merged REAL NOT NULL
);
CREATE TABLE IF NOT EXISTS reports(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    kind TEXT NOT NULL,
    body TEXT NOT NULL,
    created REAL NOT NULL
);
)";

} // namespace

// SQLite converts the column to the type asked for, and NULL reads as 0.
std::int64_t SqlRow::integer(int column) const {
    return sqlite3_column_int64(_statement, column);
}

double SqlRow::real(int column) const {
    return sqlite3_column_double(_statement, column);
}

std::string SqlRow::text(int column) const {
    const auto* bytes = sqlite3_column_text(_statement, column);
    if (bytes == nullptr) {
        return {};
    }
    // The size is asked for after the text, so it counts the bytes of the converted text, and a
    // zero byte inside does not cut it short.
    return {reinterpret_cast<const char*>(bytes),
            static_cast<std::size_t>(sqlite3_column_bytes(_statement, column))};
}

engine::Result<std::unique_ptr<Database>> Database::open(const std::filesystem::path& file) {
    sqlite3* connection = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(file.c_str(), &connection, flags, nullptr) != SQLITE_OK) {
        // SQLite may hand back a connection even when opening fails. It holds the message, so the
        // text is copied before the close; closing a null connection does nothing.
        std::string message = connection != nullptr ? sqlite3_errmsg(connection) : "no memory";
        sqlite3_close(connection);
        return engine::Failure{.kind = engine::Failure::Kind::Refused, .message = message};
    }
    // From here on the object owns the connection, so a failure in the steps below closes it
    // through the destructor.
    std::unique_ptr<Database> database(new Database(connection));
    try {
        sqlite3_busy_timeout(connection, BUSY_TIMEOUT_MS);
        // In write-ahead mode a commit is durable once it is in the log, which a killed process
        // does not lose; only a power cut could, and a local server accepts that for speed.
        database->execute("PRAGMA journal_mode=WAL");
        database->execute("PRAGMA synchronous=NORMAL");
        database->execute("PRAGMA foreign_keys=ON");
        // This runs at every opening and creates only what is absent. A changed column here does
        // not alter a table that already exists.
        database->execute(SCHEMA);
    } catch (const DatabaseError& error) {
        return engine::Failure::damaged(error.what());
    }
    return database;
}

Database::~Database() {
    // Statements go first: `sqlite3_close` refuses to close a connection that still has
    // unfinalized ones.
    for (auto& [sql, statement] : _statements) {
        sqlite3_finalize(statement);
    }
    sqlite3_close(_connection);
}

// Takes no parameters but may run several statements in one text, as the schema needs. SQLite
// allocates the message, so it is copied and freed before the throw.
void Database::execute(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(_connection, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message != nullptr ? message : "failed";
        sqlite3_free(message);
        throw DatabaseError(text);
    }
}

// Reads the connection's latest error, so it has to be called before another SQLite call replaces
// it.
void Database::fail(const std::string& what) {
    throw DatabaseError(what + ": " + sqlite3_errmsg(_connection));
}

// The cache grows by one entry for each distinct text and is emptied only by the destructor, so
// varying values belong in the parameters, not in the SQL.
sqlite3_stmt* Database::prepared(const std::string& sql, const std::vector<SqlValue>& parameters) {
    auto found = _statements.find(sql);
    if (found == _statements.end()) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(_connection, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            fail("cannot prepare " + sql);
        }
        found = _statements.emplace(sql, statement).first;
    }
    sqlite3_stmt* statement = found->second;
    // Values cannot be bound to a statement that is halfway through its rows, as one is after a
    // row callback threw. The reset leaves old bindings in place, so they are cleared separately.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        // SQLite counts parameters from 1, so the first value in the list gets index 1.
        const int index = static_cast<int>(i) + 1;
        const SqlValue& value = parameters[i];
        if (const auto* number = std::get_if<std::int64_t>(&value)) {
            sqlite3_bind_int64(statement, index, *number);
        } else if (const auto* real = std::get_if<double>(&value)) {
            sqlite3_bind_double(statement, index, *real);
        } else if (const auto* text = std::get_if<std::string>(&value)) {
            // The text often lives in a temporary list, so SQLite is told to make its own copy.
            sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()),
                              SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_null(statement, index);
        }
    }
    return statement;
}

// Steps once, so a statement that yields rows is accepted but its rows are dropped. The result is
// the number of rows changed by the latest insert, update or delete.
int Database::run(const std::string& sql, const std::vector<SqlValue>& parameters) {
    sqlite3_stmt* statement = prepared(sql, parameters);
    const int outcome = sqlite3_step(statement);
    // Resetting ends the statement and lets go of its locks even after an error; the reset reports
    // the failed step's error again, so `fail` still finds it.
    sqlite3_reset(statement);
    if (outcome != SQLITE_DONE && outcome != SQLITE_ROW) {
        fail("cannot run " + sql);
    }
    return sqlite3_changes(_connection);
}

// The row passed to the callback is a view of the running statement, valid only during that call.
// The callback may run other queries, but not one with the same text, which would reset this
// statement.
void Database::each(const std::string& sql, const std::vector<SqlValue>& parameters,
                    const std::function<void(const SqlRow&)>& row) {
    sqlite3_stmt* statement = prepared(sql, parameters);
    int outcome = 0;
    while ((outcome = sqlite3_step(statement)) == SQLITE_ROW) {
        row(SqlRow(statement));
    }
    sqlite3_reset(statement);
    if (outcome != SQLITE_DONE) {
        fail("cannot read " + sql);
    }
}

// Gives the first column of the first row, though the remaining rows are still read. A NULL there
// comes back as an empty text, while no row at all gives an empty optional.
std::optional<std::string> Database::text(const std::string& sql,
                                          const std::vector<SqlValue>& parameters) {
    std::optional<std::string> first;
    each(sql, parameters, [&first](const SqlRow& row) {
        if (!first) {
            first = row.text(0);
        }
    });
    return first;
}

void Database::transaction(const std::function<void()>& work) {
    // The write lock is taken at once, so waiting for another writer happens before any work is
    // done. SQLite does not nest transactions, so `work` must not call this method again.
    execute("BEGIN IMMEDIATE");
    try {
        work();
        execute("COMMIT");
    } catch (...) {
        // The result is ignored on purpose: a failed rollback must not hide the first error, which
        // is thrown on. A commit that fails ends up here too.
        sqlite3_exec(_connection, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

} // namespace server
