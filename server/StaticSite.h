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

private:
    std::optional<std::filesystem::path> resolve(const std::string& path) const;

    std::filesystem::path _folder;
    std::mutex _lock;
    std::map<std::string, std::string> _compressed;
};

} // namespace server
