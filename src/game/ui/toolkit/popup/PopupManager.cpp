/*
 * Turns the requests of the popup channel into popups on screen. An open request loads the
 * template, spawns a pooled copy and pushes it on _popupStack; a close request takes the entry off
 * again and returns the copy to the pool through HidePopup. While an open is still awaiting, its
 * type sits in _openingTypes, which the activity queries count as well. The services come with the
 * initialize events, or on demand when a request finds one missing.
 */
#include "game/ui/toolkit/popup/PopupManager.h"

#include "engine/base/EventSubscription.h"
#include "engine/base/Waits.h"
#include "engine/input/Input.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/RLog.h"
#include "game/core/ScopedErase.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/ServiceEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/IAddressableService.h"
#include "game/core/resource/IPoolService.h"
#include "game/core/resource/IPrefabService.h"
#include "game/core/resource/PrefabManager.h"
#include "game/ui/toolkit/UnseenCopy.h"
#include "game/ui/toolkit/popup/PopupBase.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(PopupManager);

namespace {

constexpr std::string_view LogTag = "PopupManager";

/// Whether a tap of this frame came down or up on the popup itself: its button or its dim, not a board slot beside it
/// that closed it (a spell's card closes as its slot merges, and the next tap opens the card again).
bool IsTappedThisFrame(const PopupBase& popup)
{
    // A closing without a pointer edge in this frame, such as one by the back key, needs no
    // raycast and no shield.
    if (!Engine::Input::PointerDownThisFrame() && !Engine::Input::PointerUpThisFrame())
        return false;
    const std::vector<Engine::UI::UiRaycastHit> hits
        = Engine::UI::EventSystem::RaycastAll(Engine::Input::PointerPosition());
    const Engine::Node& node = popup.GetNode();
    // Only the front hit counts: when something else lies over the popup at that point, the tap
    // was not on the popup.
    return !hits.empty() && hits.front().node
        && (hits.front().node.Get() == &node || hits.front().node->IsChildOf(node));
}

} // namespace

void PopupManager::OnCreate()
{
    const Engine::Ref<EventHub> hub = EventHub::Instance();
    _popupEventChannel = hub->GetEvent<PopupEventChannel>();
    _serviceEventChannel = hub->GetEvent<ServiceEventChannel>();
    // Kept as members so that OnDisable can hand the channel the same callbacks that OnEnable
    // registered.
    _hasActivePopupProvider = Callback<bool()>(this, &PopupManager::GetHasActivePopup);
    _isPopupActiveProvider = Callback<bool(EPopupType)>(this, &PopupManager::GetIsPopupActive);
}

void PopupManager::OnEnable()
{
    Subscribe(true);
    if (!_popupEventChannel)
        return;
    _popupEventChannel->RegisterHasActivePopupProvider(_hasActivePopupProvider);
    _popupEventChannel->RegisterIsPopupActiveProvider(_isPopupActiveProvider);
}

void PopupManager::OnDisable()
{
    Subscribe(false);
    if (!_popupEventChannel)
        return;
    // Only our own: another manager may have taken over the channel meanwhile.
    _popupEventChannel->UnregisterHasActivePopupProvider(_hasActivePopupProvider);
    _popupEventChannel->UnregisterIsPopupActiveProvider(_isPopupActiveProvider);
}

void PopupManager::Subscribe(bool subscribe)
{
    if (_serviceEventChannel) {
        Engine::SetSubscribed(
            _serviceEventChannel->OnGlobalInitializeComplete, subscribe, this, &PopupManager::Initialize);
        Engine::SetSubscribed(
            _serviceEventChannel->OnSceneInitializeComplete, subscribe, this, &PopupManager::Initialize);
    }
    if (!_popupEventChannel)
        return;
    Engine::SetSubscribed(_popupEventChannel->OnPopupOpen, subscribe, this, &PopupManager::HandlePopupOpen);
    Engine::SetSubscribed(_popupEventChannel->OnPopupClose, subscribe, this, &PopupManager::HandlePopupClose);
    Engine::SetSubscribed(
        _popupEventChannel->OnRecentPopupClose, subscribe, this, &PopupManager::HandleRecentPopupClose);
    Engine::SetSubscribed(_popupEventChannel->OnAllPopupClose, subscribe, this, &PopupManager::HandleAllPopupClose);
}

void PopupManager::Initialize()
{
    GlobalServiceLocator& services = GlobalServiceLocator::Instance();
    _prefabService = services.Get<IPrefabService>();
    _poolService = services.Get<IPoolService>();
    if (const Engine::Ref<IAddressableService> addressable = services.Get<IAddressableService>())
        PrefabManager::AddTemplateKind(*addressable, std::string(Label), std::string(Folder));
}

bool PopupManager::TryEnsureServices()
{
    // One missing service is enough to fetch both again, which covers a request that comes before
    // the initialize events.
    if (!_prefabService || !_poolService)
        Initialize();
    return _prefabService && _poolService;
}

