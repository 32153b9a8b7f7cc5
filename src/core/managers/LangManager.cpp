/*
 * Keeps one bundle of texts per language and answers lookups from the bundle of the current one.
 * JSON given directly and JSON loaded from an address both end in readLangJSON, which fills the
 * bundle through loadLangObject and then switches the language. A lookup takes the raw text from
 * textOf and passes it through withKeywords, where patterns come first, then line breaks, then
 * arguments.
 */
#include "core/managers/LangManager.h"

#include "core/managers/MissingNames.h"
#include "core/utils/StringUtil.h"
#include "engine/base/Console.h"
#include "engine/data/Json.h"

namespace core {
namespace {

constexpr std::string_view LINE_BREAK_PLACE = "%n";
constexpr std::string_view LINE_BREAK = "\n";
constexpr char ARGUMENT_PLACE = '%';

// A JSON object starts with "{" or white space, so it is never taken for an address.
bool isAddress(std::string_view text) {
    return text.starts_with("http://") || text.starts_with("https://") || text.starts_with('/') ||
           text.starts_with("./");
}

} // namespace

LangManager::LangManager(std::string locale) : _locale(std::move(locale)) {}

void LangManager::loadLangObjects(const engine::Value& entries) {
    for (const engine::Value& entry : entries.items()) {
        // An entry whose id is empty goes to the current language. The current language itself
        // does not change here.
        loadLangObject(entry["keys"], entry["id"].asText());
    }
}

void LangManager::loadLangObject(const engine::Value& keys, std::string_view locale) {
    const std::string language = locale.empty() ? _locale : std::string(locale);
    if (!keys.isObject() || language.empty()) {
        return;
    }
    Bundle bundle;
    for (const auto& [key, text] : keys.members()) {
        bundle[key] = text.asText();
    }
    // The whole bundle is replaced, not merged: after texts for "a" and "b", an object with only
    // "b" leaves "a" without a text.
    _bundles[language] = std::move(bundle);
}

void LangManager::loadLangJSON(std::string_view jsonOrAddress, std::string_view locale,
                               const engine::Callback<>& onComplete) {
    const std::string language = locale.empty() ? _locale : std::string(locale);
    if (isAddress(jsonOrAddress)) {
        return loadLangAddress(std::string(jsonOrAddress), language, onComplete);
    }
    readLangJSON(jsonOrAddress, language);
    // For a text given directly, onComplete runs before this call returns.
    onComplete();
}

void LangManager::loadLangAddress(const std::string& address, const std::string& language,
                                  const engine::Callback<>& onComplete) {
    // Queues that have finished stay in the list until the next load clears them out here.
    std::erase_if(_loads, [](const auto& load) { return !load->isLoading(); });
    auto load = std::make_unique<engine::LoadQueue>();
    load->enqueue(address, engine::LoadKind::Text,
                  {_owner.get(), [this, language, onComplete](const engine::Loaded& loaded) {
                       if (loaded.isOk()) {
                           readLangJSON(loaded.text, language);
                       } else {
                           engine::Console::log("The texts of a language could not be loaded: " +
                                                loaded.failure->message);
                       }
                       onComplete();
                   }});
    // The progress itself is of no interest, but a queue loads only while it has a listener.
    load->load({_owner.get(), [] {}});
    _loads.push_back(std::move(load));
}

void LangManager::readLangJSON(std::string_view json, const std::string& language) {
    const engine::Result<engine::Value> keys = engine::Json::read(json);
    // An empty object passes: it empties the bundle and makes the language current, so lookups
    // then give their keys.
    if (keys && keys->isObject() && !language.empty()) {
        loadLangObject(*keys, language);
        _locale = language;
    } else {
        const std::string reason = !keys              ? keys.failure().message
                                   : language.empty() ? "no language is set"
                                                      : "they are not an object of texts";
        engine::Console::log("The texts of a language could not be read: " + reason);
    }
}

void LangManager::addPattern(std::string search, std::string replacement) {
    for (auto& [known, replaced] : _patterns) {
        // A known search text keeps its place in the order and only gets the new replacement.
        if (known == search) {
            replaced = std::move(replacement);
            return;
        }
    }
    _patterns.emplace_back(std::move(search), std::move(replacement));
}

void LangManager::setSupportedLocales(const engine::Value& list) {
    for (const engine::Value& item : list.items()) {
        if (item.isText()) {
            // Added to what is there, with no check for duplicates, so giving the same list twice
            // doubles it.
            _supportedLocales.push_back(item.asText());
        }
    }
}

void LangManager::destroy() {
    _bundles.clear();
    _locale.clear();
    _supportedLocales.clear();
    _patterns.clear();
    // A load under way ends here; its queue goes with the next load or with the manager.
    _owner = std::make_unique<engine::Owner>();
}

std::string LangManager::lookup(std::string_view key,
                                const std::vector<std::string>& arguments) const {
    const std::string* text = textOf(key);
    if (text == nullptr || text->empty()) {
        MissingNames::report(MissingNames::Kind::Text, key);
    }
    const std::string result = withKeywords(text ? *text : std::string(), arguments);
    // The key is returned as it stands, without replacements. This also covers a text that the
    // patterns have emptied, which is not reported as missing.
    return result.empty() ? std::string(key) : result;
}

std::string LangManager::withKeywords(std::string text,
                                      const std::vector<std::string>& arguments) const {
    // Each pattern works on the result of the one before: with "a" to "b" and then "b" to "c", an
    // "a" ends as "c".
    for (const auto& [search, replacement] : _patterns) {
        text = StringUtil::replace(text, search, replacement);
    }
    // Done after the patterns and before the arguments, so a "%n" brought in by a pattern becomes
    // a line break, while one inside an argument stays as it is.
    text = StringUtil::replace(text, LINE_BREAK_PLACE, LINE_BREAK);
    // From the last argument down, so that the place of argument 1 does not cut into that of 12.
    for (std::size_t index = arguments.size(); index-- > 0;) {
        // For index 0 this is "%0", so "%0 of %1" with the arguments 3 and 5 becomes "3 of 5".
        const std::string place = ARGUMENT_PLACE + std::to_string(index);
        text = StringUtil::replace(text, place, arguments[index]);
    }
    return text;
}

// The pointer leads into the bundle and holds only until that bundle is replaced or dropped.
const std::string* LangManager::textOf(std::string_view key) const {
    const auto bundle = _bundles.find(_locale);
    if (bundle == _bundles.end()) {
        return nullptr;
    }
    const auto text = bundle->second.find(std::string(key));
    return text == bundle->second.end() ? nullptr : &text->second;
}

} // namespace core
