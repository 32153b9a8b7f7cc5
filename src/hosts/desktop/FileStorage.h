#pragma once

#include <functional>
#include <string>

#include <sys/types.h>

#include "engine/base/Result.h"
#include "engine/host/Bytes.h"

namespace hosts {

/// Files of one folder, each written whole and atomically: the content goes to a temporary file
/// beside it, is synced, and takes the file's place by a rename. A write that fails or is cut
/// off leaves the old content.
class FileStorage {
public:
    /// How the bytes reach the disk; a test puts a failing one in its place.
    using WriteFunction = std::function<ssize_t(int file, const void* bytes, size_t count)>;

    explicit FileStorage(std::string folder, int mode = DEFAULT_MODE);

    const std::string& folder() const { return _folder; }
    void setWriteFunction(WriteFunction write) { _write = std::move(write); }

    /// Makes the folder if need be and tells whether files can be written in it.
    engine::Status prepare() const;

    engine::Result<engine::Bytes> read(const std::string& name) const;
    engine::Status write(const std::string& name, const engine::Bytes& content) const;
    engine::Status remove(const std::string& name) const;
    /// Gives the file another name, replacing a file of that name, without reading it.
    engine::Status rename(const std::string& from, const std::string& to) const;

    static constexpr int DEFAULT_MODE = 0644;
    static constexpr int PRIVATE_MODE = 0600;

private:
    std::string pathOf(const std::string& name) const;
    engine::Status writeAll(int file, const engine::Bytes& content) const;
    void syncFolder() const;

    std::string _folder;
    int _mode;
    WriteFunction _write;
};

/// The failure that a system error number stands for.
engine::Failure failureOfError(int error, const std::string& what);

} // namespace hosts
