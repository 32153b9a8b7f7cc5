#pragma once

#include "engine/host/Page.h"

namespace hosts {

/// The hosting page, through its object `window.vovuzazuz`: launch parameters under
/// `parameters`, the build's settings under `settings`, the page's functions under `functions`
/// (or any function reached from the window, as "console.log"), and `callback(name, ...values)`
/// to call the program.
///
/// It adds the page function "handCursor" (true or false), with which the game shows a hand
/// over what can be clicked; a page may bring its own.
class BrowserPage : public engine::Page {
public:
    BrowserPage();
    ~BrowserPage() override;
    BrowserPage(const BrowserPage&) = delete;
    BrowserPage& operator=(const BrowserPage&) = delete;

    bool isPresent() const override;
    std::map<std::string, std::string> launchParameters() const override;
    std::string call(const std::string& function,
                     const std::vector<std::string>& arguments) override;
    void expose(const std::string& name,
                engine::Callback<const std::vector<std::string>&> callback) override;

    /// The build's settings that the page hands the program, such as its application secret.
    static std::map<std::string, std::string> settings();

    /// From the page's script: the values of the callback under way, then its name.
    static void addArgument(std::string value);
    /// Whether a callback of the program heard it.
    static bool deliver(const std::string& name);

private:
    static inline BrowserPage* _instance = nullptr;
    std::map<std::string, engine::Callback<const std::vector<std::string>&>> _callbacks;
    std::vector<std::string> _arguments;
};

} // namespace hosts
