#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/Result.h"

struct sqlite3;
struct sqlite3_stmt;

namespace server {

/// What went wrong inside the database; a transaction that meets one is rolled back whole.
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One value bound to a parameter of a statement, or read from a column.
using SqlValue = std::variant<std::nullptr_t, std::int64_t, double, std::string>;

/// One row of a result, by column index.
class SqlRow {
public:
    explicit SqlRow(sqlite3_stmt* statement) : _statement(statement) {}
    std::int64_t integer(int column) const;
    double real(int column) const;
    std::string text(int column) const;

private:
    sqlite3_stmt* _statement;
};

/// The server's SQLite file. Every statement takes its values as parameters, never as text
/// joined into the SQL, and is prepared once and kept.
///
/// The file is kept in write-ahead mode: a committed transaction survives the process being
/// killed at any moment, and a transaction that did not commit leaves no trace. One connection
/// serves the whole server; callers take turns through `transaction`.
class Database {
public:
    static engine::Result<std::unique_ptr<Database>> open(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// Runs a statement; gives the number of rows it changed.
    int run(const std::string& sql, const std::vector<SqlValue>& parameters = {});
    /// Runs a query and calls back for each row.
    void each(const std::string& sql, const std::vector<SqlValue>& parameters,
              const std::function<void(const SqlRow&)>& row);
    /// The first column of the first row, if there is a row.
    std::optional<std::string> text(const std::string& sql,
                                    const std::vector<SqlValue>& parameters = {});

    /// Runs the work as one transaction: all of it is committed before this returns, or, when the
    /// work throws, none of it is.
    void transaction(const std::function<void()>& work);

private:
    explicit Database(sqlite3* connection) : _connection(connection) {}
    sqlite3_stmt* prepared(const std::string& sql, const std::vector<SqlValue>& parameters);
    void execute(const char* sql);
    [[noreturn]] void fail(const std::string& what);

    sqlite3* _connection;
    std::map<std::string, sqlite3_stmt*> _statements;
};

} // namespace server
