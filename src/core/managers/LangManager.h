#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/base/Numbers.h"
#include "engine/base/Owner.h"
#include "engine/data/Value.h"
#include "engine/load/LoadQueue.h"

namespace core {

/// The texts that the player reads, by key, in the current language.
///
/// A lookup never fails: a key that the current language lacks, or whose text is empty, gives the
/// key itself, so a missing text shows on screen and a caller can test whether a key exists. In a
/// text "%n" is a line break and "%" with a number the place of that argument, counted from 0.
class LangManager {
public:
    /// The language code stays empty until one is set.
    explicit LangManager(std::string locale = {});

    /// Each entry holds a language's code as `id` and its texts as `keys`.
    void loadLangObjects(const engine::Value& entries);
    /// Replaces the bundle of a language, the current one when none is named, with the texts of
    /// the object. Nothing happens without texts or without a language.
    void loadLangObject(const engine::Value& keys, std::string_view locale = {});
    /// Reads a JSON object of texts into the bundle of a language, as `loadLangObject` does, makes
    /// that language the current one and then calls `onComplete`. The JSON is the text itself,
    /// or the content loaded from it when it is an address: "http://", "https://", or a packaged
    /// path from "/" or "./"; `onComplete` then comes once that is in. A text that is not a JSON
    /// object, or an address that fails, loads nothing and changes no language; `onComplete` is
    /// called all the same. The language is the one current at the call.
    void loadLangJSON(std::string_view jsonOrAddress, std::string_view locale = {},
                      const engine::Callback<>& onComplete = {});

    template <class... Arguments>
    std::string getLang(std::string_view key, const Arguments&... arguments) const {
        return lookup(key, {argumentText(arguments)...});
    }

    /// Whether the current language has a text for the key; only a question, so no missing name.
    bool hasText(std::string_view key) const {
        const std::string* text = textOf(key);
        return text != nullptr && !text->empty();
    }

    /// The lookup's replacements (the patterns, the line breaks, the arguments) on any text.
    template <class... Arguments>
    std::string setKeywords(std::string_view text, const Arguments&... arguments) const {
        return withKeywords(std::string(text), {argumentText(arguments)...});
    }

    /// A replacement made in every text that is looked up.
    void addPattern(std::string search, std::string replacement);

    /// Appends each text of the list; other items are passed over.
    void setSupportedLocales(const engine::Value& list);
    const std::vector<std::string>& supportedLocales() const { return _supportedLocales; }

    const std::string& locale() const { return _locale; }
    /// No lookup checks that the language has a bundle.
    void setLocale(std::string locale) { _locale = std::move(locale); }
    bool isLocaleSet() const { return !_locale.empty(); }

    /// Drops every bundle, the language, the supported languages and the patterns.
    void destroy();

private:
    using Bundle = std::unordered_map<std::string, std::string>;

    static std::string argumentText(const engine::Value& argument) { return argument.asText(); }
    static std::string argumentText(std::string_view argument) { return std::string(argument); }
    static std::string argumentText(const char* argument) { return argument; }
    static std::string argumentText(const std::string& argument) { return argument; }
    static std::string argumentText(bool argument) { return argument ? "true" : "false"; }
    template <class Number>
    requires std::is_arithmetic_v<Number>
    static std::string argumentText(Number argument) {
        return engine::numberToText(static_cast<double>(argument));
    }

    std::string lookup(std::string_view key, const std::vector<std::string>& arguments) const;
    std::string withKeywords(std::string text, const std::vector<std::string>& arguments) const;
    const std::string* textOf(std::string_view key) const;
    void readLangJSON(std::string_view json, const std::string& language);
    void loadLangAddress(const std::string& address, const std::string& language,
                         const engine::Callback<>& onComplete);

    std::unordered_map<std::string, Bundle> _bundles;
    std::string _locale;
    std::vector<std::string> _supportedLocales;
    // In the order registered, each search text once.
    std::vector<std::pair<std::string, std::string>> _patterns;
    std::vector<std::unique_ptr<engine::LoadQueue>> _loads;
    /// Replaced to end the loads under way.
    std::unique_ptr<engine::Owner> _owner = std::make_unique<engine::Owner>();
};

} // namespace core
