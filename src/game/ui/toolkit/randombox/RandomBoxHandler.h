#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Selectable.h"
#include "game/ui/toolkit/EPopupType.h"

namespace Morvane::Template {

class IRandomBoxService;
class PopupBase;
class PopupEventChannel;
class PurchaseButton;
class UserCommanderSkinModel;
class UserHeroSkinModel;
class UserProfileModel;

/// On a shop slot: tells whether the slot's item is a random box, switches the slot's own purchase button off for a
/// box (a box is bought in its information popup, which the open button opens), and reports when the box's
/// obtainable contents may have changed: owned captain skins and their levels, hero skins and profile items.
class RandomBoxHandler final : public Engine::Component {
public:
    FIELDS(RandomBoxHandler, _openButton, _popupType)

    static constexpr const char* LogTag = "RandomBoxHandler";

    /// The information popup, once open; the slot fills it.
    Engine::Event<Engine::Ref<PopupBase>> OnPopupOpened;
    /// The box's candidates may have changed.
    Engine::Event<> OnCandidateChanged;

    void Setup(int itemIdx);
    bool IsRandomBox();
    /// Some content can still be drawn.
    bool HasCandidate();
    int ItemIdx() const noexcept { return _itemIdx; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Initialize();
    void HandleOpenClicked();
    void HandlePopupOpened(Engine::Ref<PopupBase> popup);
    void HandleModelChanged(const int& index);

    Engine::Ref<Engine::UI::Button> _openButton;
    EPopupType _popupType = EPopupType::None;
    Engine::Ref<IRandomBoxService> _randomBoxService;
    Engine::Ref<PopupEventChannel> _popupEventChannel;
    Engine::Ref<UserCommanderSkinModel> _commanderSkinModel;
    Engine::Ref<UserHeroSkinModel> _heroSkinModel;
    Engine::Ref<UserProfileModel> _profileModel;
    Engine::Ref<PurchaseButton> _purchaseButton;
    int _itemIdx = 0;
    bool _initialized = false;
};

} // namespace Morvane::Template
