#include "fendle/view/alerts/ServerErrorAlert.h"

#include <utility>

#include "core/managers/AssetsManager.h"
#include "core/managers/LangManager.h"
#include "core/managers/LayoutManager.h"
#include "core/ui/Button.h"
#include "core/utils/StringUtil.h"
#include "engine/scene/Image.h"
#include "engine/scene/Quad.h"
#include "engine/scene/Stage.h"
#include "engine/scene/TextField.h"
#include "fendle/Context.h"
#include "fendle/GameBase.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/view/components/LoadingIndicator.h"

namespace fendle {
namespace {

using engine::Value;

// Stands before an index in a text, as in "%0" for the first parameter.
constexpr std::string_view ARGUMENT_PLACE = "%";

/// What the player reads while the game's texts have not loaded, in the reference language.
constexpr std::pair<std::string_view, std::string_view> BUILT_IN_TEXTS[] = {
    {"alert_serverError_title", "Sorry!"},
    {"alert_serverError_gameData", "The game could not be loaded.\nPlease try again later."},
    {"alert_serverError_assets",
     "The game's pictures could not be loaded.\nPlease try again later."},
    {"alert_serverError_offline",
     "The game server cannot be reached.\nPlease check the connection and try again."},
    {"button_ok", "OK"},
};

/// The look while the layout and the panels' art have not loaded: a cream card in a biscuit
/// crust, brown text on it and a green button.
constexpr double FALLBACK_WIDTH = 480;
// The parts share these 300 units of height: title from 24 to 68, message from 80 to 200, button
// from 220 to 276. A change to one may need the others moved.
constexpr double FALLBACK_HEIGHT = 300;
constexpr double FALLBACK_CRUST = 8;
constexpr engine::Color CRUST_COLOR = 0xd98f35;
constexpr engine::Color CREAM_COLOR = 0xfffaf0;
constexpr engine::Color TEXT_COLOR = 0x7a3d12;
constexpr engine::Color BUTTON_COLOR = 0x52c93a;
constexpr engine::Color BUTTON_LINE_COLOR = 0x238f2a;
constexpr double FALLBACK_BUTTON_WIDTH = 160;
constexpr double FALLBACK_BUTTON_HEIGHT = 56;
constexpr double FALLBACK_BUTTON_LINE = 4;
constexpr double FALLBACK_BUTTON_MARGIN = 24;

// Leaves three crusts free on each side: x is 24 and the width 480 - 48 = 432.
core::TextStyle fallbackStyle(const char* font, double size, double y, double height) {
    core::TextStyle style;
    style.font = font;
    style.size = size;
    style.color = TEXT_COLOR;
    style.x = static_cast<int>(FALLBACK_CRUST * 3);
    style.y = static_cast<int>(y);
    style.width = static_cast<int>(FALLBACK_WIDTH - FALLBACK_CRUST * 6);
    style.height = static_cast<int>(height);
    return style;
}

const core::TextStyle FALLBACK_TITLE = fallbackStyle("Merge Pro Bold", 30, 24, 44);
const core::TextStyle FALLBACK_MESSAGE = fallbackStyle("Merge Pro", 22, 80, 120);
// The label sits inside the button and not on the card, so it starts at x 0 and takes the button's
// width of 160.
const core::TextStyle FALLBACK_LABEL = [] {
    core::TextStyle style = fallbackStyle("Merge Pro Bold", 24, 0, FALLBACK_BUTTON_HEIGHT);
    style.x = 0;
    style.width = static_cast<int>(FALLBACK_BUTTON_WIDTH);
    style.color = 0xffffff;
    return style;
}();

bool hasLayout(std::string_view path) {
    return core::LayoutManager::has(path);
}

/// The art, when it has loaded and so has the layout that places it: the alert also comes up
/// when the game data is damaged, and art without its place would pile up in a corner.
engine::Texture placedTexture(std::string_view name, std::string_view place) {
    // The container is asked first, because the alert may open before an assets manager is
    // registered.
    if (!Context::container().has<core::AssetsManager>() || !hasLayout(place)) {
        return {};
    }
    return Context::assetsManager().getTexture(name);
}

// Each style falls back separately, so a layout that lacks one path still serves the others.
core::TextStyle styleOf(std::string_view path, const core::TextStyle& fallback) {
    return hasLayout(path) ? core::LayoutManager::askStyle(Value(path)) : fallback;
}

} // namespace

void ServerErrorAlert::open(std::string_view type, std::string_view error,
                            engine::Callback<> callback, const engine::Value& errorParams) {
    Value initObj = Value::object({{"type", type}, {"error", error}});
    // Left out when there are none, so that the start parameters hold only what was given.
    if (!errorParams.isNull() && !errorParams.isUndefined()) {
        initObj.set("errorParams", errorParams);
    }
    if (callback) {
        // The number is raised before use, so the first callback gets 1 and 0 stands for none.
        _pendingCallbacks[++_lastCallbackId] = std::move(callback);
        initObj.set("callback", _lastCallbackId);
    }
    OpenAlertEvent event;
    event.initObj = initObj;
    // The callback must be in the map before this, since the alert looks for it while it creates
    // its children.
    Context::dispatcher()->dispatch(OpenAlertEvent::SERVER_ERROR_ALERT, event);
}

std::string ServerErrorAlert::textOf(std::string_view key) {
    if (Context::container().has<core::LangManager>()) {
        std::string text = Context::langManager().getLang(key);
        // Getting the key itself back is taken to mean that the language has no such text, and the
        // search goes on in the built-in ones.
        if (text != key) {
            return text;
        }
    }
    for (const auto& [builtInKey, text] : BUILT_IN_TEXTS) {
        if (builtInKey == key) {
            return std::string(text);
        }
    }
    // With no text anywhere the player sees the key, which at least tells which error it was.
    return std::string(key);
}

std::string ServerErrorAlert::withParameters(std::string text, const engine::Value& parameters) {
    // Going from the last index down keeps "%10" whole: were "%1" replaced first with "x", "%10"
    // would turn into "x0". The test comes before the decrement takes effect, so an empty list
    // skips the loop although the index is unsigned.
    for (std::size_t index = parameters.size(); index-- > 0;) {
        text = core::StringUtil::replace(text, std::string(ARGUMENT_PLACE) + std::to_string(index),
                                         parameters[index].asText());
    }
    return text;
}

ServerErrorAlert::ServerErrorAlert() {
    lockBackground = true;
    centerOnScreen = true;
}

bool ServerErrorAlert::isFatal() const {
    return initObj["type"].asText() == FATAL_ERROR;
}

void ServerErrorAlert::createChildren() {
    takeCallback();
    makeSupport();
    makeTexts();
    makeOkButton();
    Alert::createChildren();
}

void ServerErrorAlert::takeCallback() {
    const auto pending = _pendingCallbacks.find(initObj["callback"].asInt());
    // An alert opened without a callback finds no entry and keeps its own callback empty.
    if (pending != _pendingCallbacks.end()) {
        _callback = std::move(pending->second);
        // Erased once taken, so no later alert can claim it and the static map does not grow.
        _pendingCallbacks.erase(pending);
    }
}

void ServerErrorAlert::makeSupport() {
    if (engine::Texture back = placedTexture("panels/alertBack", "ServerErrorAlert.support")) {
        support = engine::make<engine::Image>(back);
        core::LayoutManager::position(support.get(), Value("ServerErrorAlert.support"));
    } else {
        auto card = engine::make<engine::Sprite>();
        card->addChild(engine::make<engine::Quad>(FALLBACK_WIDTH, FALLBACK_HEIGHT, CRUST_COLOR));
        auto cream = engine::make<engine::Quad>(FALLBACK_WIDTH - 2 * FALLBACK_CRUST,
                                                FALLBACK_HEIGHT - 2 * FALLBACK_CRUST, CREAM_COLOR);
        cream->setPosition(FALLBACK_CRUST, FALLBACK_CRUST);
        card->addChild(cream);
        support = card;
    }
    addChild(support);
    if (engine::Texture decor = placedTexture("panels/exitGameDecor", "ServerErrorAlert.header")) {
        header = engine::make<engine::Image>(decor);
        core::LayoutManager::position(header.get(), Value("ServerErrorAlert.header"));
        addChild(header);
    }
}

void ServerErrorAlert::makeTexts() {
    title = textOf(TITLE_KEY);
    titleStyle = styleOf("ServerErrorAlert.titleStyle", FALLBACK_TITLE);
    // The text is looked up first and the parameters put in afterwards, so a translation may order
    // its places as it likes.
    message = withParameters(textOf(initObj["error"].asText()), initObj["errorParams"]);
    core::TextStyle style = styleOf("ServerErrorAlert.messageStyle", FALLBACK_MESSAGE);
    if (isFatal() && !Context::isMobile()) {
        // Without a button the message takes the room below it.
        style.y += core::LayoutManager::ask("ServerErrorAlert.textsOffset.y").asInt();
    }
    messageStyle = style;
}

void ServerErrorAlert::makeOkButton() {
    // A fatal error on the web cannot be dismissed. The button stays null, which onClose has to
    // allow for.
    if (isFatal() && !Context::isMobile()) {
        return;
    }
    const std::string label = textOf(OK_KEY);
    if (engine::Texture skin = placedTexture("panels/okButton", "ServerErrorAlert.okButton")) {
        _okButton =
            core::Button::createButton(skin, {this, [this] { close(); }}, label,
                                       styleOf("ServerErrorAlert.okButton.label", FALLBACK_LABEL));
        core::LayoutManager::position(_okButton.get(), Value("ServerErrorAlert.okButton"));
    } else {
        _okButton = makeFallbackButton(label);
    }
    addChild(_okButton);
}

// Made with an empty texture, so its whole look comes from the children added here, in drawing
// order: border, body, label.
engine::Ref<core::Button> ServerErrorAlert::makeFallbackButton(const std::string& label) {
    auto button = core::Button::createButton({}, {this, [this] { close(); }});
    auto line = engine::make<engine::Quad>(FALLBACK_BUTTON_WIDTH, FALLBACK_BUTTON_HEIGHT,
                                           BUTTON_LINE_COLOR);
    button->container()->addChild(line);
    // The body is 152 by 48, set in by 4, so the darker quad shows as a border.
    auto body =
        engine::make<engine::Quad>(FALLBACK_BUTTON_WIDTH - 2 * FALLBACK_BUTTON_LINE,
                                   FALLBACK_BUTTON_HEIGHT - 2 * FALLBACK_BUTTON_LINE, BUTTON_COLOR);
    body->setPosition(FALLBACK_BUTTON_LINE, FALLBACK_BUTTON_LINE);
    button->container()->addChild(body);
    auto text =
        engine::make<engine::TextField>(FALLBACK_BUTTON_WIDTH, FALLBACK_BUTTON_HEIGHT, label);
    FALLBACK_LABEL.applyStyle(*text);
    text->setPosition(0, 0);
    button->container()->addChild(text);
    // Centred across the card at (480 - 160) / 2 = 160, with its top at 300 - 56 - 24 = 220.
    button->setPosition((FALLBACK_WIDTH - FALLBACK_BUTTON_WIDTH) / 2,
                        FALLBACK_HEIGHT - FALLBACK_BUTTON_HEIGHT - FALLBACK_BUTTON_MARGIN);
    return button;
}

void ServerErrorAlert::onClose() {
    if (_okButton) {
        _okButton->setIsEnabled(false);
    }
    // Moved out and cleared before the call, so the callback runs once even if it leads back here.
    const engine::Callback<> callback = std::move(_callback);
    _callback = nullptr;
    callback();
    // Comes after the callback, so the opener has had its turn before the app is asked to exit.
    // Without a stage there is nothing to send the request through.
    if (isFatal() && Context::isMobile() && Context::root().stage() != nullptr) {
        Context::root().stage()->dispatch(GameBase::EXIT_APP);
    }
}

} // namespace fendle
