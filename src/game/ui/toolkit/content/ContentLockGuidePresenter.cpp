/*
 * Turns a content row's unlock rule into player-facing text, either a full sentence in a toast or
 * a short condition on a lock label. The toast path picks a key by unlock type, resolves it
 * through the dictionary, fills in the value and hands the finished string to the toast channel.
 * The label path only sets keys and parameters, so it needs no dictionary and can be static. Both
 * paths share the difficulty title keys.
 */
#include "game/ui/toolkit/content/ContentLockGuidePresenter.h"

#include "game/core/channels/ToastEventChannel.h"
#include "game/core/localize/GameText.h"
#include "game/core/localize/LocalizationDictionary.h"
#include "game/core/localize/LocalizedText.h"
#include "game/tables/lobby/SpecData_Content.h"
#include "game/ui/toolkit/toast/UI_DefaultToastController.h"

namespace Morvane::Template {

namespace {

constexpr std::string_view NotReadyKey = "toast_content_not_ready";

// Maps a difficulty number to its title key; values outside 1 to 4 get the "none" title, so a bad
// row still yields a key.
std::string_view DifficultyTitleKey(int difficulty)
{
    switch (difficulty) {
    case 1:
        return "difficulty_title_tutorial";
    case 2:
        return "difficulty_title_normal";
    case 3:
        return "difficulty_title_hard";
    case 4:
        return "difficulty_title_hell";
    default:
        return "difficulty_title_none";
    }
}

} // namespace

ContentLockGuidePresenter::ContentLockGuidePresenter(
    Engine::Ref<LocalizationDictionary> localizationDictionary, Engine::Ref<ToastEventChannel> toastEventChannel)
    : _localizationDictionary(std::move(localizationDictionary))
    , _toastEventChannel(std::move(toastEventChannel))
{
}

std::string ContentLockGuidePresenter::Text(std::string_view key) const
{
    // The key doubles as the fallback text, so a missing entry appears on screen as its key rather
    // than as an empty toast.
    return GameText::Or(_localizationDictionary, key, key);
}

std::string ContentLockGuidePresenter::LockedMessage(const ContentData& data) const
{
    std::string_view key = NotReadyKey;
    // The raw number serves stage and level conditions; a difficulty replaces it with a translated
    // title below.
    std::string argument = std::to_string(data.Value);
    switch (data.ContentUnlockType) {
    case EContentUnlockType::StageTry:
        key = "toast_content_locked_stagetry";
        break;
    case EContentUnlockType::LevelUp:
        key = "toast_content_locked_levelup";
        break;
    case EContentUnlockType::DifficultyClear:
        key = "toast_content_locked_difficultyclear";
        argument = Text(DifficultyTitleKey(data.Value));
        break;
    case EContentUnlockType::None:
        break;
    }
    std::string message = Text(key);
    // Searching resumes after the inserted argument, so an argument that itself contains "{0}"
    // can't loop forever. With Value 12, "Lv. {0}" becomes "Lv. 12".
    for (size_t at = message.find("{0}"); at != std::string::npos; at = message.find("{0}", at + argument.size()))
        message.replace(at, 3, argument);
    return message;
}

void ContentLockGuidePresenter::WriteLockLabel(LocalizedText& label, const ContentData& data)
{
    // Tested before the unlock type, so a row marked unused reads as not ready even if it names a
    // condition.
    if (data.NotUse) {
        label.SetKey("content_lock_not_ready");
        return;
    }
    switch (data.ContentUnlockType) {
    case EContentUnlockType::StageTry:
        label.SetKey("content_lock_stagetry");
        label.SetParameter(std::to_string(data.Value));
        return;
    case EContentUnlockType::LevelUp:
        label.SetKey("content_lock_levelup");
        label.SetParameter(std::to_string(data.Value));
        return;
    case EContentUnlockType::DifficultyClear:
        label.SetKey("content_lock_difficultyclear");
        label.SetLocalizedParameter(std::string(DifficultyTitleKey(data.Value)));
        return;
    case EContentUnlockType::None:
        break;
    }
    label.SetKey("content_lock_not_ready");
}

void ContentLockGuidePresenter::ShowNotReady()
{
    Show(Text(NotReadyKey));
}

void ContentLockGuidePresenter::ShowLocked(const ContentData& data)
{
    Show(LockedMessage(data));
}

void ContentLockGuidePresenter::Show(std::string message)
{
    if (!_toastEventChannel)
        return;
    // Each request carries its own text: toasts queue, and a later tap must not change an earlier toast.
    _toastEventChannel->RequestToastOpen(EToastType::Toast_Negative, {},
        Callback<void(Engine::Ref<ToastBase>)>(
            this, std::function<void(Engine::Ref<ToastBase>)>([message](Engine::Ref<ToastBase> toast) {
                // Runs when the channel hands over the toast; a toast of another controller type
                // is left untouched.
                if (auto* shown = dynamic_cast<UI_DefaultToastController*>(toast.TryGet()))
                    shown->SetMsg(message);
            })));
}

} // namespace Morvane::Template
