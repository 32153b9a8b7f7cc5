/*
 * Brings outside data into the game's models and settings: the launch page's parameters, the
 * decoded game data and the init call's answer. The launch parameters settle revisions, account
 * and switches, which later loads and calls read from static settings. Game data goes through two
 * passes, first on a throwaway levels model and then on the shared ones, so a section that may
 * refuse does so before the shared models change. The player's answer is split by key among the
 * models without such a trial.
 */
#include "core/managers/AnimationsManager.h"
#include "core/managers/LangManager.h"
#include "core/managers/LayoutManager.h"
#include "core/managers/SoundsManager.h"
#include "core/service/RemoteService.h"
#include "core/utils/LogUtil.h"
#include "fendle/Context.h"
#include "fendle/config/SetupMap.h"
#include "fendle/controller/LaunchParameters.h"
#include "fendle/controller/LoadController.h"
#include "fendle/controller/RunSettings.h"
#include "fendle/model/DailyBonusModel.h"
#include "fendle/model/FriendsModel.h"
#include "fendle/model/HelpersModel.h"
#include "fendle/model/LevelsModel.h"
#include "fendle/model/LivesModel.h"
#include "fendle/model/ProductsModel.h"
#include "fendle/model/ProfileModel.h"
#include "fendle/model/TutorialsModel.h"
#include "fendle/model/UserModel.h"

