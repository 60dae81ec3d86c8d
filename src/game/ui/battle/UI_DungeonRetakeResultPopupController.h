#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/battle/rules/flow/EGameEndReason.h"
#include "game/ui/battle/IInGameResultPopup.h"
#include "game/ui/toolkit/popup/PopupBase.h"

#include <cstdint>

namespace Engine::UI {
class Button;
class Label;
class Slider;
} // namespace Engine::UI

namespace Morvane::Template {

class LocalizedText;
class SceneLoadButton;
class TimeScaleEventChannel;
class UserDataManager;

/// The dungeon retake's result: the stage played, how much of the target boss's health is left and the damage dealt.
class UI_DungeonRetakeResultPopupViewer final : public Engine::Component {
public:
    FIELDS(UI_DungeonRetakeResultPopupViewer, _stageText, _hpRateText, _hpSlider, _damageText, _quitButton)

    Engine::Event<> OnQuitClick;
    void UpdateResult(int stage, int64_t remainingHp, int64_t maxHp);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleQuit() { OnQuitClick.Raise(); }

    Engine::Ref<LocalizedText> _stageText;
    Engine::Ref<Engine::UI::Label> _hpRateText;
    Engine::Ref<Engine::UI::Slider> _hpSlider;
    Engine::Ref<LocalizedText> _damageText;
    Engine::Ref<Engine::UI::Button> _quitButton;
};

/// Ends a dungeon retake: records a clear, freezes the game until the player quits back to the lobby. Nothing is
/// reported or granted here.
class UI_DungeonRetakeResultPopupController final : public PopupBase, public IInGameResultPopup {
public:
    FIELDS(UI_DungeonRetakeResultPopupController, _viewer, _sceneLoadButton)

    UI_DungeonRetakeResultPopupController();

    void Setup() override { }
    void SetTargetResult(int64_t remainingHp, int64_t maxHp);
    void SetGameResult(bool isClear);
    void SetGameResult(bool isClear, EGameEndReason reason) override;
    void HandleQuit();

    int PlayedStage() const noexcept { return _playedStage; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<UI_DungeonRetakeResultPopupViewer> _viewer;
    Engine::Ref<SceneLoadButton> _sceneLoadButton;
    Engine::Ref<UserDataManager> _userDataManager;
    Engine::Ref<TimeScaleEventChannel> _timeScaleEventChannel;
    EGameEndReason _endReason = EGameEndReason::None;
    int _playedStage = 0;
    int64_t _targetRemainingHp = 0;
    int64_t _targetMaxHp = 0;
};

} // namespace Morvane::Template
