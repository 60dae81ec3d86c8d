/*
 * Decides how a content's button looks from three sources: its table row, the player's unlock
 * model and an optional condition on the same node. OnCreate gathers these once, and OnEnable
 * subscribes to changes and then applies the current state. ApplyState picks a look, ApplyLook
 * switches the nodes, and ApplyLayout then reads those nodes to decide whether the button keeps
 * its place in the layout. A reveal from the content channel takes a shorter path that sets the
 * unlocked look directly.
 */
#include "game/ui/toolkit/content/ContentController.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/core/channels/ContentEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/components/PointerInputDetector.h"
#include "game/core/events/EventHub.h"
#include "game/core/localize/ILocalizationService.h"
#include "game/core/localize/LocalizationDictionary.h"
#include "game/core/localize/LocalizedText.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/tween/TweenPresets.h"
#include "game/player/UserDataManager.h"
#include "game/player/lobby/UserContentUnlockModel.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/lobby/SpecData_Content.h"
#include "game/ui/toolkit/content/ContentLockGuidePresenter.h"
#include "game/ui/toolkit/content/IContentSubCondition.h"

namespace Morvane::Template {

REGISTER_COMPONENT(ContentController);

namespace {

constexpr float RevealPopDuration = 0.3f;

} // namespace

void ContentController::OnCreate()
{
    _contentEventChannel = EventHub::Instance()->GetEvent<ContentEventChannel>();
    GlobalServiceLocator& locator = GlobalServiceLocator::Instance();
    if (const auto userData = locator.Get<UserDataManager>())
        _model = userData->UserContentUnlockModel();
    // The row is looked up once for _contentIndex. It may stay empty, so later uses of _data test
    // it first.
    if (const auto specs = locator.Get<ISpecDataService>())
        if (const auto table = specs->Manager()->GetSpecData<SpecData_Content>())
            _data = table->GetDataByContentIndex(_contentIndex);
    Engine::Ref<LocalizationDictionary> dictionary;
    if (const auto localization = locator.Get<ILocalizationService>())
        dictionary = localization->Dictionary();
    _lockGuide
        = Engine::New<ContentLockGuidePresenter>(dictionary, EventHub::Instance()->GetEvent<ToastEventChannel>());
    if (_lockText && _data)
        ContentLockGuidePresenter::WriteLockLabel(*_lockText, *_data);
    _subCondition = GetNode().GetComponent<IContentSubCondition>();
    _iconKeyProvider = GetNode().GetComponent<IContentIconKeyProvider>();
    if (_lockPanel) {
        _lockButton = _lockPanel->GetComponent<Engine::UI::Button>();
        // The panel needs a button for its clicks to reach HandleLockClicked, so one is added when
        // the panel has none.
        if (!_lockButton)
            _lockButton = _lockPanel->AddComponent<Engine::UI::Button>();
    }
}

void ContentController::OnEnable()
{
    if (_contentEventChannel) {
        _contentEventChannel->OnContentReveal.Subscribe(this, &ContentController::HandleContentReveal);
        _contentEventChannel->RegisterController(_contentIndex, Engine::Ref<ContentController>(this));
    }
    if (_lockButton)
        _lockButton->Clicked().Subscribe(this, &ContentController::HandleLockClicked);
    if (_subCondition)
        _subCondition->OnConditionChanged().Subscribe(this, &ContentController::HandleSubConditionChanged);
    if (_iconKeyProvider)
        _iconKeyProvider->OnIconKeyChanged().Subscribe(this, &ContentController::HandleIconKeyChanged);
    // Changes raised while the button was disabled were not heard, so the state is read afresh
    // after subscribing.
    ApplyState();
}

void ContentController::OnDisable()
{
    if (_contentEventChannel) {
        _contentEventChannel->OnContentReveal.Unsubscribe(this, &ContentController::HandleContentReveal);
        _contentEventChannel->UnregisterController(_contentIndex, Engine::Ref<ContentController>(this));
    }
    if (_lockButton)
        _lockButton->Clicked().Unsubscribe(this, &ContentController::HandleLockClicked);
    if (_subCondition)
        _subCondition->OnConditionChanged().Unsubscribe(this, &ContentController::HandleSubConditionChanged);
    if (_iconKeyProvider)
        _iconKeyProvider->OnIconKeyChanged().Unsubscribe(this, &ContentController::HandleIconKeyChanged);
}

bool ContentController::IsSubConditionSatisfied() const
{
    return !_subCondition || _subCondition->IsSatisfied();
}

bool ContentController::IsUnlockAllowed() const
{
    return IsSubConditionSatisfied();
}

// The provider's key wins when it is not empty; otherwise the row's key is used, and without a row
// the result is empty.
std::string ContentController::ResolvedIconKey() const
{
    if (_iconKeyProvider)
        if (std::string key = _iconKeyProvider->IconKey(); !key.empty())
            return key;
    return _data ? _data->ContentIconSpriteKey : std::string();
}

// A provider can limit its icon to the button. If it gives "a", the row holds "b" and
// AppliesToUnlockPopup is false, the button shows "a", the popup "b", and
// IsUnlockPopupIconDifferent returns true.
std::string ContentController::UnlockPopupIconKey() const
{
    if (!_iconKeyProvider || _iconKeyProvider->AppliesToUnlockPopup())
        return ResolvedIconKey();
    return _data ? _data->ContentIconSpriteKey : std::string();
}

bool ContentController::IsUnlockPopupIconDifferent() const
{
    return UnlockPopupIconKey() != ResolvedIconKey();
}

void ContentController::GetFlyTargetScreen(glm::vec2& centre, glm::vec2& size) const
{
    Engine::UI::RectTransform* rect = _iconImage
        ? _iconImage->GetNode().GetComponent<Engine::UI::RectTransform>().TryGet()
        : GetNode().GetComponent<Engine::UI::RectTransform>().TryGet();
    if (!rect) {
        centre = size = glm::vec2(0);
        return;
    }
    const UIScreenRectUtility::ScreenRect screen = UIScreenRectUtility::GetScreenRect(*rect);
    centre = screen.screenCenter;
    size = screen.screenSize;
}

// The parent's layout places this button, so the rebuild runs on the parent's rectangle. Call this
// before GetFlyTargetScreen, since a rectangle read earlier may still be the place outside the
// layout. A button that is not ignoring its layout returns at once.
void ContentController::PrepareReveal()
{
    if (!_layoutElement || !_layoutElement->IgnoresLayout())
        return;
    _layoutElement->SetIgnoreLayout(false);
    if (const Engine::Ref<Engine::Node> parent = GetNode().Parent())
        if (const auto parentRect = parent->GetComponent<Engine::UI::RectTransform>())
            Engine::UI::RebuildLayoutImmediate(*parentRect);
}

void ContentController::ApplyState()
{
    ApplyIcon();
    // A row marked NotUse is settled first: it shows as locked whatever the extra condition or the
    // unlock model says.
    if (_data && _data->NotUse) {
        ApplyLook(ELook::Locked);
        return;
    }
    // The extra condition outranks the unlock record, so content the player has already unlocked
    // is still hidden while the condition fails.
    if (!IsSubConditionSatisfied())
        ApplyLook(ELook::Hidden);
    else if (_model && _model->HasUnlocked(_contentIndex))
        ApplyLook(ELook::Unlocked);
    else
        ApplyLook(ELook::Locked);
}

void ContentController::ApplyLook(ELook look)
{
    // For the Hide type, locked means the content node is off and the lock panel is left as it
    // was; for other types, locked keeps the content node on and adds the panel. Without a row the
    // content counts as not Hide.
    const bool hideType = _data && _data->ContentExistType == EContentExistType::Hide;
    const auto setActive = [](const Engine::Ref<Engine::Node>& node, bool active) {
        if (node)
            node->SetActive(active);
    };
    switch (look) {
    case ELook::Hidden:
        setActive(_contentObject, false);
        setActive(_lockPanel, false);
        break;
    case ELook::Locked:
        setActive(_contentObject, !hideType);
        if (!hideType)
            setActive(_lockPanel, true);
        break;
    case ELook::Unlocked:
        setActive(_contentObject, true);
        if (!hideType)
            setActive(_lockPanel, false);
        break;
    }
    // Must follow the switch, because ApplyLayout reads the content node's active flag that was
    // just set.
    ApplyLayout();
}

void ContentController::ApplyLayout()
{
    if (!_useLayoutIgnore || !_layoutElement)
        return;
    const bool hideType = _data && _data->ContentExistType == EContentExistType::Hide;
    // The button leaves its layout only when its content node is off for a known reason, the Hide
    // type or a failed condition. A locked button of another type keeps its node on, so it keeps
    // its slot.
    const bool ignore = _contentObject && !_contentObject->IsActiveSelf() && (hideType || !IsSubConditionSatisfied());
    _layoutElement->SetIgnoreLayout(ignore);
}

void ContentController::ApplyIcon()
{
    if (!_setIconBySpriteKey)
        return;
    const std::string key = ResolvedIconKey();
    // An empty key leaves the sprites already on the images in place.
    if (key.empty())
        return;
    if (_iconImage)
        _iconImage->SetSprite(key);
    // The lock image copies the icon only for the Lock type with _isLockSameAsIcon set; otherwise
    // it keeps its own sprite.
    if (_data && _data->ContentExistType == EContentExistType::Lock && _isLockSameAsIcon && _lockImage)
        _lockImage->SetSprite(key);
}

void ContentController::HandleContentReveal(const int32_t& contentIndex)
{
    // The channel's event carries the index of the revealed content, so each controller ignores
    // those of the others.
    if (contentIndex != _contentIndex)
        return;
    // A reveal does not override a failed extra condition: the button stays hidden and no pop is
    // played.
    if (!IsSubConditionSatisfied()) {
        ApplyLook(ELook::Hidden);
        return;
    }
    // The service reveals before it records the unlock: the look is set here without asking the model.
    ApplyLook(ELook::Unlocked);
    if (_iconImage)
        PopTween::Play(&_iconImage->GetNode(), _revealPopScale, RevealPopDuration);
}

void ContentController::HandleSubConditionChanged()
{
    // The look is applied before the event goes out, so a listener that reads the button finds it
    // up to date.
    ApplyState();
    OnUnlockAvailabilityChanged.Raise();
}

void ContentController::HandleIconKeyChanged()
{
    ApplyIcon();
}

void ContentController::HandleLockClicked()
{
    if (!_lockGuide)
        return;
    // NotUse is tested before the unlock record, in the same order as ApplyState, so such content
    // gets the not-ready message even if the player has it unlocked.
    if (_data && _data->NotUse) {
        _lockGuide->ShowNotReady();
        return;
    }
    // Unlocked content has nothing to explain, so the click shows no toast.
    if (_model && _model->HasUnlocked(_contentIndex))
        return;
    if (_data)
        _lockGuide->ShowLocked(*_data);
}

} // namespace Morvane::Template