namespace fendle {

using engine::Value;

namespace {

using SectionReader = engine::Status (LevelsModel::*)(const Value&);
// The sections whose readers return a status. Both the trial in checkLevelSections and the real
// pass in distributeGameData walk this table, so a section added here is checked and loaded in the
// same order in both.
constexpr std::pair<const char*, SectionReader> LEVEL_SECTIONS[] = {
    {"LEVELS", &LevelsModel::loadLevels},
    {"LOCKS", &LevelsModel::loadLocks},
    {"CHESTS", &LevelsModel::loadChests},
};

// An absent value keeps the setting's current one, so built-in defaults survive a page that leaves
// a parameter out.
void setIfGiven(std::string& setting, const std::optional<std::string>& value) {
    if (value) {
        setting = *value;
    }
}

std::vector<std::string> textsOf(const Value& list) {
    std::vector<std::string> texts;
    for (const Value& item : list.items()) {
        texts.push_back(item.asText());
    }
    return texts;
}

// Each part of the account is set only when the page gives it.
void applyAccount(const LaunchParameters& page) {
    UserModel& user = Context::userModel();
    if (page.fbid) {
        user.setFacebookId(*page.fbid);
    }
    if (page.accessToken) {
        user.setToken(*page.accessToken);
    }
    if (page.servicesHash) {
        user.setPassword(*page.servicesHash);
    }
    if (page.locale) {
        user.setLocale(*page.locale);
    }
    setIfGiven(core::RemoteService::SERVICES_GATEWAY, page.gameServer);
    // The service credentials are copies of the user model's values, so they are taken after the
    // setters above; a later change of id or password needs them copied again.
    core::RemoteService::USERNAME = user.userId();
    core::RemoteService::PASSWORD = user.password();
}

void applySwitches(const LaunchParameters& page) {
    SetupMap::FIRST_RUN = page.firstRun;
    SetupMap::SELECT_ALL_FRIENDS = page.selectAllFriends;
    SetupMap::MOBILE_STORE_URLS = page.mobileStoreUrls;
    SetupMap::IS_BUYER = page.isBuyer;
    SetupMap::DEAL_ALLOWED = page.dealAllowed;
    SetupMap::SHOW_DEAL_POPUP = page.showDealPopup;
    // Percent and maximum come as a pair, so either both change or both keep their earlier values.
    if (page.movesSplit) {
        LevelsModel::movesSplitPercent = page.movesSplit->percent;
        LevelsModel::movesSplitMax = page.movesSplit->max;
    }
    setIfGiven(core::LogUtil::REMOTE_LOGGING_ENDPOINT, page.loggingEndpoint);
    setIfGiven(RunSettings::LIVES_CROSS_PROMOTION_ENDPOINT, page.livesCrossPromotionEndpoint);
    // On this path the gift is on whatever the page says; the mobile chain decides it from the
    // init answer instead.
    RunSettings::ENABLE_LIFE_GIFT = true;
}

/// Reads the sections that may refuse on a catalogue of their own, so that a copy of the game
/// data that one of them refuses is refused before any of it is handed out.
engine::Status checkLevelSections(const Value& gameData) {
    // The trial model is local and dropped on return, so a refusal in, say, CHESTS after LEVELS
    // and LOCKS were read leaves the shared levels model as it was.
    LevelsModel trial;
    for (const auto& [section, load] : LEVEL_SECTIONS) {
        if (engine::Status read = (trial.*load)(gameData[section]); !read) {
            return read;
        }
    }
    return {};
}

} // namespace

void LoadController::loadLaunchParameters() {
    const LaunchParameters page = LaunchParameters::read(Context::launchParameters());
    // Must be settled before DATA_REV below, which depends on it. With debug on and
    // OPTIMIZE_LOADING_TIME off, the data revision is a random number; in the other cases it is
    // the page's own dataRev.
    SetupMap::RESET_CACHE = page.debug && !SetupMap::OPTIMIZE_LOADING_TIME;
    setIfGiven(SetupMap::API_PATH, page.apiPath);
    setIfGiven(core::AssetsManager::BASE_PATH, page.assetPath);
    core::AssetsManager::DATA_REV = SetupMap::RESET_CACHE ? randomRevision() : page.dataRev;
    core::AssetsManager::GRAPHICS_REV = page.graphicsRev;
    core::SoundsManager::SOUNDS_REV = page.soundsRev;
    applyAccount(page);
    applySwitches(page);
    applyLaunchEndpoints(page);
    _hasAddresses = page.hasAddresses();
}

engine::Status LoadController::distributeGameData(const Value& gameData) {
    if (engine::Status checked = checkLevelSections(gameData); !checked) {
        return checked;
    }
    Context::langManager().loadLangObjects(gameData["LOCALES"]);
    core::AnimationsManager& animations = Context::animationsManager();
    // Skeletons already held are skipped, so handing the game data out again does not add them
    // twice.
    for (const Value& skeleton : gameData["ANIMATIONS"].items()) {
        if (!animations.hadSkeletonData(skeleton)) {
            animations.addSkeletonData(skeleton);
        }
    }
    const std::vector<core::AtlasEntry> mapAnimations = Context::setupMap().mapAnimAtlases();
    // The atlases are added here only when the map art is already loaded; otherwise this step is
    // passed over and the rest of the game data is still handed out.
    if (Context::assetsManager().hasAtlases(mapAnimations)) {
        animations.addTextureAtlases(mapAnimations);
    }
    core::LayoutManager::LAYOUT_DATA = gameData["LAYOUT"];
    Context::registerConfig(gameData["CONFIG"]);
    // The filter is replaced as a whole, so an empty list clears it.
    core::LogUtil::REMOTE_ERRORS_FILTER = textsOf(gameData["REMOTE_ERRORS_FILTER"]);
    LevelsModel& levels = Context::levelsModel();
    for (const auto& [section, load] : LEVEL_SECTIONS) {
        // The same sections passed the trial a moment ago, but the status is still checked, since
        // a refusal here has to stop the chain.
        if (engine::Status read = (levels.*load)(gameData[section]); !read) {
            return read;
        }
    }
    levels.loadAnimations(gameData["MAP_ANIMATIONS"]);
    Context::helpersModel().loadHelpers(gameData["HELPERS"]);
    Context::tutorialsModel().loadTutorials(gameData["TUTORIALS"]);
    Context::productsModel().loadProducts(gameData["PRODUCTS"]);
    // The setup map gets the whole game data rather than one section, and gets it after all the
    // other readers have run.
    Context::setupMap().onGameDataLoaded(gameData);
    return {};
}

// Each reader is called even when the answer lacks its part, so coping with a missing part is left
// to the readers.
void LoadController::distributeUserData(const Value& answer) {
    Context::userModel().loadUserData(answer["userData"]);
    Context::friendsModel().loadGameFriends(answer["friends"]);
    Context::helpersModel().loadUserHelpers(answer["helpers"]);
    Context::livesModel().loadLives(answer["lives"]);
    Context::dailyBonusModel().loadDailyBonus(answer["dailyBonus"]);
    Context::profileModel().loadProfile(answer["profile"]);
}

void LoadController::registerFacebookFriends(const Value& friends) {
    Context::friendsModel().registerFacebookFriends(friends);
}

void LoadController::clearFriends() {
    Context::friendsModel().clearAllFriends();
}

} // namespace fendle
