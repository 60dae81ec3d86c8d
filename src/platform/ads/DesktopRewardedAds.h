#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/services/ads/IRewardedAdSdk.h"

#include <string>

namespace Engine {
class Node;
namespace UI {
class Button;
class Label;
class Slider;
} // namespace UI
} // namespace Engine

namespace Morvane::Template {
class LocalizedText;
}

namespace Morvane::Platform {

class DesktopRewardedAdSdk;

/// The sheet a desktop rewarded ad shows instead of an ad: it waits out the ad's time on real time, then grants;
/// closed earlier, it grants nothing. Either way the suite's callbacks follow.
class UI_DesktopAdSheet final : public Engine::Component {
public:
    FIELDS(UI_DesktopAdSheet, _timeBar, _countdownText, _closeButton)

    void Play(std::string adUnitId, double seconds);
    /// Closes it now, as the frame's close button does.
    void Close();

protected:
    void OnDestroy() override;

private:
    Engine::Task<> RunAsync(double seconds);
    void ShowSeconds(int seconds);

    Engine::Ref<Engine::UI::Slider> _timeBar;
    Engine::Ref<Template::LocalizedText> _countdownText;
    Engine::Ref<Engine::UI::Button> _closeButton;
    std::string _adUnitId;
    bool _finished = false;
};

/// The desktop's mediation suite: an ad loads at once and "plays" as a sheet over every screen for `AdSeconds` of
/// real time. The reward is reported when the time is up, then the sheet closes by itself. One per process.
class DesktopRewardedAdSdk final : public Template::IRewardedAdSdk {
public:
    static constexpr double AdSeconds = 5;
    static constexpr int SheetSortOrder = 25000;

    void Start(std::string_view sdkKey) override;
    void Load(std::string_view adUnitId) override;
    bool IsReady(std::string_view adUnitId) const override;
    void Show(std::string_view adUnitId) override;

    /// The one the programs installed, or null.
    static DesktopRewardedAdSdk* Installed();

    /// The sheet on screen, or a false handle.
    Engine::Ref<UI_DesktopAdSheet> Sheet() const { return _sheet; }

private:
    friend class UI_DesktopAdSheet;
    void Finish(const std::string& adUnitId, bool rewarded);
    Template::RewardedAdInfo Info(const std::string& adUnitId) const;

    bool _started = false;
    bool _ready = false;
    Engine::Ref<UI_DesktopAdSheet> _sheet;
};

} // namespace Morvane::Platform
