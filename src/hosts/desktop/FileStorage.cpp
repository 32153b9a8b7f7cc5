/*
 * Keeps named files in one folder through POSIX calls and sorts system errors into kinds that a
 * caller can act on. Reading, writing, removing and renaming check the name before it becomes a
 * path. A write runs in a fixed order: fill a temporary file, sync it, close it, rename it over
 * the target, then sync the folder. The first step to fail decides the status and skips the
 * rename, so the old content stays.
 */
#include "hosts/desktop/FileStorage.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hosts {

using engine::Failure;

namespace {

constexpr const char* TEMPORARY_SUFFIX = ".part";
constexpr const char* PROBE_NAME = ".writable";

// A slash would lead out of the folder or below it, and "." and ".." are folders themselves. Only
// those exact names are refused, so "a..b" passes.
bool isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

} // namespace

// A used-up quota (EDQUOT) counts as Full just like a full disk. Errors not listed, such as
// EACCES, become Refused, and the system's text stays in the message.
Failure failureOfError(int error, const std::string& what) {
    const std::string message = what + ": " + std::strerror(error);
    switch (error) {
    case ENOENT:
        return {.kind = Failure::Kind::Missing, .message = message};
    case ENOSPC:
    case EDQUOT:
        return {.kind = Failure::Kind::Full, .message = message};
    default:
        return {.kind = Failure::Kind::Refused, .message = message};
    }
}

FileStorage::FileStorage(std::string folder, int mode)
    : _folder(std::move(folder)), _mode(mode), _write(::write) {}

std::string FileStorage::pathOf(const std::string& name) const {
    return _folder + "/" + name;
}

engine::Status FileStorage::prepare() const {
    std::error_code error;
    std::filesystem::create_directories(_folder, error);
    if (error) {
        return failureOfError(error.value(), "cannot make " + _folder);
    }
    // Only a real write shows whether the folder takes files.
    if (auto probe = write(PROBE_NAME, {}); !probe) {
        return probe;
    }
    // A probe that cannot be removed makes the folder count as unprepared too.
    return remove(PROBE_NAME);
}

engine::Result<engine::Bytes> FileStorage::read(const std::string& name) const {
    if (!isPlainName(name)) {
        return Failure{.kind = Failure::Kind::Refused, .message = "not a file name: " + name};
    }
    std::ifstream file(pathOf(name), std::ios::binary);
    if (!file) {
        return failureOfError(errno, "cannot read " + name);
    }
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    engine::Bytes content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        return Failure{.kind = Failure::Kind::Damaged, .message = "cannot read " + name};
    }
    return content;
}

engine::Status FileStorage::write(const std::string& name, const engine::Bytes& content) const {
    if (!isPlainName(name)) {
        return Failure{.kind = Failure::Kind::Refused, .message = "not a file name: " + name};
    }
    // The temporary file lies in the same folder because a rename is atomic only within one file
    // system.
    const std::string temporary = pathOf(name) + TEMPORARY_SUFFIX;
    // O_TRUNC drops what an interrupted write may have left under this name. The mode applies only
    // when the file is created.
    const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, _mode);
    if (file < 0) {
        return failureOfError(errno, "cannot write " + name);
    }
    engine::Status status = writeAll(file, content);
    // The sync comes before the rename; otherwise a crash could leave the new name on content that
    // never reached the disk.
    if (status && ::fsync(file) != 0) {
        status = failureOfError(errno, "cannot sync " + name);
    }
    // The file is closed even after a failure, but a close error does not replace an earlier one.
    if (::close(file) != 0 && status) {
        status = failureOfError(errno, "cannot close " + name);
    }
    if (status && ::rename(temporary.c_str(), pathOf(name).c_str()) != 0) {
        status = failureOfError(errno, "cannot replace " + name);
    }
    if (!status) {
        ::unlink(temporary.c_str());
        return status;
    }
    syncFolder();
    return status;
}

void FileStorage::syncFolder() const {
    // The rename is only as durable as the folder's own entry. A failure here leaves a good
    // file that a crash at this moment could still lose, which a caller cannot help.
    const int folder = ::open(_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

// The write function may take fewer bytes than offered: if it takes 4 of 10, the next turn offers
// 6 from offset 4.
engine::Status FileStorage::writeAll(int file, const engine::Bytes& content) const {
    for (std::size_t written = 0; written < content.size();) {
        const ssize_t count = _write(file, content.data() + written, content.size() - written);
        // A signal interrupted the call before any byte was taken, so the same range is offered
        // again.
        if (count < 0 && errno == EINTR) {
            continue;
        }
        // A count of 0 would repeat forever and sets no errno, so it is reported as a full disk.
        if (count <= 0) {
            return failureOfError(count < 0 ? errno : ENOSPC, "cannot write");
        }
        written += static_cast<std::size_t>(count);
    }
    return {};
}

engine::Status FileStorage::remove(const std::string& name) const {
    if (!isPlainName(name)) {
        return Failure{.kind = Failure::Kind::Refused, .message = "not a file name: " + name};
    }
    // A file that is already gone counts as removed, so removing twice succeeds.
    if (::unlink(pathOf(name).c_str()) != 0 && errno != ENOENT) {
        return failureOfError(errno, "cannot remove " + name);
    }
    return {};
}

engine::Status FileStorage::rename(const std::string& from, const std::string& to) const {
    if (!isPlainName(from) || !isPlainName(to)) {
        return Failure{.kind = Failure::Kind::Refused, .message = "not a file name: " + from};
    }
    if (::rename(pathOf(from).c_str(), pathOf(to).c_str()) != 0) {
        return failureOfError(errno, "cannot rename " + from);
    }
    syncFolder();
    return {};
}

} // namespace hosts