const std::string& PopupManager::GetPopupKey(EPopupType type)
{
    const auto cached = _popupKeyCache.find(type);
    if (cached != _popupKeyCache.end())
        return cached->second;
    const auto name = Engine::EnumName(type);
    // A value 57 without a member name would give the key "57". The returned reference stays valid
    // as the cache grows, because std::map does not move its elements.
    return _popupKeyCache[type] = name ? std::string(*name) : std::to_string(static_cast<int32_t>(type));
}

void PopupManager::HandlePopupOpen(const EPopupType& type, const Callback<void(Engine::Ref<PopupBase>)>& onComplete)
{
    // Nobody awaits the task. The coroutine takes its arguments by value, since the references
    // given here may be gone once it has suspended.
    HandlePopupOpenAsync(type, onComplete).Forget();
}

Engine::Task<> PopupManager::HandlePopupOpenAsync(EPopupType type, Callback<void(Engine::Ref<PopupBase>)> onComplete)
{
    const Engine::CancellationToken token = DestroyToken();
    const std::string key = GetPopupKey(type);
    if (key.empty() || !TryEnsureServices())
        co_return;
    // One open per type at a time: a second request meanwhile is dropped, its callback never runs.
    if (!_openingTypes.insert(type).second)
        co_return;
    // Takes the type out of the set on every way out; otherwise one failed load would block the
    // type for good. It holds until the coroutine ends, so a request for the same type made from
    // within onComplete is dropped too.
    const ScopedErase leave(_openingTypes, type);

    DropDeadPopups();
    const auto open = std::find_if(_popupStack.begin(), _popupStack.end(),
        [type](const Engine::Ref<PopupBase>& popup) { return popup->PopupType == type; });
    // The new showing replaces the open one, so the old close subscribers are dropped without
    // being called. This comes before the load: if that fails, no popup of the type is left open.
    if (open != _popupStack.end())
        ClosePopupInternal(*open, false);

    const auto prefab = co_await _prefabService->LoadAsync(key);
    // The manager may have been destroyed during the wait, so this is tested after each await
    // before any member is used.
    if (IsDestroyed() || token.IsCancellationRequested())
        co_return;
    if (!prefab) {
        RLog::LogError("Failed to load prefab: " + key, LogTag);
        TellContentDamaged();
        co_return;
    }
    const Engine::Ref<Engine::Node> node = co_await _poolService->SpawnAsync(key, prefab, NodeRef());
    if (IsDestroyed() || token.IsCancellationRequested())
        co_return;
    if (!node) {
        RLog::LogError("Spawn failed: " + key, LogTag);
        TellContentDamaged();
        co_return;
    }
    const Engine::Ref<PopupBase> popup = node->GetComponent<PopupBase>();
    if (!popup) {
        RLog::LogError("Prefab has no PopupBase: " + key, LogTag);
        // The copy is already out of the pool and would never get onto the stack, so it is given
        // back here under the key it was spawned with.
        _poolService->Release(key, node);
        TellContentDamaged();
        co_return;
    }
    node->SetAsLastSibling();
    // The order matters: Initialize sets the type and the channel that Close relies on, and the
    // popup is on the stack before onComplete runs, so a callback that closes it at once finds its
    // entry.
    popup->Initialize(type);
    popup->Setup();
    popup->OnShow();
    _popupStack.push_back(popup);
    onComplete(popup);
}

Engine::Task<> PopupManager::WarmTextsAsync(EPopupType type, std::vector<std::function<void(PopupBase&)>> setups)
{
    const std::string key = GetPopupKey(type);
    if (setups.empty() || key.empty() || !TryEnsureServices())
        co_return;
    // The lambda may hold setups by reference because the vector lives in this coroutine's frame,
    // which stays until the awaited work is done.
    co_await UseUnseenCopyAsync(
        _prefabService, _poolService, key, NodeRef(), DestroyToken(), [&setups](Engine::Node& node) {
            const Engine::Ref<PopupBase> popup = node.GetComponent<PopupBase>();
            if (!popup)
                return;
            const auto labels = node.GetComponentsInChildren<Engine::UI::Label>();
            for (const auto& setup : setups) {
                setup(*popup);
                // Each setup can change texts and sizes, so the layout is brought up to date
                // before the labels are warmed in their boxes.
                Engine::UI::Canvas::ForceUpdateCanvases();
                for (const auto& label : labels)
                    label->Warm();
            }
        });
}

void PopupManager::TellContentDamaged() const
{
    // Only the log would say why the button did nothing: the player learns that the installation is at fault.
    if (const auto toasts = EventHub::Instance()->GetEvent<ToastEventChannel>())
        toasts->RequestToastOpen(EToastType::Toast_Negative, "toast_popup_content_damaged", {});
}

void PopupManager::HandlePopupClose(const EPopupType& type)
{
    DropDeadPopups();
    const auto found = std::find_if(_popupStack.begin(), _popupStack.end(),
        [type](const Engine::Ref<PopupBase>& popup) { return popup->PopupType == type; });
    if (found != _popupStack.end())
        ClosePopupInternal(*found, true);
}

void PopupManager::HandleRecentPopupClose()
{
    DropDeadPopups();
    if (!_popupStack.empty())
        ClosePopupInternal(_popupStack.back(), true);
}

