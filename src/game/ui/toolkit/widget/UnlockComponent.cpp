/*
 * Works out one locked state from the player's level and highest stage, and answers taps on the
 * button while it holds. Changes to either model lead to `Check`, which stores the result and
 * switches the overlay. A tap reads that stored result and, if locked, asks for a toast, whose
 * text is filled in by a callback once it opens.
 */
#include "game/ui/toolkit/widget/UnlockComponent.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/localize/GameText.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserInfoModel.h"
#include "game/player/models/UserStageRecordModel.h"
#include "game/ui/toolkit/toast/UI_DefaultToastController.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UnlockComponent);

namespace {

// The text of `key` with "{0}" replaced by `value`; the key itself without a dictionary.
std::string Localized(std::string_view key, int value)
{
    std::string text = GameText::Or(key, key);
    // Only the first "{0}" is replaced; a text without one is returned as it is.
    if (const size_t at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, std::to_string(value));
    return text;
}

} // namespace

void UnlockComponent::OnCreate()
{
    _userDataManager = GlobalServiceLocator::Instance().Get<UserDataManager>();
    _toastEventChannel = EventHub::Instance()->GetEvent<ToastEventChannel>();
}

void UnlockComponent::OnEnable()
{
    if (_userDataManager) {
        if (const auto info = _userDataManager->UserInfoModel())
            info->OnLevelChanged.Subscribe(this, &UnlockComponent::HandleLevelChanged);
        if (const auto stages = _userDataManager->UserStageRecordModel())
            stages->OnRecordChanged.Subscribe(this, &UnlockComponent::Check);
    }
    if (_button)
        _button->OnClick.Subscribe(this, &UnlockComponent::HandleClick);
}

void UnlockComponent::OnDisable()
{
    if (_userDataManager) {
        if (const auto info = _userDataManager->UserInfoModel())
            info->OnLevelChanged.Unsubscribe(this, &UnlockComponent::HandleLevelChanged);
        if (const auto stages = _userDataManager->UserStageRecordModel())
            stages->OnRecordChanged.Unsubscribe(this, &UnlockComponent::Check);
    }
    if (_button)
        _button->OnClick.Unsubscribe(this, &UnlockComponent::HandleClick);
}

void UnlockComponent::OnStart()
{
    // The subscriptions report changes only, so the first state is worked out here.
    Check();
}

void UnlockComponent::HandleLevelChanged(const int&)
{
    Check();
}

void UnlockComponent::Check()
{
    const auto info = _userDataManager ? _userDataManager->UserInfoModel() : nullptr;
    const auto stages = _userDataManager ? _userDataManager->UserStageRecordModel() : nullptr;
    // A condition that is switched off holds even without its model, while one that is set fails
    // without it. With level 10 and stage 0 required, level 9 is locked and level 10 unlocked,
    // whatever the stage records say.
    const bool levelHolds = _requiredLevel < 1 || (info && info->Level() >= _requiredLevel);
    const bool stageHolds = _requiredStage <= 0 || (stages && stages->GetHighestStage() >= _requiredStage);
    _isUnlocked = levelHolds && stageHolds;
    if (_lockTransform)
        _lockTransform->SetActive(!_isUnlocked);
}

std::string UnlockComponent::LockMessage() const
{
    const auto info = _userDataManager ? _userDataManager->UserInfoModel() : nullptr;
    // The level is tested first, so when both conditions fail the toast names the level alone; the
    // stage text is what remains.
    if (_requiredLevel >= 1 && (!info || info->Level() < _requiredLevel))
        return Localized("toast_unlock_condition_level", _requiredLevel);
    return Localized("toast_unlock_condition_stage", _requiredStage);
}

void UnlockComponent::HandleClick()
{
    if (_isUnlocked || !_toastEventChannel)
        return;
    // The message is built when the toast opens, from the level at that moment, not at the tap.
    _toastEventChannel->RequestToastOpen(EToastType::Toast_Negative, {},
        Callback<void(Engine::Ref<ToastBase>)>(this, &UnlockComponent::HandleToastOpened));
}

void UnlockComponent::HandleToastOpened(Engine::Ref<ToastBase> toast)
{
    // A toast that is gone or of another type gives null here and is left alone.
    if (auto* message = dynamic_cast<UI_DefaultToastController*>(toast.TryGet()))
        message->SetMsg(LockMessage());
}

} // namespace Morvane::Template
