/*
 * Runs the mobile start: packaged configuration, sign-in, init call, game data, then the player's
 * data. Each network step has a fallback on the device, so a start without a server can still
 * reach a playable state for a known player. Game data is tried from the server when its copy is
 * wanted, then from the held copy, then from the package, and only a failure of the package is
 * fatal. The init answer fills static settings and the gateway list in the store, from which a
 * later offline start picks its gateway.
 */
#include "fendle/controller/MobileLoadController.h"

#include "core/managers/AssetsManager.h"
#include "core/managers/StorageManager.h"
#include "core/service/RemoteService.h"
#include "core/service/ServerQueue.h"
#include "core/utils/ArrayUtil.h"
#include "core/utils/DisplayUtil.h"
#include "core/utils/LogUtil.h"
#include "core/utils/StringUtil.h"
#include "engine/host/Host.h"
#include "engine/host/Social.h"
#include "fendle/Context.h"
#include "fendle/config/SetupMap.h"
#include "fendle/controller/GameDataCache.h"
#include "fendle/controller/MobileConfig.h"
#include "fendle/controller/RunSettings.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/events/UserEvent.h"
#include "fendle/model/HelpersModel.h"
#include "fendle/model/LevelsModel.h"
#include "fendle/model/LivesModel.h"
#include "fendle/model/ProfileModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/alerts/ServerErrorAlert.h"
#include "fendle/view/screens/PromotionScreen.h"

