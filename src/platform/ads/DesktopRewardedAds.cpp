/*
 * Plays a rewarded ad as a countdown sheet. `Start` must come before `Load`, which is otherwise
 * ignored, and a `Load` before each `Show`, which opens the sheet. The sheet ends the ad with a
 * reward when its time runs out, or without one when it is closed or destroyed; both ways lead to
 * `Finish`, which raises the closing events.
 */
#include "platform/ads/DesktopRewardedAds.h"

#include "engine/base/Log.h"
#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/core/localize/LocalizedText.h"
#include "platform/DesktopSheet.h"

#include <cmath>

namespace Morvane::Platform {

REGISTER_COMPONENT(UI_DesktopAdSheet);

namespace {

constexpr std::string_view SheetTemplate = "platform/RewardedAdSheet";
constexpr std::string_view CanvasName = "DesktopAdCanvas";

} // namespace

void UI_DesktopAdSheet::Play(std::string adUnitId, double seconds)
{
    _adUnitId = std::move(adUnitId);
    if (_closeButton)
        _closeButton->Clicked().Subscribe(this, &UI_DesktopAdSheet::Close);
    RunAsync(seconds).Forget();
}

void UI_DesktopAdSheet::ShowSeconds(int seconds)
{
    if (!_countdownText)
        return;
    _countdownText->SetKey("ad_sheet_seconds");
    _countdownText->SetParameter(std::to_string(seconds));
}

Engine::Task<> UI_DesktopAdSheet::RunAsync(double seconds)
{
    const Engine::CancellationToken token = DestroyToken();
    double waited = 0;
    constexpr double Step = 0.1;
    ShowSeconds(static_cast<int>(std::ceil(seconds)));
    // Progress adds up the 0.1 s steps and does not measure the clock. The label rounds up: with 2
    // seconds, three steps leave about 1.7, still shown as 2. With 0 seconds the loop, and its
    // division by `seconds`, is skipped and the reward comes at once.
    while (waited < seconds && !_finished) {
        co_await Engine::DelayRealtime(Step, token);
        waited += Step;
        if (_timeBar)
            _timeBar->SetValueWithoutNotify(static_cast<float>(std::min(waited / seconds, 1.0)));
        ShowSeconds(static_cast<int>(std::ceil(std::max(seconds - waited, 0.0))));
    }
    if (_finished)
        co_return;
    _finished = true;
    if (DesktopRewardedAdSdk* sdk = DesktopRewardedAdSdk::Installed())
        sdk->Finish(_adUnitId, true);
}

void UI_DesktopAdSheet::Close()
{
    if (_finished)
        return;
    // Set before `Finish`, which destroys this sheet: `OnDestroy` calls `Close` again, and the
    // flag keeps the ad from ending twice.
    _finished = true;
    if (DesktopRewardedAdSdk* sdk = DesktopRewardedAdSdk::Installed())
        sdk->Finish(_adUnitId, false);
}

void UI_DesktopAdSheet::OnDestroy()
{
    // A sheet torn down with its scene still ends the ad, without a reward.
    Close();
}

namespace {
DesktopRewardedAdSdk*& InstalledSdk()
{
    static DesktopRewardedAdSdk* sdk = nullptr;
    return sdk;
}
} // namespace

DesktopRewardedAdSdk* DesktopRewardedAdSdk::Installed()
{
    return InstalledSdk();
}

void DesktopRewardedAdSdk::Start(std::string_view)
{
    _started = true;
    InstalledSdk() = this;
}

void DesktopRewardedAdSdk::Load(std::string_view adUnitId)
{
    if (!_started)
        return;
    _ready = true;
    OnLoaded.Raise(std::string(adUnitId));
}

bool DesktopRewardedAdSdk::IsReady(std::string_view) const
{
    // Readiness is one flag for all ad units, and stays false while a sheet is up.
    return _started && _ready && !_sheet;
}

Template::RewardedAdInfo DesktopRewardedAdSdk::Info(const std::string& adUnitId) const
{
    Template::RewardedAdInfo info;
    info.NetworkName = "Desktop";
    info.AdUnitIdentifier = adUnitId;
    info.AdFormat = "rewarded";
    info.Revenue = 0;
    return info;
}

void DesktopRewardedAdSdk::Show(std::string_view adUnitId)
{
    const std::string unit(adUnitId);
    if (!IsReady(unit)) {
        OnDisplayFailed.Raise(unit, Template::RewardedAdError { -1, "no ad is ready" }, Info(unit));
        return;
    }
    // A showing uses up the load even when the sheet cannot be made, so error -2 also calls for a
    // new `Load`.
    _ready = false;
    const Engine::Ref<UI_DesktopAdSheet> sheet
        = OpenDesktopSheet<UI_DesktopAdSheet>(CanvasName, SheetSortOrder, SheetTemplate, "Ads");
    if (!sheet) {
        OnDisplayFailed.Raise(unit, Template::RewardedAdError { -2, "no sheet" }, Info(unit));
        return;
    }
    _sheet = sheet;
    // Raised before `Play` starts the countdown, so listeners hear of the display before any
    // ending.
    OnDisplayed.Raise(unit, Info(unit));
    sheet->Play(unit, AdSeconds);
}

void DesktopRewardedAdSdk::Finish(const std::string& adUnitId, bool rewarded)
{
    // `_sheet` is emptied before the events, so a handler that loads the next ad finds it ready,
    // while the local handle still names the old sheet to destroy.
    const Engine::Ref<UI_DesktopAdSheet> sheet = std::exchange(_sheet, {});
    if (rewarded) {
        OnRevenuePaid.Raise(adUnitId, Info(adUnitId));
        OnRewardReceived.Raise(adUnitId, Info(adUnitId));
    }
    if (sheet)
        sheet->GetNode().Destroy();
    OnHidden.Raise(adUnitId, Info(adUnitId));
}

} // namespace Morvane::Platform
