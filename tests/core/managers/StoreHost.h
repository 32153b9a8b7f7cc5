#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Console.h"
#include "hosts/headless/HeadlessHost.h"

namespace core {

/// Storage that counts its writes, and that can be cut off as a power failure would: after the
/// writes allowed, none reaches the disk. Each write that does is whole, as the host promises.
class CuttingFiles : public engine::Files {
public:
    explicit CuttingFiles(hosts::MemoryFiles& disk) : _disk(disk) {}

    void cutAfter(int writes) { _writesLeft = writes; }
    void failReads(bool failing) { _failReads = failing; }
    int writes() const { return _writes; }

    void readAsset(const std::string& path,
                   engine::Callback<const engine::Result<engine::Bytes>&> done) override {
        _disk.readAsset(path, std::move(done));
    }
    engine::Result<engine::Bytes> readStored(const std::string& name) override {
        if (_failReads) {
            return engine::Failure{.kind = engine::Failure::Kind::Refused, .message = "locked"};
        }
        return _disk.readStored(name);
    }
    engine::Status writeStored(const std::string& name, const engine::Bytes& content) override {
        return change([&] { return _disk.writeStored(name, content); });
    }
    engine::Status renameStored(const std::string& from, const std::string& to) override {
        return change([&] { return _disk.renameStored(from, to); });
    }
    engine::Status removeStored(const std::string& name) override {
        return _disk.removeStored(name);
    }

private:
    template <class Change>
    engine::Status change(Change&& apply) {
        if (_writesLeft && *_writesLeft <= 0) {
            return engine::Failure{.kind = engine::Failure::Kind::Refused, .message = "cut off"};
        }
        if (_writesLeft) {
            --*_writesLeft;
        }
        const engine::Status changed = apply();
        _writes += changed.isOk() ? 1 : 0;
        return changed;
    }

    hosts::MemoryFiles& _disk;
    std::optional<int> _writesLeft;
    bool _failReads = false;
    int _writes = 0;
};

/// The headless host, with storage that counts and cuts its writes and a console that is kept.
class StoreHost : public hosts::HeadlessHost {
public:
    engine::Files& files() override { return _cutting; }
    CuttingFiles& cutting() { return _cutting; }
    const engine::Bytes& stored(const std::string& name) { return memoryFiles().stored().at(name); }
    bool hasStored(const std::string& name) { return memoryFiles().stored().contains(name); }

    std::vector<std::string> lines;

private:
    CuttingFiles _cutting{memoryFiles()};
    engine::Console _console{[this](std::string_view line) { lines.emplace_back(line); }};
};

} // namespace core
