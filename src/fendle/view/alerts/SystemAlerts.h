#pragma once

#include <string_view>

#include "core/ui/Alert.h"
#include "core/ui/Button.h"

namespace fendle {

/// Tells a mobile player that the game plays on without the network for now.
class OfflineAlert : public core::Alert {
public:
    static constexpr std::string_view ID = "offlineAlert";
    OfflineAlert();
    core::Button* okButton() const { return _okButton.get(); }

protected:
    void createChildren() override;

private:
    engine::Ref<core::Button> _okButton;
};

/// Stops a mobile start whose version is older than the server accepts, and leads to the
/// store; it has no way to close.
class UpdateAppAlert : public core::Alert {
public:
    static constexpr std::string_view ID = "updateAppAlert";
    UpdateAppAlert();
    core::Button* updateButton() const { return _updateButton.get(); }
    /// The store's address for this device, or none.
    static std::string storeAddress();

protected:
    void createChildren() override;

private:
    void onUpdate();

    engine::Ref<core::Button> _updateButton;
};

/// Tells a new player that coins were given for the time spent playing.
class AwardCoinAlert : public core::Alert {
public:
    static constexpr std::string_view ID = "awardCoinAlert";
    AwardCoinAlert();
    core::Button* okButton() const { return _okButton.get(); }

protected:
    void createChildren() override;

private:
    engine::Ref<core::Button> _okButton;
};

} // namespace fendle
