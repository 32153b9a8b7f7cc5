#pragma once

#include <memory>
#include <string>

#include "engine/load/LoadQueue.h"

namespace core {

/// One file that the asset manager loads on its own: a data file, a photo or a clip library.
/// The manager keeps it until it is in; a caller may keep it too, to look at it or to end it.
class AssetLoad {
public:
    explicit AssetLoad(std::string address) : _address(std::move(address)) {}

    const std::string& address() const { return _address; }
    bool isLoading() const { return _queue && _queue->isLoading(); }
    /// What was read, once it is in: the text or the bytes, or the failure.
    const engine::Loaded& result() const { return _result; }
    /// Ends the load; its callbacks are not called.
    void cancel() { _queue.reset(); }

private:
    friend class AssetsManager;

    std::string _address;
    std::unique_ptr<engine::LoadQueue> _queue;
    engine::Loaded _result;
};

} // namespace core