namespace fendle {

using engine::Value;

namespace {

constexpr std::string_view IOS_PLATFORM = "iOS";

// Used for settings that should keep their earlier value when the configuration or the answer
// leaves them out.
void setIfGiven(std::string& setting, const std::optional<std::string>& value) {
    if (value) {
        setting = *value;
    }
}

/// Suspends the store's flushing for a batch of writes, and writes them once at its end.
class FlushBatch {
public:
    // The store is bound first because the earlier state is read through it, and that state is
    // read before flushing is suspended.
    FlushBatch() : _store(Context::storageManager()), _wasSuspended(_store.isFlushingSuspended()) {
        _store.setFlushingSuspended(true);
    }
    ~FlushBatch() { _store.setFlushingSuspended(_wasSuspended); }
    FlushBatch(const FlushBatch&) = delete;
    FlushBatch& operator=(const FlushBatch&) = delete;

private:
    core::StorageManager& _store;
    // The state found at the start, restored at the end. A batch opened inside another finds true
    // and restores true, so flushing stays suspended until the outer batch ends.
    bool _wasSuspended;
};

} // namespace

// Goes straight to the start art; the addresses come later, from the packaged configuration rather
// than from launch parameters.
void MobileLoadController::initLoadingChain() {
    loadStartAssets();
}

void MobileLoadController::onAssetsLoadingComplete() {
    loadLocalFile(SetupMap::configFile, core::DataFormat::Text,
                  [this](const engine::Loaded& file) { onConfig(file); });
}

// A configuration that does not read ends the start, since no init endpoint is known without it.
// The packaged revision is recorded before the init call goes out, so it is in place when
// decideCache asks the cache.
void MobileLoadController::onConfig(const engine::Loaded& file) {
    const engine::Result<MobileConfig> config = MobileConfig::read(file.text);
    if (!config) {
        onError();
        return;
    }
    applyConfig(*config);
    cache().recordPackaged(config->dataRev);
    initMobileGame();
}

void MobileLoadController::applyConfig(const MobileConfig& config) {
    SetupMap::API_PATH = config.apiPath;
    setIfGiven(SetupMap::FACEBOOK_PERMISSIONS, config.facebookPermissions);
    setIfGiven(SetupMap::FACEBOOK_APP_URL, config.facebookAppURL);
    SetupMap::MOBILE_STORE_URLS = config.mobileStoreUrls;
    setIfGiven(SetupMap::VIRAL_IMAGE_URL, config.viralImageURL);
    setIfGiven(SetupMap::CONTACT_US_MAIL, config.contactUsMail);
    if (config.selectAllFriends) {
        SetupMap::SELECT_ALL_FRIENDS = *config.selectAllFriends;
    }
}

// Also the way back in after the offline alert. The stored active user is put into the model
// before the kind of player is asked for. Unidentified players and registered guests use the guest
// endpoint. When the login service already reports a signed-in player, no request is made here,
// and the init call waits for the sign-in to be reported.
void MobileLoadController::initMobileGame() {
    UserModel& user = Context::userModel();
    user.setFacebookId(Context::storageManager().activeUser());
    user.startSocialLogin();
    if (Context::isUnidentified() || Context::isRegisteredGuest()) {
        loadInitEndpointGuest();
        return;
    }
    // Without a login service nothing would ever report a sign-in, so the stored player asks
    // at once, as a player whom the service reports signed out does.
    const engine::Social& social = engine::Host::current().social();
    if (!social.isSupported() || !social.isSignedIn()) {
        loadInitEndpoint();
    }
}

// The guest flag is set before the request, here to false and in the guest variant to true, so it
// already fits the endpoint when the answer comes.
void MobileLoadController::loadInitEndpoint() {
    Context::guestFlag = false;
    requestInit(InitAnswer::Endpoint::Player);
}

void MobileLoadController::loadInitEndpointGuest() {
    Context::guestFlag = true;
    requestInit(InitAnswer::Endpoint::Guest);
}

// An answer that cannot be read is treated like a failed call, and the start goes on from the
// disk.
void MobileLoadController::onInitAnswer(const std::string& text, InitAnswer::Endpoint endpoint,
                                        bool withToken) {
    const engine::Result<InitAnswer> answer = InitAnswer::read(text, endpoint, withToken);
    if (!answer) {
        onInitEndpointDisk();
        return;
    }
    if (endpoint == InitAnswer::Endpoint::Guest) {
        // A guest's id comes from the server, so it is stored and put into the model first:
        // keepGuestName builds the name from the model's id, and a stored password is looked up
        // under the active user.
        Context::storageManager().setActiveUser(answer->userId);
        Context::userModel().setFacebookId(answer->userId);
        keepGuestName();
    }
    onInitEndpoint(*answer);
}

void MobileLoadController::onInitEndpoint(const InitAnswer& answer) {
    {
        const FlushBatch batch;
        applyInitAnswer(answer);
    }
    decideCache(answer);
    loadGameData();
}

// The password is settled before applyIdentity copies it into the service credentials, and the
// gateways are stored so that onInitEndpointDisk can choose among them when no answer comes.
void MobileLoadController::applyInitAnswer(const InitAnswer& answer) {
    UserModel& user = Context::userModel();
    if (!answer.servicesHash.empty()) {
        user.setPassword(answer.servicesHash);
    } else {
        keepStoredPassword();
    }
    if (answer.locale) {
        user.setLocale(*answer.locale);
    }
    Context::storageManager().setSoGateways(answer.gateways());
    if (answer.movesSplit) {
        LevelsModel::movesSplitPercent = answer.movesSplit->percent;
        LevelsModel::movesSplitMax = answer.movesSplit->max;
    }
    SetupMap::IS_BUYER = answer.isBuyer;
    SetupMap::DEAL_ALLOWED = answer.dealAllowed;
    SetupMap::SHOW_DEAL_POPUP = answer.showDealPopup;
    chooseGateway(answer.gateways());
    applyIdentity();
    // An answer without a minimum clears the setting, so a minimum from an earlier answer does not
    // go on blocking the start.
    SetupMap::MIN_REQUIRED_VERSION = answer.minVersion.value_or("");
    setIfGiven(RunSettings::CROSS_PROMOTION_ENDPOINT, answer.crossPromotionEndpoint);
    setIfGiven(RunSettings::LIVES_CROSS_PROMOTION_ENDPOINT, answer.livesCrossPromotionEndpoint);
    applyInitEndpoints(answer);
    setIfGiven(core::LogUtil::REMOTE_LOGGING_ENDPOINT, answer.loggingEndpoint);
    RunSettings::ENABLE_LIFE_GIFT =
        answer.enablesLifeGift(core::DisplayUtil::getPlatform() == IOS_PLATFORM);
}

// Path and revision are noted only when a server copy is wanted, which is also the one case in
// which loadGameData leads to loadServerCopy, where they are read.
void MobileLoadController::decideCache(const InitAnswer& answer) {
    _refreshGameData = cache().needsServerCopy(answer.dataRev);
    if (_refreshGameData) {
        _remoteAssetsPath = answer.assetPath;
        _serverRev = answer.dataRev;
    }
}

// Rebuilds from the store what an init answer would have brought: password, locale and gateway. A
// stored locale that is missing, not text or empty gives way to the default one. The identity is
// applied after the password, as with a real answer.
void MobileLoadController::onInitEndpointDisk() {
    core::StorageManager& store = Context::storageManager();
    UserModel& user = Context::userModel();
    keepStoredPassword();
    const Value locale = store.getUserData()[UserModel::LOCALE_KEY];
    user.setLocale(locale.isText() && !locale.asText().empty() ? locale.asText()
                                                               : SetupMap::DEFAULT_LOCALE);
    chooseGateway(store.soGateways());
    applyIdentity();
    loadGameData();
}

void MobileLoadController::keepStoredPassword() {
    core::StorageManager& store = Context::storageManager();
    if (const auto password =
            store.secret(store.activeUser(), core::StorageManager::Secret::Password)) {
        Context::userModel().setPassword(*password);
    }
}

// Picks one gateway at random, so players spread over the list; a list of one gives that one. An
// empty list or a value of another type leaves the current gateway in force.
void MobileLoadController::chooseGateway(const Value& gateways) {
    if (gateways.isList() && gateways.size() > 0) {
        core::RemoteService::SERVICES_GATEWAY =
            core::ArrayUtil::getRandomElement(gateways).asText();
    }
}

void MobileLoadController::applyIdentity() {
    core::RemoteService::USERNAME = Context::userModel().userId();
    core::RemoteService::PASSWORD = Context::userModel().password();
}

// When the game data has already been read, as after a second init in the same run, the chain goes
// directly to the player. Otherwise simulator testing takes precedence over a wanted server copy,
// and the held copy is the remaining case.
void MobileLoadController::loadGameData() {
    if (gameDataLoaded()) {
        initUser();
    } else if (SetupMap::MOBILE_SIMULATOR_TESTING) {
        loadPackagedCopy();
    } else if (_refreshGameData) {
        loadServerCopy();
    } else {
        useHeldCopy();
    }
}

void MobileLoadController::loadServerCopy() {
    const std::string address =
        core::AssetsManager::completePath(SetupMap::dataFile(), _remoteAssetsPath, _serverRev);
    // A failed download falls back to the held copy, just as a downloaded copy that does not
    // decode or is refused does in onServerCopy.
    Context::assetsManager().loadData(
        address, {this, [this](const core::AssetLoad& load) { onServerCopy(load.result()); }},
        {this, [this] { useHeldCopy(); }}, gameDataFormat());
}

void MobileLoadController::onServerCopy(const engine::Loaded& file) {
    const engine::Result<Value> decoded = decodeGameData(file);
    // Uses readGameData and not onGameData, because onGameData would go on to the player's data
    // before the copy is kept. Keeping it only after the readers accept it means that a refused
    // copy does not replace the held one.
    if (!decoded || !readGameData(*decoded)) {
        useHeldCopy();
        return;
    }
    cache().keep(*decoded, _serverRev);
    initUser();
}

// An undefined value means that no copy is held. On success onGameData itself carries the chain
// on, so there is nothing more to do here; a refusal leads to the packaged copy.
void MobileLoadController::useHeldCopy() {
    const Value held = cache().heldCopy();
    if (held.isUndefined() || !onGameData(held)) {
        loadPackagedCopy();
    }
}

void MobileLoadController::loadPackagedCopy() {
    loadLocalFile(SetupMap::dataFile(), gameDataFormat(),
                  [this](const engine::Loaded& file) { onPackagedCopy(file); });
}

// The last source of game data, so a failure here has no further fallback and ends in the fatal
// alert.
void MobileLoadController::onPackagedCopy(const engine::Loaded& file) {
    const engine::Result<Value> decoded = decodeGameData(file);
    if (!decoded || !onGameData(*decoded)) {
        onError();
    }
}

// Each failure starts a new load after a pause with the attempt raised by one, until the attempt
// numbered MAX_LOCAL_FILE_ATTEMPTS fails and ends in onError. Address and reader are captured by
// value because a retry runs after this call has returned, when the caller's arguments may be
// gone.
void MobileLoadController::loadLocalFile(const std::string& address, core::DataFormat format,
                                         const FileReader& read, int attempt) {
    Context::assetsManager().loadData(
        address, {this, [read](const core::AssetLoad& load) { read(load.result()); }},
        {this,
         [this, address, format, read, attempt] {
             if (attempt >= MAX_LOCAL_FILE_ATTEMPTS) {
                 onError();
                 return;
             }
             after(LOCAL_FILE_RETRY_PAUSE, [this, address, format, read, attempt] {
                 loadLocalFile(address, format, read, attempt + 1);
             });
         }},
        format);
}

// A required version above the app's own stops the chain at the update alert, with neither player
// data nor controls. The comparison is strict, so a minimum equal to VERSION passes, and an empty
// minimum skips the check.
void MobileLoadController::initUser() {
    const std::string& minimum = SetupMap::MIN_REQUIRED_VERSION;
    if (!minimum.empty() && core::StringUtil::getVersionNumber(minimum) >
                                core::StringUtil::getVersionNumber(SetupMap::VERSION)) {
        Context::dispatcher()->dispatch(OpenAlertEvent::UPDATE_APP_ALERT, OpenAlertEvent{});
        return;
    }
    updateProgress(1);
    // An unidentified player has no account to ask for, so no user request is made and
    // onUserDataDisk shows the offline alert.
    if (Context::isUnidentified()) {
        onUserDataDisk();
        return;
    }
    // The player's data is requested from the callback, once the calls kept on disk have been
    // loaded into the queue. The Facebook data and the promotions below do not wait for it.
    Context::serverQueue().loadCallsFromDisk({this, [this] { loadUserData(); }});
    if (Context::isFBConnected() && !FBDataLoaded()) {
        loadFBData();
    }
    loadCrossPromotion();
}

void MobileLoadController::onUserData(const Value& answer) {
    // An answer without the player's own record would replace it with the default one, and a
    // guest would no longer be known as one: it counts as no answer.
    if (!answer.isObject() || !answer[UserModel::USER_DATA_KEY].isObject()) {
        onUserDataDisk();
        return;
    }
    // The parts are set on a new object so that "friends" can be replaced without changing the
    // answer that was passed in.
    Value given = Value::object();
    for (const auto& [name, part] : answer.members()) {
        given.set(name, part);
    }
    if (!Context::isFBConnected()) {
        // Friends are blanked for a player who is not connected to Facebook, whatever the server
        // sent.
        given.set("friends", nullptr);
    }
    // Covers the whole base handler, so the writes of all the models it fills go out together at
    // the end.
    const FlushBatch batch;
    LoadController::onUserData(given);
}

// A known player goes on with the stored record. An unidentified one has no record to play from,
// so the alert is shown and its handler starts again from initMobileGame, sign-in included.
void MobileLoadController::onUserDataDisk() {
    if (Context::isUnidentified()) {
        ServerErrorAlert::open(ServerErrorAlert::SIMPLE_ERROR, OFFLINE_ERROR,
                               {this, [this] { initMobileGame(); }});
        return;
    }
    readOfflineRecord();
    // Listeners hear that the user is loaded after the models are filled and before control is
    // given.
    Context::dispatcher()->dispatch(UserEvent::USER_LOADED, UserEvent{});
    giveControls();
}

void MobileLoadController::keepGuestName() {
    Value record = Context::storageManager().getUserData();
    const Value userData = record[UserModel::USER_DATA_KEY];
    const Value named = guestUserData(userData);
    // guestUserData returns the very value it was given when the name already marks a guest, so
    // comparing identities tells whether anything changed, and an unchanged record costs no write.
    if (named.identity() != userData.identity()) {
        record.set(UserModel::USER_DATA_KEY, named);
        Context::storageManager().flushData();
    }
}

// Fills the models from the stored record much as distributeUserData does from an answer, but
// leaves game friends and the daily bonus alone.
void MobileLoadController::readOfflineRecord() {
    const FlushBatch batch;
    const Value record = Context::storageManager().getUserData();
    Context::userModel().loadUserData(record[UserModel::USER_DATA_KEY]);
    Context::helpersModel().loadUserHelpers(record["helpers"]);
    Context::livesModel().loadLives(record["lives"]);
    Context::profileModel().loadProfile(record["profile"]);
}

Value MobileLoadController::guestUserData(const Value& userData) {
    const std::string name = userData["username"].asText();
    // Only the start of the name is compared; a name shorter than the prefix is compared whole,
    // and a missing one does not match, so the account gets a guest name below.
    if (core::StringUtil::stringsAreEqual(name.substr(0, Context::REGISTERED_GUEST_PREFIX.size()),
                                          Context::REGISTERED_GUEST_PREFIX, false)) {
        return userData;
    }
    // The guest's name is what tells a later start that this account is a guest's, so it is
    // kept from the guest init on, before the guest's data has come.
    Value named = userData.isObject() ? userData.clone() : Value::object();
    const std::string& id = Context::userModel().userId();
    named.set("userId", id);
    named.set("username", std::string(Context::REGISTERED_GUEST_PREFIX) + id);
    return named;
}

// Adds the general promotion list to the lives list of the base. It is requested only while no
// promotion data is held and an address is known, so a later call does not fetch again what has
// arrived.
void MobileLoadController::loadCrossPromotion() {
    LoadController::loadCrossPromotion();
    if (!RunSettings::hasPromoData() && !RunSettings::CROSS_PROMOTION_ENDPOINT.empty()) {
        loadList(RunSettings::CROSS_PROMOTION_ENDPOINT, &PromotionScreen::registerPromoData);
    }
}

// Built anew for each use over the same store and app version, so the chain holds no cache object
// between its steps.
GameDataCache MobileLoadController::cache() {
    return GameDataCache(Context::storageManager(), SetupMap::VERSION);
}

} // namespace fendle
