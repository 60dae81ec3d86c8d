#pragma once

#include "engine/base/Event.h"
#include "game/core/patterns/InstalledService.h"

#include <optional>
#include <string>
#include <string_view>

namespace Morvane::Template {

/// What the mediation suite tells of an ad; a member it did not fill is absent.
struct RewardedAdInfo {
    std::optional<std::string> NetworkName;
    std::optional<std::string> NetworkPlacement;
    std::optional<std::string> AdUnitIdentifier;
    std::optional<std::string> CreativeIdentifier;
    std::optional<std::string> DspName;
    std::optional<std::string> AdFormat;
    double Revenue = 0; // US dollars
};

struct RewardedAdError {
    int Code = 0;
    std::string Message;
};

/// The rewarded-ad mediation suite: one ad unit is loaded, shown and reported through these events. Each platform
/// puts its own behind it.
class IRewardedAdSdk : public InstalledService<IRewardedAdSdk> {
public:
    Engine::Event<std::string> OnLoaded;
    Engine::Event<std::string, RewardedAdError> OnLoadFailed;
    Engine::Event<std::string, RewardedAdInfo> OnDisplayed;
    Engine::Event<std::string, RewardedAdInfo> OnClicked;
    Engine::Event<std::string, RewardedAdInfo> OnRevenuePaid;
    Engine::Event<std::string, RewardedAdInfo> OnHidden;
    Engine::Event<std::string, RewardedAdError, RewardedAdInfo> OnDisplayFailed;
    Engine::Event<std::string, RewardedAdInfo> OnRewardReceived;

    virtual void Start(std::string_view sdkKey) = 0;
    virtual void Load(std::string_view adUnitId) = 0;
    virtual bool IsReady(std::string_view adUnitId) const = 0;
    virtual void Show(std::string_view adUnitId) = 0;

protected:
    ~IRewardedAdSdk() = default;
};

} // namespace Morvane::Template
