#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Callback.h"

namespace engine {

/// The web page that hosts the game: its launch parameters, named calls into its scripts and
/// named callbacks from them. Values cross as JSON texts.
///
/// Where there is no page, there are no parameters, calls answer "null" and no callback comes.
class Page {
public:
    virtual ~Page() = default;

    virtual bool isPresent() const = 0;
    virtual std::map<std::string, std::string> launchParameters() const = 0;

    /// Calls a function of the page's scripts by name, and gives its answer.
    virtual std::string call(const std::string& function,
                             const std::vector<std::string>& arguments) = 0;
    /// Lets the page's scripts call back under the name, until the owner is gone. A later
    /// callback under the same name replaces an earlier one.
    virtual void expose(const std::string& name,
                        Callback<const std::vector<std::string>&> callback) = 0;
};

} // namespace engine
