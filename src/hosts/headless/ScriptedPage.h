#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/host/Page.h"

namespace hosts {

/// A hosting page for tests: absent until told otherwise, then with the launch parameters set,
/// keeping every call into its scripts, and calling back what the program exposed when asked.
class ScriptedPage : public engine::Page {
public:
    struct Call {
        std::string function;
        std::vector<std::string> arguments;
    };

    void setPresent(bool present) { _isPresent = present; }
    void setLaunchParameters(std::map<std::string, std::string> parameters) {
        _parameters = std::move(parameters);
    }
    const std::vector<Call>& calls() const { return _calls; }
    /// Calls back as the page's scripts would; false when nothing was exposed under the name.
    bool callBack(const std::string& name, const std::vector<std::string>& arguments);

    bool isPresent() const override { return _isPresent; }
    std::map<std::string, std::string> launchParameters() const override;
    std::string call(const std::string& function,
                     const std::vector<std::string>& arguments) override;
    void expose(const std::string& name,
                engine::Callback<const std::vector<std::string>&> callback) override;

private:
    std::map<std::string, std::string> _parameters;
    std::vector<Call> _calls;
    std::map<std::string, engine::Callback<const std::vector<std::string>&>> _exposed;
    bool _isPresent = false;
};

} // namespace hosts
