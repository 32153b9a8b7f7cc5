#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace server {

/// One file of the site, ready to send.
struct SiteFile {
    std::string body;
    std::string contentType;
    bool compressed = false;
    /// Names this content of the file: its size and the time of its last change.
    std::string tag;
};

/// The web game's files, served from the site's folder and from nowhere else. A path with "..",
/// a backslash or a NUL byte, and a path that leads out of the folder through a link, is refused.
/// Files go out compressed when the browser takes it, and are kept compressed in memory.
class StaticSite {
public:
    explicit StaticSite(std::filesystem::path folder);

    /// The file at that address path ("/" gives the page), when there is one.
    std::optional<SiteFile> file(const std::string& path, bool gzipAccepted);
    /// Whether a path may name a file of the site at all.
    static bool isSafePath(const std::string& path);
    /// A number that changes whenever a file of the site changes, is added or is removed, so
    /// that addresses that carry it may be cached for good. Never 0.
    long revision() const;

private:
    std::optional<std::filesystem::path> resolve(const std::string& path) const;

    std::filesystem::path _folder;
    std::mutex _lock;
    std::map<std::string, std::string> _compressed;
};

} // namespace server
