/*
 * Finds and reads the files of one folder by request path, and derives a number that stands for
 * the folder's present state. A path is checked as text, resolved on disk and confirmed to lie
 * inside the folder before the file's kind is looked up and its content read. Kinds marked for it
 * are compressed here when the client accepts gzip, and the results are kept in a map under a
 * lock. When compression yields nothing, the plain content is used.
 */
#include "server/StaticSite.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <vector>

#include <zlib.h>

namespace server {
namespace {

struct FileKind {
    const char* extension;
    const char* contentType;
    /// The HTTP library compresses text itself; these are the other types that shrink well.
    bool compressHere;
};

constexpr FileKind KINDS[] = {
    {".html", "text/html; charset=utf-8", false},
    {".js", "application/javascript", false},
    {".mjs", "application/javascript", false},
    {".css", "text/css", false},
    {".json", "application/json", false},
    {".xml", "application/xml", false},
    {".svg", "image/svg+xml", false},
    {".txt", "text/plain; charset=utf-8", false},
    {".wasm", "application/wasm", true},
    {".atf", "application/octet-stream", true},
    {".bin", "application/octet-stream", true},
    {".ttf", "font/ttf", true},
    {".otf", "font/otf", true},
    {".png", "image/png", false},
    {".jpg", "image/jpeg", false},
    {".jpeg", "image/jpeg", false},
    {".webp", "image/webp", false},
    {".mp3", "audio/mpeg", false},
    {".ogg", "audio/ogg", false},
    {".wav", "audio/wav", false},
    {".ico", "image/x-icon", false},
};
constexpr FileKind UNKNOWN_KIND = {"", "application/octet-stream", false};
// Adding 16 to the window size of 15 makes zlib write a gzip header and trailer instead of its
// own.
constexpr int GZIP_WINDOW = 15 + 16;
constexpr int MEMORY_LEVEL = 8;

// The comparison is exact, so a name ending in .PNG falls to the unknown kind.
const FileKind& kindOf(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    for (const FileKind& kind : KINDS) {
        if (extension == kind.extension) {
            return kind;
        }
    }
    return UNKNOWN_KIND;
}

// An empty text means failure. It cannot be mistaken for a result, since even empty input yields a
// gzip header and trailer.
std::string gzip(const std::string& data) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, GZIP_WINDOW, MEMORY_LEVEL,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        return {};
    }
    std::string out(deflateBound(&stream, data.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    // The buffer was sized for the whole input, so a single finishing call should reach the end of
    // the stream; any other outcome counts as failure.
    const int outcome = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return outcome == Z_STREAM_END ? out : std::string();
}

/// Size and time of the last change, which change with the file's content.
std::string tagOf(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    const auto changed = std::filesystem::last_write_time(file, error);
    // The W/ prefix marks a weak tag, which suits a tag shared by the compressed and the plain
    // form of a file.
    return "W/\"" + std::to_string(size) + "-" +
           std::to_string(changed.time_since_epoch().count()) + "\"";
}

std::optional<std::string> readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

} // namespace

StaticSite::StaticSite(std::filesystem::path folder) : _folder(std::move(folder)) {}

// Works from each file's relative path, size and time without reading its content, so a rewrite
// with the same bytes still counts as a change. A folder that is unset or absent gives the number
// of an empty list.
long StaticSite::revision() const {
    constexpr std::uint64_t FNV_OFFSET = 14695981039346656037ULL;
    constexpr std::uint64_t FNV_PRIME = 1099511628211ULL;
    constexpr std::uint64_t RANGE = 999999999;
    std::error_code error;
    std::vector<std::string> entries;
    if (!_folder.empty()) {
        for (auto it = std::filesystem::recursive_directory_iterator(_folder, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (it->is_regular_file(error)) {
                entries.push_back(std::filesystem::relative(it->path(), _folder, error).string() +
                                  " " + tagOf(it->path()));
            }
        }
    }
    // The walk's order is the file system's: sorted, the same files give the same number.
    std::sort(entries.begin(), entries.end());
    std::uint64_t hash = FNV_OFFSET;
    for (const std::string& entry : entries) {
        // The line end keeps neighbouring entries apart in the hash.
        for (const char c : entry + '\n') {
            hash = (hash ^ static_cast<unsigned char>(c)) * FNV_PRIME;
        }
    }
    // The remainder is 0 to 999999998, so the result runs from 1 to 999999999: it is never 0 and
    // fits a 32-bit long.
    return static_cast<long>(hash % RANGE) + 1;
}

bool StaticSite::isSafePath(const std::string& path) {
    if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos ||
        path.find('\\') != std::string::npos) {
        return false;
    }
    std::size_t start = 1;
    while (start <= path.size()) {
        // For "/a/../b" the segments are "a" and then "..", which refuses the path. A name like
        // "a..b" passes, and so do empty segments.
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment(path.data() + start, end - start);
        if (segment == ".." || segment == ".") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> StaticSite::resolve(const std::string& path) const {
    std::error_code error;
    // The folder is looked up each time, since a build may make it after the server starts.
    const auto folder = std::filesystem::canonical(_folder, error);
    if (_folder.empty() || error || !isSafePath(path)) {
        return std::nullopt;
    }
    const std::string relative = path == "/" ? "index.html" : path.substr(1);
    const auto file = std::filesystem::canonical(folder / relative, error);
    // A path that does not exist has already failed in canonical. A directory is turned down here,
    // so a subfolder's address does not lead to its index page.
    if (error || !std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    // A link inside the folder must not lead out of it.
    const auto [end, rest] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
    // The comparison goes part by part, so /srv/site does not take in /srv/site2. It also stops a
    // path such as "//x", whose remainder "/x" is absolute and replaces the folder when joined.
    if (end != folder.end()) {
        return std::nullopt;
    }
    return file;
}

std::optional<SiteFile> StaticSite::file(const std::string& path, bool gzipAccepted) {
    const auto resolved = resolve(path);
    if (!resolved) {
        return std::nullopt;
    }
    const FileKind& kind = kindOf(*resolved);
    if (kind.compressHere && gzipAccepted) {
        // Keyed by the time of the last change too, so that a rebuilt file is compressed anew.
        std::error_code error;
        const auto changed = std::filesystem::last_write_time(*resolved, error);
        const std::string key =
            resolved->string() + "@" + std::to_string(changed.time_since_epoch().count());
        // The lock is held during compression too, so simultaneous requests for the same new file
        // compress it once, while others for compressed kinds wait.
        const std::lock_guard guard(_lock);
        auto found = _compressed.find(key);
        if (found == _compressed.end()) {
            auto content = readFile(*resolved);
            if (!content) {
                return std::nullopt;
            }
            // An empty outcome is stored as well, so a failed compression is not tried again until
            // the file's time changes.
            found = _compressed.emplace(key, gzip(*content)).first;
        }
        if (!found->second.empty()) {
            return SiteFile{found->second, kind.contentType, true, tagOf(*resolved)};
        }
    }
    auto content = readFile(*resolved);
    if (!content) {
        return std::nullopt;
    }
    return SiteFile{std::move(*content), kind.contentType, false, tagOf(*resolved)};
}

} // namespace server
