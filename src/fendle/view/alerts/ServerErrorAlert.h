#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/ui/Alert.h"
#include "core/ui/Button.h"
#include "engine/base/Callback.h"

namespace fendle {

/// Tells the player of an error by a text key that its sender chose, and for a fatal error stops
/// the game for good: on the web it has no button and stays, on mobile its OK button quits.
///
/// It reads before anything else has loaded: every text, layout value and picture that is not
/// there yet has a built-in stand-in, so the alert of a start that could not load its data is
/// still clear. A callback given to `open` runs once, as the alert begins to close.
class ServerErrorAlert : public core::Alert {
public:
    static constexpr std::string_view ID = "serverErrorAlert";
    static constexpr std::string_view FATAL_ERROR = "fatalError";
    static constexpr std::string_view SIMPLE_ERROR = "simpleError";
    static constexpr std::string_view TITLE_KEY = "alert_serverError_title";
    static constexpr std::string_view OK_KEY = "button_ok";

    /// Raises the open-alert event with the start parameters {type, error, errorParams}; the
    /// callback is kept until the alert that it opens takes it.
    static void open(std::string_view type, std::string_view error,
                     engine::Callback<> callback = nullptr,
                     const engine::Value& errorParams = nullptr);
    /// The text of a key in the current language, or the built-in one while it has none.
    static std::string textOf(std::string_view key);
    /// The text with each "%" and index replaced by the parameter of that index, from the last
    /// to the first; places beyond the list stay as written.
    static std::string withParameters(std::string text, const engine::Value& parameters);

    ServerErrorAlert();

    core::Button* okButton() const { return _okButton.get(); }
    bool isFatal() const;

protected:
    void createChildren() override;
    void onClose() override;

private:
    void makeSupport();
    void makeTexts();
    void makeOkButton();
    engine::Ref<core::Button> makeFallbackButton(const std::string& label);
    void takeCallback();

    static inline std::map<int, engine::Callback<>> _pendingCallbacks;
    static inline int _lastCallbackId = 0;

    engine::Ref<core::Button> _okButton;
    engine::Callback<> _callback;
};

} // namespace fendle
