/*
 * Settles the end of a retake battle and shows its result. SetTargetResult stores the target's HP
 * and has to be called before SetGameResult, which pauses the game, records a cleared stage, sends
 * the analytics event and fills the viewer from the stored values. The viewer's quit click leads
 * back to the controller, which ends the match session, resumes time and starts the scene load.
 */
#include "game/ui/battle/UI_DungeonRetakeResultPopupController.h"

#include "engine/base/NumberFormat.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/battle/rules/flow/IDpmService.h"
#include "game/battle/rules/match/DungeonMatchSession.h"
#include "game/core/channels/TimeScaleEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/localize/LocalizedText.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/lobby/UserDungeonRecordModel.h"
#include "game/player/models/UserInGameModel.h"
#include "game/scenes/SceneLoadButton.h"
#include "game/services/analytics/EventLoggers.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/dungeon/SpecData_DungeonWaveSpawnRetake.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_DungeonRetakeResultPopupViewer);
REGISTER_COMPONENT(UI_DungeonRetakeResultPopupController);

void UI_DungeonRetakeResultPopupViewer::OnEnable()
{
    if (_quitButton)
        _quitButton->Clicked().Subscribe(this, &UI_DungeonRetakeResultPopupViewer::HandleQuit);
}

void UI_DungeonRetakeResultPopupViewer::OnDisable()
{
    if (_quitButton)
        _quitButton->Clicked().Unsubscribe(this, &UI_DungeonRetakeResultPopupViewer::HandleQuit);
}

void UI_DungeonRetakeResultPopupViewer::UpdateResult(int stage, int64_t remainingHp, int64_t maxHp)
{
    // An unknown target (no maximum) shows as untouched.
    const float remaining = maxHp < 1 ? 1.0f : static_cast<float>(remainingHp) / static_cast<float>(maxHp);
    if (_stageText)
        _stageText->SetParameter(Engine::FormatNumber(stage));
    // The bar shows the damage dealt and the percentage the HP left: 250 of 1000 HP fills the bar
    // to 0.75, prints 25% and gives 750 damage.
    if (_hpSlider)
        _hpSlider->SetValue(1.0f - remaining);
    if (_hpRateText)
        _hpRateText->SetText(Engine::FormatNumber(remaining * 100.0f, "0.#") + "%");
    if (_damageText)
        _damageText->SetParameter(Engine::FormatNumber(maxHp < 1 ? int64_t { 0 } : maxHp - remainingHp, "N0"));
}

UI_DungeonRetakeResultPopupController::UI_DungeonRetakeResultPopupController()
{
    _isTween = true;
}

void UI_DungeonRetakeResultPopupController::OnCreate()
{
    _userDataManager = GlobalServiceLocator::Instance().Get<UserDataManager>();
    _timeScaleEventChannel = EventHub::Instance()->GetEvent<TimeScaleEventChannel>();
}

void UI_DungeonRetakeResultPopupController::OnEnable()
{
    if (_viewer)
        _viewer->OnQuitClick.Subscribe(this, &UI_DungeonRetakeResultPopupController::HandleQuit);
}

void UI_DungeonRetakeResultPopupController::OnDisable()
{
    if (_viewer)
        _viewer->OnQuitClick.Unsubscribe(this, &UI_DungeonRetakeResultPopupController::HandleQuit);
}

void UI_DungeonRetakeResultPopupController::SetTargetResult(int64_t remainingHp, int64_t maxHp)
{
    _targetRemainingHp = remainingHp;
    _targetMaxHp = maxHp;
}

void UI_DungeonRetakeResultPopupController::SetGameResult(bool isClear)
{
    // Callers without a reason get one from the outcome: Victory for a clear, GameConditionLost
    // otherwise.
    SetGameResult(isClear, isClear ? EGameEndReason::Victory : EGameEndReason::GameConditionLost);
}

void UI_DungeonRetakeResultPopupController::SetGameResult(bool isClear, EGameEndReason reason)
{
    _endReason = reason;
    if (_timeScaleEventChannel)
        _timeScaleEventChannel->Pause();
    // A clear counts as a dead target whatever HP was last stored, so the logged ratio is 0.
    if (isClear)
        _targetRemainingHp = 0;
    const auto tables = GlobalServiceLocator::Instance().Get<ISpecDataService>();
    const auto retake = tables ? tables->GetSpecData<SpecData_DungeonWaveSpawnRetake>() : nullptr;
    // Missing services have fallbacks: without the table the highest stage is taken as 1, and
    // without the records the played stage is 1 and no clear is saved.
    const auto records
        = _userDataManager ? _userDataManager->UserDungeonRecordModel() : Engine::Ref<UserDungeonRecordModel>();
    const int dungeon = DungeonMatchSession::DungeonIdx();
    // The stage is read before a clear moves the record on.
    _playedStage = records ? records->GetCurrentStage(dungeon, retake ? retake->GetMaxStage() : 1) : 1;
    if (isClear && records)
        records->SetStageCleared(dungeon, _playedStage);
    // The share of HP left, 0.4 for 400 of 1000; an unknown maximum gives 0 rather than a division
    // by zero.
    const float ratio = _targetMaxHp < 1 ? 0.0f : float(_targetRemainingHp) / float(_targetMaxHp);
    // The scene's locator may be missing; an empty handle then stands in and the event is still
    // sent.
    SceneServiceLocator* locator = SceneServiceLocator::Instance();
    const auto dpm = locator ? locator->Get<IDpmService>() : Engine::Ref<IDpmService>();
    const auto inGame = _userDataManager ? _userDataManager->UserInGameModel() : Engine::Ref<UserInGameModel>();
    DungeonEventLogger::Send(isClear ? "clear_dungeon" : "fail_dungeon", inGame.TryGet(), dpm.TryGet(), dungeon,
        _playedStage, ratio, reason);
    if (_viewer)
        _viewer->UpdateResult(_playedStage, _targetRemainingHp, _targetMaxHp);
}

void UI_DungeonRetakeResultPopupController::HandleQuit()
{
    // The session is cleared and time resumed before the load begins, so the pause from
    // SetGameResult is not carried into the next scene.
    DungeonMatchSession::Clear();
    if (_timeScaleEventChannel)
        _timeScaleEventChannel->Resume();
    if (_sceneLoadButton)
        _sceneLoadButton->SceneLoad();
}

} // namespace Morvane::Template
