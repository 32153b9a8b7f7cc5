#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "fendle/controller/InitAnswer.h"
#include "fendle/controller/LoadController.h"

namespace fendle {

class GameDataCache;
struct MobileConfig;

/// The loading chain of the mobile build. In place of the page it reads the configuration file
/// packaged with the app, takes the account from the local store, asks the init endpoint (as a
/// guest or as a Facebook player) for the password and the run's settings, picks a game server,
/// and chooses a copy of the game data: the server's newer one, the one held in the store, or
/// the packaged one. Before the player's data it checks the minimum app version and sends the
/// calls queued on an earlier run; without a server it plays on from the local store.
///
/// What it promises:
/// - An init answer that lacks the password, the game servers or, from the guest endpoint, the
///   guest's id changes nothing that the store holds: the start goes on as though the endpoint
///   had not answered.
/// - A guest stays a guest, also when the first reading of their data fails.
/// - The server's copy of the game data is kept only once it has been read; one that cannot be
///   read is passed over for the held or the packaged copy.
/// - A packaged file that is missing is tried again after a pause, a few times, and then the
///   start ends in the fatal "alert_serverError_gameData", as it does at once for a packaged
///   file that cannot be decoded.
class MobileLoadController : public LoadController {
public:
    static constexpr std::string_view OFFLINE_ERROR = "alert_serverError_offline";
    /// Seconds between two loads of a packaged file that did not come.
    static constexpr double LOCAL_FILE_RETRY_PAUSE = 1;
    static constexpr int MAX_LOCAL_FILE_ATTEMPTS = 5;

    void initLoadingChain() override;
    /// Asks the Facebook player's init endpoint; the account sign-in calls it too.
    void loadInitEndpoint();
    void loadInitEndpointGuest();
    void loadCrossPromotion() override;

    bool refreshGameData() const { return _refreshGameData; }
    const std::string& remoteAssetsPath() const { return _remoteAssetsPath; }
    int serverRev() const { return _serverRev; }

protected:
    void onAssetsLoadingComplete() override;
    void loadGameData() override;
    void initUser() override;
    void onUserData(const engine::Value& answer) override;
    void onUserDataDisk() override;

private:
    using FileReader = std::function<void(const engine::Loaded&)>;

    void onConfig(const engine::Loaded& file);
    void applyConfig(const MobileConfig& config);
    void initMobileGame();
    void requestInit(InitAnswer::Endpoint endpoint);
    void onInitAnswer(const std::string& text, InitAnswer::Endpoint endpoint, bool withToken);
    void onInitEndpoint(const InitAnswer& answer);
    void onInitEndpointDisk();
    void applyInitAnswer(const InitAnswer& answer);
    void decideCache(const InitAnswer& answer);
    /// The password that the store holds for the active account, when it holds one.
    static void keepStoredPassword();
    static void chooseGateway(const engine::Value& gateways);
    static void applyIdentity();
    void loadServerCopy();
    void onServerCopy(const engine::Loaded& file);
    void useHeldCopy();
    void loadPackagedCopy();
    void onPackagedCopy(const engine::Loaded& file);
    void loadLocalFile(const std::string& address, core::DataFormat format, const FileReader& read,
                       int attempt = 1);
    /// Names the account as a guest's in its record, unless its record does already.
    static void keepGuestName();
    void readOfflineRecord();
    static engine::Value guestUserData(const engine::Value& userData);
    static GameDataCache cache();

    bool _refreshGameData = false;
    std::string _remoteAssetsPath;
    int _serverRev = 0;
};

} // namespace fendle
