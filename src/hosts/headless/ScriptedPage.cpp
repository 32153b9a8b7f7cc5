/*
 * Plays the hosting page by recording calls and holding the program's callbacks, both only while
 * the page is present. The page must therefore be made present before the program exposes
 * anything, or callBack() will not find it.
 */
#include "hosts/headless/ScriptedPage.h"

namespace hosts {

std::map<std::string, std::string> ScriptedPage::launchParameters() const {
    return _isPresent ? _parameters : std::map<std::string, std::string>();
}

std::string ScriptedPage::call(const std::string& function,
                               const std::vector<std::string>& arguments) {
    if (!_isPresent) {
        return "null";
    }
    _calls.push_back({function, arguments});
    return "null";
}

void ScriptedPage::expose(const std::string& name,
                          engine::Callback<const std::vector<std::string>&> callback) {
    if (_isPresent) {
        _exposed[name] = std::move(callback);
    }
}

bool ScriptedPage::callBack(const std::string& name, const std::vector<std::string>& arguments) {
    const auto exposed = _exposed.find(name);
    // An empty callback counts as not exposed, since calling it would fail.
    if (exposed == _exposed.end() || !exposed->second) {
        return false;
    }
    exposed->second(arguments);
    return true;
}

} // namespace hosts
