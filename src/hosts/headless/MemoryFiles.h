#pragma once

#include <map>
#include <string>

#include "engine/host/Files.h"

namespace hosts {

/// Assets and storage held in memory, with the faults of a real disk on demand.
class MemoryFiles : public engine::Files {
public:
    enum class StorageFault { None, Refusing, Full };

    void addAsset(const std::string& path, engine::Bytes content);
    void setStorageFault(StorageFault fault) { _fault = fault; }
    /// What is stored, by name.
    const std::map<std::string, engine::Bytes>& stored() const { return _stored; }

    void readAsset(const std::string& path,
                   engine::Callback<const engine::Result<engine::Bytes>&> done) override;
    engine::Result<engine::Bytes> readStored(const std::string& name) override;
    engine::Status writeStored(const std::string& name, const engine::Bytes& content) override;
    engine::Status removeStored(const std::string& name) override;
    engine::Status renameStored(const std::string& from, const std::string& to) override;

private:
    engine::Status fault() const;

    std::map<std::string, engine::Bytes> _assets;
    std::map<std::string, engine::Bytes> _stored;
    StorageFault _fault = StorageFault::None;
};

} // namespace hosts
