/*
 * Asset reads are answered through a callback passed to `later`, while stored files are read and
 * written directly through `_storage`. An asset path is first reduced to its form inside the
 * package, then looked up among the provided contents, and only then read from the assets folder.
 */
#include "hosts/desktop/DesktopFiles.h"

#include <fstream>
#include <iterator>

#include "hosts/common/AssetPaths.h"
#include "hosts/common/Later.h"

namespace hosts {

using engine::Failure;

namespace {

// Opens in binary mode so that no byte is translated. A file that cannot be opened is reported as
// Missing.
engine::Result<engine::Bytes> readWhole(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return Failure{.kind = Failure::Kind::Missing, .message = "no asset " + path};
    }
    return engine::Bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

} // namespace

DesktopFiles::DesktopFiles(std::string assetsFolder, std::string dataFolder)
    : _assetsFolder(std::move(assetsFolder)), _storage(std::move(dataFolder)) {}

void DesktopFiles::readAsset(const std::string& path,
                             engine::Callback<const engine::Result<engine::Bytes>&> done) {
    const std::string inPackage = assetPathInPackage(path);
    // An empty result marks a path that is refused before either the provided contents or the disk
    // is consulted.
    if (inPackage.empty()) {
        later(std::move(done), engine::Result<engine::Bytes>(Failure{
                                   .kind = Failure::Kind::Refused, .message = "outside: " + path}));
        return;
    }
    if (const auto provided = _provided.find(inPackage); provided != _provided.end()) {
        // The content is copied, so the same path can be read again.
        later(std::move(done), engine::Result<engine::Bytes>(provided->second));
        return;
    }
    later(std::move(done), readWhole(_assetsFolder + "/" + inPackage));
}

void DesktopFiles::provide(const std::string& path, engine::Bytes content) {
    // The key goes through the same conversion as in `readAsset`, or the lookup there would miss
    // it. Providing a path again replaces its content.
    _provided[assetPathInPackage(path)] = std::move(content);
}

engine::Result<engine::Bytes> DesktopFiles::readStored(const std::string& name) {
    return _storage.read(name);
}

engine::Status DesktopFiles::writeStored(const std::string& name, const engine::Bytes& content) {
    return _storage.write(name, content);
}

engine::Status DesktopFiles::removeStored(const std::string& name) {
    return _storage.remove(name);
}

} // namespace hosts
