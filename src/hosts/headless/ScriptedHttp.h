#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Actor.h"
#include "engine/host/Http.h"

namespace hosts {

/// HTTP answered by the test's own handlers, in virtual time, with the faults of a bad network.
///
/// A request goes to the handler of the longest prefix of its address; with none it is a 404.
class ScriptedHttp : public engine::Http, protected engine::Actor {
public:
    using Handler = std::function<engine::HttpResponse(const engine::HttpRequest&)>;

    struct Faults {
        /// Seconds before each answer comes.
        double delay = 0;
        /// Every answer is a 500.
        bool failing = false;
        /// Every answer's body is cut short and its bytes scrambled.
        bool garbled = false;
        /// No connection can be made.
        bool offline = false;
    };

    void route(std::string prefix, Handler handler);
    void setFaults(Faults faults) { _faults = faults; }
    const Faults& faults() const { return _faults; }
    /// Every request sent so far.
    const std::vector<engine::HttpRequest>& requests() const { return _requests; }

    void send(engine::HttpRequest request,
              engine::Callback<const engine::Result<engine::HttpResponse>&> done) override;

private:
    engine::Result<engine::HttpResponse> answer(const engine::HttpRequest& request) const;

    std::vector<std::pair<std::string, Handler>> _routes;
    std::vector<engine::HttpRequest> _requests;
    Faults _faults;
};

} // namespace hosts
