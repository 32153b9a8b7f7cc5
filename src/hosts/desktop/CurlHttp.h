#pragma once

#include <memory>
#include <vector>

#include "engine/host/Http.h"

namespace hosts {

/// HTTP through libcurl's multi interface, which the main loop polls: no thread of its own.
class CurlHttp : public engine::Http {
public:
    CurlHttp();
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    void send(engine::HttpRequest request,
              engine::Callback<const engine::Result<engine::HttpResponse>&> done) override;

    /// Moves the transfers on, cancels those whose owners are gone and answers those that ended.
    void poll();
    int pendingCount() const { return static_cast<int>(_transfers.size()); }

private:
    struct Transfer;

    void cancelAbandoned();
    void answerFinished();

    void* _multi;
    std::vector<std::unique_ptr<Transfer>> _transfers;
};

} // namespace hosts
