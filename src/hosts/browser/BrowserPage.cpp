/*
 * Carries calls and values between the program and the page's script, in both directions. Outward,
 * a call passes its arguments as one JSON list and gets text back, and maps of texts are filled by
 * the script through a sink pointer. Inward, the script first hands over the values one at a time
 * and then the callback's name, which reaches the object through the static `_instance`.
 */
#include "hosts/browser/BrowserPage.h"

#include <cstdlib>

#include <emscripten/emscripten.h>

using Parameters = std::map<std::string, std::string>;

extern "C" {
int browser_page_present();
void browser_page_texts(const char* member, Parameters* sink);
char* browser_page_call(const char* name, const char* argumentsJson);
void browser_page_install();

EMSCRIPTEN_KEEPALIVE void browser_page_parameter(Parameters* sink, const char* name,
                                                 const char* value) {
    (*sink)[name] = value;
}

EMSCRIPTEN_KEEPALIVE void browser_page_argument(const char* value) {
    hosts::BrowserPage::addArgument(value);
}

EMSCRIPTEN_KEEPALIVE int browser_page_deliver(const char* name) {
    return hosts::BrowserPage::deliver(name) ? 1 : 0;
}
}

namespace hosts {

BrowserPage::BrowserPage() {
    // The exported C functions have no object of their own, so this pointer must be set before the
    // script can call in.
    _instance = this;
    browser_page_install();
}

BrowserPage::~BrowserPage() {
    // From here on, values from the page are dropped and deliveries answer false.
    _instance = nullptr;
}

bool BrowserPage::isPresent() const {
    return browser_page_present() != 0;
}

Parameters BrowserPage::launchParameters() const {
    Parameters parameters;
    browser_page_texts("parameters", &parameters);
    return parameters;
}

Parameters BrowserPage::settings() {
    Parameters settings;
    browser_page_texts("settings", &settings);
    return settings;
}

std::string BrowserPage::call(const std::string& function,
                              const std::vector<std::string>& arguments) {
    std::string list = "[";
    for (const std::string& argument : arguments) {
        // Arguments are joined as they are, so each must already be JSON: `1` and `"a"` become
        // `[1,"a"]`. The size is above 1 once something follows the bracket, which keeps a comma
        // off the first.
        list += (list.size() > 1 ? "," : "") + argument;
    }
    list += "]";
    char* answer = browser_page_call(function.c_str(), list.c_str());
    std::string text(answer);
    // The answer's memory passes to this side, so it is copied into the string before it is freed.
    std::free(answer);
    return text;
}

void BrowserPage::expose(const std::string& name,
                         engine::Callback<const std::vector<std::string>&> callback) {
    _callbacks[name] = std::move(callback);
}

void BrowserPage::addArgument(std::string value) {
    if (_instance) {
        _instance->_arguments.push_back(std::move(value));
    }
}

bool BrowserPage::deliver(const std::string& name) {
    if (!_instance) {
        return false;
    }
    // The values are taken out before the name is looked up, so that a name nobody exposed leaves
    // nothing behind for the next delivery, and a callback that leads to another delivery starts
    // that one with an empty list.
    const std::vector<std::string> arguments = std::exchange(_instance->_arguments, {});
    const auto found = _instance->_callbacks.find(name);
    if (found == _instance->_callbacks.end() || !found->second) {
        return false;
    }
    // A copy, since the callback may replace itself.
    const auto callback = found->second;
    callback(arguments);
    return true;
}

} // namespace hosts
