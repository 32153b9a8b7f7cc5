/*
 * Keeps the account id, password, token and language in the model and, under conditions that
 * differ for each, in the local store too. Secrets are filed under the store's active user, so the
 * id has to be set before them for them to land in the right account.
 */
#include "core/managers/LangManager.h"
#include "core/managers/StorageManager.h"
#include "engine/base/EventDispatcher.h"
#include "fendle/Context.h"
#include "fendle/events/UserEvent.h"
#include "fendle/model/UserModel.h"

namespace fendle {

void UserModel::setFacebookId(const std::string& id) {
    _userId = id;
    // Later reads and writes of the record go to this account's own.
    if (Context::isMobile() && !id.empty()) {
        Context::storageManager().setActiveUser(id);
    }
}

void UserModel::setPassword(const std::string& password) {
    _password = password;
    if (Context::isMobile()) {
        core::StorageManager& store = Context::storageManager();
        store.setSecret(store.activeUser(), core::StorageManager::Secret::Password, password);
    }
}

void UserModel::setToken(const std::string& token) {
    // An empty token clears the one in memory only; a remembered one stays in the store until it
    // is overwritten there.
    _token = token;
    // So that the next run of the simulator starts signed in.
    if (REMEMBER_TOKEN && !token.empty()) {
        core::StorageManager& store = Context::storageManager();
        store.setSecret(store.activeUser(), core::StorageManager::Secret::Token, token);
    }
}

void UserModel::setLocale(const std::string& locale) {
    if (locale == _locale) {
        return;
    }
    _locale = locale;
    // Comes before the event, so that its listeners find the new language in place.
    Context::langManager().setLocale(locale);
    if (Context::isMobile()) {
        core::StorageManager& store = Context::storageManager();
        store.getUserData().set(LOCALE_KEY, locale);
        store.flushData();
    }
    Context::dispatcher()->dispatch(UserEvent::LOCALE_CHANGE);
}

} // namespace fendle
