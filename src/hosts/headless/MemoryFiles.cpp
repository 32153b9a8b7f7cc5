/*
 * Keeps assets and stored files in two separate maps. Assets are answered through later(), while
 * the storage calls return their result directly. The storage fault is consulted on each storage
 * call and never affects assets: Refusing stops all four operations, Full stops only writes.
 */
#include "hosts/headless/MemoryFiles.h"

#include "hosts/common/AssetPaths.h"
#include "hosts/common/Later.h"

namespace hosts {

using engine::Failure;

void MemoryFiles::addAsset(const std::string& path, engine::Bytes content) {
    // Adding and reading both pass the path through assetPathInPackage, so that they agree on the
    // key; adding the same path again replaces the content.
    _assets[assetPathInPackage(path)] = std::move(content);
}

void MemoryFiles::readAsset(const std::string& path,
                            engine::Callback<const engine::Result<engine::Bytes>&> done) {
    const auto found = _assets.find(assetPathInPackage(path));
    if (found == _assets.end()) {
        later(std::move(done), engine::Result<engine::Bytes>(
                                   Failure{.kind = Failure::Kind::Missing, .message = path}));
    } else {
        later(std::move(done), engine::Result<engine::Bytes>(found->second));
    }
}

engine::Result<engine::Bytes> MemoryFiles::readStored(const std::string& name) {
    const auto found = _stored.find(name);
    // Checked before the lookup's result is used, so a refusing storage reports Refused even for a
    // name that does not exist.
    if (_fault == StorageFault::Refusing) {
        return fault().failure();
    }
    if (found == _stored.end()) {
        return Failure{.kind = Failure::Kind::Missing, .message = name};
    }
    return found->second;
}

engine::Status MemoryFiles::writeStored(const std::string& name, const engine::Bytes& content) {
    // Either fault stops the write before the map changes, so earlier content under the name
    // survives, and a full storage refuses even to replace it with something smaller.
    if (auto status = fault(); !status) {
        return status;
    }
    _stored[name] = content;
    return {};
}

engine::Status MemoryFiles::removeStored(const std::string& name) {
    if (_fault == StorageFault::Refusing) {
        return fault();
    }
    // Removing a name that is not stored succeeds too.
    _stored.erase(name);
    return {};
}

engine::Status MemoryFiles::renameStored(const std::string& from, const std::string& to) {
    if (_fault == StorageFault::Refusing) {
        return fault();
    }
    // Taking the entry out first lets its content move to the new name without a copy. A file
    // already stored as `to` is replaced, but stays untouched when `from` is missing.
    auto found = _stored.extract(from);
    if (found.empty()) {
        return Failure{.kind = Failure::Kind::Missing, .message = from};
    }
    _stored.insert_or_assign(to, std::move(found.mapped()));
    return {};
}

engine::Status MemoryFiles::fault() const {
    switch (_fault) {
    case StorageFault::Refusing:
        return Failure{.kind = Failure::Kind::Refused, .message = "storage is switched off"};
    case StorageFault::Full:
        return Failure{.kind = Failure::Kind::Full, .message = "no space left"};
    case StorageFault::None:
        break;
    }
    return {};
}

} // namespace hosts