void PopupManager::HandleAllPopupClose()
{
    DropDeadPopups();
    // A close subscriber may close all again: it then works on a buffer of its own.
    std::vector<Engine::Ref<PopupBase>> closing = std::move(_closeBuffer);
    // The stack is copied and emptied before anything closes, so a subscriber that asks meanwhile
    // no longer finds these popups, and one that opens a popup does not disturb the loop. The
    // newest closes first.
    closing.assign(_popupStack.begin(), _popupStack.end());
    _popupStack.clear();
    for (auto popup = closing.rbegin(); popup != closing.rend(); ++popup) {
        // A subscriber called earlier in this loop may have destroyed this popup.
        if (!*popup)
            continue;
        HidePopup(*popup);
        (*popup)->OnClosePopup.RaiseOnce();
    }
    closing.clear();
    // The move above left the member without storage, so the local buffer goes back for reuse,
    // unless a nested call has already left one at least as large.
    if (_closeBuffer.capacity() < closing.capacity())
        _closeBuffer = std::move(closing);
}

// Callers pass a reference into _popupStack, which the erase overwrites or ends, so the rest works
// on a copy of the handle. Subscribers run last, when the popup is off the stack, hidden and
// handed to the pool. When PopupBase::Close made the request, its own raise afterwards finds the
// list empty.
void PopupManager::ClosePopupInternal(const Engine::Ref<PopupBase>& popup, bool notify)
{
    const Engine::Ref<PopupBase> closing = popup; // the stack entry goes now
    std::erase(_popupStack, closing);
    HidePopup(closing);
    if (notify)
        closing->OnClosePopup.RaiseOnce();
    else
        closing->ClearCloseSubscribers();
}

void PopupManager::HidePopup(const Engine::Ref<PopupBase>& popup)
{
    // Tested before OnHide, which deactivates the node and so takes it out of reach of the
    // raycast.
    const bool tappedShut = IsTappedThisFrame(*popup);
    popup->OnHide();
    // Without the services the popup is still hidden, but not returned to the pool.
    if (TryEnsureServices())
        _poolService->Release(GetPopupKey(popup->PopupType), popup->NodeRef());
    if (tappedShut)
        RaiseTapShield();
}

void PopupManager::RaiseTapShield()
{
    const Engine::Ref<Engine::UI::RectTransform> shield = _tapShield
        ? _tapShield->GetNode().GetComponent<Engine::UI::RectTransform>()
        : Engine::Ref<Engine::UI::RectTransform>();
    // Without a shield, or without a parent rect to place it in, the closing simply goes
    // unshielded.
    const Engine::UI::RectTransform* parent = shield ? shield->ParentRectTransform() : nullptr;
    if (!parent)
        return;
    const std::optional<glm::vec2> tapped = parent->ScreenToLocal(Engine::Input::PointerPosition());
    if (!tapped)
        return;
    // Only around the tap: a tap elsewhere just after the closing is meant for what it lands on.
    shield->SetSizeDelta(glm::vec2(_tapShieldSize));
    // Gives the offset from the parent's centre, as a shield anchored there needs it: a tap at
    // local (300, -200) in a rect centred on (50, 0) gives (250, -200).
    shield->SetAnchoredPosition(*tapped - parent->GetRect().Center());
    _tapShield->GetNode().SetActive(true);
    _tapShield->GetNode().SetAsLastSibling();
    LowerTapShieldAsync(++_tapShieldRaises).Forget();
}

// Each raise carries its own number, and only the latest may lower the shield. With 0.3 seconds,
// raise 1 at 0.0 and raise 2 at 0.2: the first wait ends at 0.3, finds 1 against 2 and leaves the
// shield up; the second lowers it at 0.5.
Engine::Task<> PopupManager::LowerTapShieldAsync(int raised)
{
    try {
        co_await Engine::DelayUnscaled(_tapShieldSeconds, DestroyToken());
    } catch (const Engine::OperationCanceled&) {
        // The wait was cancelled by the manager's destruction, so no member is touched any more.
        co_return;
    }
    // A later closing raised it again and lowers it itself.
    if (raised == _tapShieldRaises && _tapShield)
        _tapShield->GetNode().SetActive(false);
}

// The searches by type dereference each entry without a test, so this has to run before them.
void PopupManager::DropDeadPopups()
{
    std::erase_if(_popupStack, [](const Engine::Ref<PopupBase>& popup) { return !popup; });
}

bool PopupManager::GetHasActivePopup()
{
    DropDeadPopups();
    // A type still loading counts as active, so code that waits for no popup does not slip through
    // between request and showing.
    return !_popupStack.empty() || !_openingTypes.empty();
}

bool PopupManager::GetIsPopupActive(EPopupType type)
{
    DropDeadPopups();
    return _openingTypes.contains(type)
        || std::any_of(_popupStack.begin(), _popupStack.end(),
            [type](const Engine::Ref<PopupBase>& popup) { return popup->PopupType == type; });
}

} // namespace Morvane::Template
