#include "game/ui/toolkit/toast/ToastManager.h"

#include "engine/base/EventSubscription.h"
#include "engine/base/Time.h"
#include "engine/base/Waits.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/channels/ServiceEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/IAddressableService.h"
#include "game/core/resource/IPoolService.h"
#include "game/core/resource/IPrefabService.h"
#include "game/core/resource/PrefabManager.h"
#include "game/ui/toolkit/UnseenCopy.h"
#include "game/ui/toolkit/popup/ActivePopupRegistry.h"
#include "game/ui/toolkit/popup/PopupBase.h"
#include "game/ui/toolkit/toast/ActiveToastRegistry.h"
#include "game/ui/toolkit/toast/ToastBase.h"
#include "game/ui/toolkit/toast/ToastClearance.h"

#include <algorithm>
#include <limits>

namespace Morvane::Template {

REGISTER_COMPONENT(ToastManager);

void ToastManager::OnCreate()
{
    const Engine::Ref<EventHub> hub = EventHub::Instance();
    _toastEventChannel = hub->GetEvent<ToastEventChannel>();
    _serviceEventChannel = hub->GetEvent<ServiceEventChannel>();
}

void ToastManager::OnEnable()
{
    Subscribe(true);
}

void ToastManager::OnDisable()
{
    Subscribe(false);
}

void ToastManager::Subscribe(bool subscribe)
{
    if (_serviceEventChannel) {
        Engine::SetSubscribed(
            _serviceEventChannel->OnGlobalInitializeComplete, subscribe, this, &ToastManager::Initialize);
        Engine::SetSubscribed(
            _serviceEventChannel->OnSceneInitializeComplete, subscribe, this, &ToastManager::Initialize);
    }
    if (!_toastEventChannel)
        return;
    Engine::SetSubscribed(_toastEventChannel->OnToastOpen, subscribe, this, &ToastManager::HandleToastOpen);
    Engine::SetSubscribed(_toastEventChannel->OnToastClose, subscribe, this, &ToastManager::HandleToastClose);
    Engine::SetSubscribed(_toastEventChannel->OnAllToastClose, subscribe, this, &ToastManager::HandleAllToastClose);
    Engine::SetSubscribed(
        _toastEventChannel->OnToastSuppressSet, subscribe, this, &ToastManager::HandleToastSuppressSet);
}

void ToastManager::OnLateUpdate()
{
    KeepToastsClear();
}

void ToastManager::KeepToastsClear()
{
    if (_activeToasts.empty())
        return;
    _clearanceMarks.clear();
    _screenMarks.clear();
    _downwardMarks.clear();
    _screenDownwardMarks.clear();
    _asideMarks.clear();
    _answerMarks.clear();
    _screenAnswerMarks.clear();
    bool tapsThrough = false;
    // While a popup is open, the screen under its dimmer needs no clearing: only the popups' own marks and the
    // tutorial's words count. The lobby's title and top bar left no room above a popup's frame, so a refusal that
    // stood under them jumped below the popup when a taller one opened over the first.
    const std::vector<Engine::Ref<PopupBase>>& popups = ActivePopupRegistry::Active();
    int popupLayer = std::numeric_limits<int>::max();
    for (const Engine::Ref<PopupBase>& popup : popups)
        if (popup && popup->GetNode().IsActiveInHierarchy())
            popupLayer = std::min(popupLayer, LayerOf(popup->GetNode()));
    const bool popupOpen = popupLayer != std::numeric_limits<int>::max();
    const auto isInAPopup = [&](const ToastClearance& mark) {
        return std::ranges::any_of(popups, [&](const Engine::Ref<PopupBase>& popup) {
            return popup && popup->GetNode().IsActiveInHierarchy()
                && (&mark.GetNode() == &popup->GetNode() || mark.GetNode().IsChildOf(popup->GetNode()));
        });
    };
    for (const Engine::Ref<ToastClearance>& mark : ToastClearance::Active()) {
        if (!mark)
            continue;
        const bool inAPopup = popupOpen && isInAPopup(*mark);
        const bool overThePopups = !popupOpen || mark->TapsThrough() || inAPopup;
        tapsThrough = tapsThrough || (overThePopups && mark->TapsThrough());
        const Engine::Rect rect = mark->ScreenRect();
        if (rect.IsEmpty())
            continue;
        if (overThePopups) {
            (mark->BannersOver() ? _answerMarks : _clearanceMarks).push_back(rect);
            if (mark->SendsNoticesDown())
                _downwardMarks.push_back(rect);
        }
        if (!inAPopup) {
            (mark->BannersOver() ? _screenAnswerMarks : _screenMarks).push_back(rect);
            if (mark->SendsNoticesDown())
                _screenDownwardMarks.push_back(rect);
        }
        if (mark->SendsNoticesAside())
            _asideMarks.push_back(rect);
    }
    for (const Engine::Ref<ToastBase>& toast : _activeToasts)
        if (toast) {
            // A banner waiting for room takes no taps either.
            const bool blocks = !tapsThrough && !IsWaitingForRoom(toast);
            Engine::Ref<Engine::UI::CanvasGroup> group = toast->GetNode().GetComponent<Engine::UI::CanvasGroup>();
            if (!group && !blocks)
                group = toast->GetNode().AddComponent<Engine::UI::CanvasGroup>();
            if (group && group->BlocksRaycasts() != blocks)
                group->SetBlocksRaycasts(blocks);
        }
    // A toast on a layer under the popups (a battle's banners) lies under an open popup's dim: it keeps clear of the
    // screen's marks as ever, not of the popup's frame, off which it went over the top bar, the player's name, the
    // wave and the lives.
    const auto isUnderThePopups
        = [&](const ToastBase& toast) { return popupOpen && LayerOf(toast.GetNode()) < popupLayer; };
    // What a toast keeps clear of: a toast that answers at once (a refusal) keeps off the marks that banners may
    // stand over too.
    const auto marksOf = [&](const ToastBase& toast, bool under) -> const std::vector<Engine::Rect>& {
        const std::vector<Engine::Rect>& marks = under ? _screenMarks : _clearanceMarks;
        const std::vector<Engine::Rect>& answers = under ? _screenAnswerMarks : _answerMarks;
        if (answers.empty() || !AnswersAtOnce(toast))
            return marks;
        _answerScratch.assign(marks.begin(), marks.end());
        _answerScratch.insert(_answerScratch.end(), answers.begin(), answers.end());
        return _answerScratch;
    };
    const auto covers = [&](const Engine::Rect& rect, std::span<const Engine::Rect> marks) {
        return std::ranges::any_of(
            marks, [&](const Engine::Rect& mark) { return ToastClearance::Overlaps(rect, mark); });
    };
    // Overlapping toasts (the summon and curse banners) show at once, each in a band of its own: one that comes while
    // others show keeps clear of them, at the nearest free height, and goes back once they are gone. A queued notice
    // moved off a popup's frame keeps clear of them too, or it could land under a banner.
    std::vector<Engine::Ref<ToastBase>> order;
    for (const bool queued : { false, true })
        for (const Engine::Ref<ToastBase>& toast : _activeToasts)
            if (toast && toast->IsQueueType() == queued && !IsWaitingForRoom(toast))
                order.push_back(toast);
    // A toast that comes later moves one already showing only to another free place: where it would leave it none,
    // the one showing keeps its place and the newcomer keeps clear of it. A refusal tapped in a duel's first seconds
    // took the ban list's place over the spells and sent the list up over the lanes, their cards and captains.
    const auto cameAfter = [&](const Engine::Ref<ToastBase>& a, const Engine::Ref<ToastBase>& b) {
        return std::ranges::find(_activeToasts, a) > std::ranges::find(_activeToasts, b);
    };
    for (size_t attempt = 0; attempt <= order.size() * order.size(); ++attempt) {
        _notices.clear();
        std::vector<size_t> stuck;
        for (size_t i = 0; i < order.size(); ++i) {
            ToastBase& toast = *order[i];
            const bool under = isUnderThePopups(toast);
            const std::vector<Engine::Rect>& marks = marksOf(toast, under);
            toast.KeepClearOf(marks, under ? _screenDownwardMarks : _downwardMarks, _asideMarks, _notices);
            const Engine::Rect rect = toast.BodyScreenRect();
            if (!rect.IsEmpty() && (covers(rect, marks) || covers(rect, _notices)))
                stuck.push_back(i);
            if (!rect.IsEmpty())
                _notices.push_back(rect);
        }
        // The first toast left without a free place by one that came after it goes before that one.
        bool reordered = false;
        for (const size_t i : stuck) {
            const auto at = order.begin() + std::ptrdiff_t(i);
            const auto newcomer = std::ranges::find_if(
                order.begin(), at, [&](const Engine::Ref<ToastBase>& other) { return cameAfter(other, *at); });
            if (newcomer != at) {
                std::rotate(newcomer, at, at + 1);
                reordered = true;
                break;
            }
        }
        if (!reordered)
            break;
    }
    // The banners waiting for room, in the order they came: each that finds a place clear of the marks and of every
    // notice up shows there, and those after one that finds none wait on behind it. In a duel the top bar and the
    // board under the lanes hold three banners; the fourth of four players' summons and curses went over the lanes or
    // onto another banner. One that has waited as long as it would show stands where it can, as before, so that no
    // notice waits for good where the marks leave no room.
    // A queued banner's request callback runs once it shows, as a queued toast's does; the callbacks run after the
    // placing, which they may ask for again.
    std::vector<std::pair<Engine::Ref<ToastBase>, Callback<void(Engine::Ref<ToastBase>)>>> shown;
    while (!_waitingForRoom.empty()) {
        const Engine::Ref<ToastBase> toast = _waitingForRoom.front().toast;
        const bool under = toast && isUnderThePopups(*toast);
        const std::vector<Engine::Rect>& marks = toast ? marksOf(*toast, under) : _clearanceMarks;
        if (toast)
            toast->KeepClearOf(marks, under ? _screenDownwardMarks : _downwardMarks, _asideMarks, _notices);
        const Engine::Rect rect = toast ? toast->BodyScreenRect() : Engine::Rect();
        const auto meets = [&](const Engine::Rect& mark) { return !Engine::Intersect(rect, mark).IsEmpty(); };
        const bool room = std::ranges::none_of(marks, meets) && std::ranges::none_of(_notices, meets);
        if (toast && !room && _waitingForRoom.front().waited < toast->ShowDuration())
            break;
        Callback<void(Engine::Ref<ToastBase>)> onShown = std::move(_waitingForRoom.front().onShown);
        _waitingForRoom.erase(_waitingForRoom.begin());
        if (!toast)
            continue;
        if (const auto group = toast->GetNode().GetComponent<Engine::UI::CanvasGroup>()) {
            group->SetAlpha(1);
            group->SetBlocksRaycasts(!tapsThrough);
        }
        toast->OnShow();
        if (!rect.IsEmpty())
            _notices.push_back(rect);
        shown.emplace_back(toast, std::move(onShown));
    }
    for (auto& [toast, onShown] : shown)
        onShown(toast);
}

void ToastManager::ShowWhenThereIsRoom(
    const Engine::Ref<ToastBase>& toast, Callback<void(Engine::Ref<ToastBase>)> onShown)
{
    // The battle's banners draw on a layer of their own, under the popups; a refusal, a reward and a level-up answer
    // at once, over the popup that asked.
    if (AnswersAtOnce(*toast)) {
        toast->OnShow();
        onShown(toast);
        return;
    }
    _waitingForRoom.push_back({ toast, 0, std::move(onShown) });
    Engine::Ref<Engine::UI::CanvasGroup> group = toast->GetNode().GetComponent<Engine::UI::CanvasGroup>();
    if (!group)
        group = toast->GetNode().AddComponent<Engine::UI::CanvasGroup>();
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
}

bool ToastManager::AnswersAtOnce(const ToastBase& toast)
{
    return !toast.GetNode().GetComponent<Engine::UI::Canvas>();
}

bool ToastManager::IsWaitingForRoom(const Engine::Ref<ToastBase>& toast) const
{
    return std::ranges::any_of(_waitingForRoom, [&](const WaitingToast& waiting) { return waiting.toast == toast; });
}

void ToastManager::PlaceShownToasts()
{
    // A toast can show after this frame's placing: the toasts are placed again now, or a notice would stand at its
    // own height, over what it keeps clear of (a duel's lanes), or under a banner in its band, for a frame before it
    // moved. Placing needs their layout alone: the pictures of the texts just set on them are drawn meanwhile on the
    // text engine's thread, and taken when the frame's canvases update.
    Engine::UI::Canvas::ForceLayoutCanvases();
    KeepToastsClear();
}

int ToastManager::LayerOf(const Engine::Node& node)
{
    const Engine::Ref<Engine::UI::Canvas> own = node.GetComponent<Engine::UI::Canvas>();
    const auto rect = node.GetComponent<Engine::UI::RectTransform>();
    const Engine::UI::Canvas* canvas = own ? own.Get() : rect ? rect->GetCanvas() : nullptr;
    return canvas ? canvas->DrawLayer() : 0;
}

void ToastManager::Initialize()
{
    GlobalServiceLocator& services = GlobalServiceLocator::Instance();
    _prefabService = services.Get<IPrefabService>();
    _poolService = services.Get<IPoolService>();
    if (const Engine::Ref<IAddressableService> addressable = services.Get<IAddressableService>())
        PrefabManager::AddTemplateKind(*addressable, std::string(Label), std::string(Folder));
    _suppressed = false;
}

bool ToastManager::EnsureServices()
{
    if (!_prefabService || !_poolService) {
        const bool suppressed = _suppressed;
        Initialize();
        _suppressed = suppressed;
    }
    return _prefabService && _poolService;
}

const std::string& ToastManager::GetToastKey(EToastType type)
{
    const auto cached = _toastKeyCache.find(type);
    if (cached != _toastKeyCache.end())
        return cached->second;
    const auto name = Engine::EnumName(type);
    return _toastKeyCache[type] = name ? std::string(*name) : std::to_string(static_cast<int32_t>(type));
}

Engine::Task<> ToastManager::WarmTextsAsync(EToastType type, std::vector<std::function<void(ToastBase&)>> setups)
{
    if (setups.empty() || !EnsureServices())
        co_return;
    const std::string templateKey = GetToastKey(type);
    co_await UseUnseenCopyAsync(
        _prefabService, _poolService, templateKey, NodeRef(), DestroyToken(), [&](Engine::Node& node) {
            Engine::UI::Canvas::ForceUpdateCanvases();
            const Engine::Ref<ToastBase> toast = node.GetComponent<ToastBase>();
            if (!toast)
                return;
            toast->SetToastKey(templateKey);
            const auto labels = node.GetComponentsInChildren<Engine::UI::Label>();
            for (const auto& setup : setups) {
                setup(*toast);
                for (const auto& label : labels)
                    label->Warm();
            }
        });
}

void ToastManager::HandleToastOpen(
    const EToastType& type, const std::string& key, const Callback<void(Engine::Ref<ToastBase>)>& onComplete)
{
    if (_suppressed)
        return;
    HandleToastOpenAsync(type, key, onComplete).Forget();
}

Engine::Task<> ToastManager::HandleToastOpenAsync(
    EToastType type, std::string key, Callback<void(Engine::Ref<ToastBase>)> onComplete)
{
    const Engine::CancellationToken token = DestroyToken();
    // Counted until the request is shown, queued or dropped, however the readying ends.
    struct Readying {
        int& count;
        explicit Readying(int& requests)
            : count(requests)
        {
            ++count;
        }
        ~Readying() { --count; }
        Readying(const Readying&) = delete;
        Readying& operator=(const Readying&) = delete;
    } readying { _readyingRequests };
    if (!EnsureServices())
        co_return;
    const std::string templateKey = GetToastKey(type);
    const int generation = _queueGeneration;
    const auto prefab = co_await _prefabService->LoadAsync(templateKey);
    // A close-all that came while the template loaded forgets this request too, as it forgets the queue.
    if (IsDestroyed() || token.IsCancellationRequested() || !prefab || _suppressed || generation != _queueGeneration)
        co_return;
    const Engine::Ref<ToastBase> prototype = prefab->GetComponent<ToastBase>();
    if (!prototype)
        co_return;

    // A bare message of an overlapping kind (a refusal, which answers the player's own tap at once rather than
    // after the notices before it) that is tapped again while it shows starts its time again and pops up anew, in
    // place of a second copy beside it.
    if (!prototype->IsQueueType() && !onComplete)
        if (const Engine::Ref<ToastBase> shown = FindShownMessage(type, key)) {
            _restartedToast = shown;
            if (!IsWaitingForRoom(shown))
                shown->OnShow();
            co_return;
        }

    if (prototype->IsQueueType()) {
        // A bare message tapped again while it shows, and nothing waits after it, starts its time again and pops
        // up anew, so that the tap is seen to be taken. With toasts waiting it is queued after them instead: taps
        // that kept restarting it would hold them back for as long as the taps went on. Waiting in the queue, it
        // stays there once: a copy would only hold up the toasts after it.
        if (!onComplete) {
            if (const Engine::Ref<ToastBase> shown = FindShownMessage(type, key); shown && _toastQueue.empty()) {
                _restartedToast = shown;
                if (!IsWaitingForRoom(shown))
                    shown->OnShow();
                co_return;
            }
            if (IsMessageQueued(type, key))
                co_return;
        }
        _toastQueue.push_back({ type, std::move(key), std::move(onComplete) });
        if (!_isShowingQueue)
            ShowQueueToasts().Forget();
        co_return;
    }

    const Engine::Ref<Engine::Node> node = co_await _poolService->SpawnAsync(templateKey, prefab, NodeRef());
    if (IsDestroyed() || token.IsCancellationRequested() || !node)
        co_return;
    const Engine::Ref<ToastBase> toast = node->GetComponent<ToastBase>();
    if (!toast || generation != _queueGeneration) {
        _poolService->Release(templateKey, node);
        co_return;
    }
    toast->Initialize(templateKey, key);
    onComplete(toast);
    ShowOverlapToast(toast).Forget();
}

Engine::Ref<ToastBase> ToastManager::FindShownMessage(EToastType type, const std::string& key)
{
    const std::string& templateKey = GetToastKey(type);
    const auto found
        = std::find_if(_activeToasts.begin(), _activeToasts.end(), [&](const Engine::Ref<ToastBase>& toast) {
              return toast && toast->ToastKey() == templateKey && toast->MsgKey() == key;
          });
    return found != _activeToasts.end() ? *found : Engine::Ref<ToastBase>();
}

bool ToastManager::IsMessageQueued(EToastType type, const std::string& key) const
{
    return std::any_of(_toastQueue.begin(), _toastQueue.end(),
        [&](const Request& request) { return request.type == type && request.key == key && !request.onComplete; });
}

Engine::Task<> ToastManager::ShowOverlapToast(Engine::Ref<ToastBase> toast)
{
    _activeToasts.push_back(toast);
    ActiveToastRegistry::Register(toast);
    ShowWhenThereIsRoom(toast);
    PlaceShownToasts();
    co_await WaitWhileShown(toast, !toast->IsPersistent(), DestroyToken());
    FinishToast(toast);
}

Engine::Task<> ToastManager::ShowQueueToasts()
{
    _isShowingQueue = true;
    struct EndRunner {
        bool& showing;
        ~EndRunner() { showing = false; }
    } end { _isShowingQueue };

    const Engine::CancellationToken token = DestroyToken();
    while (!_toastQueue.empty()) {
        Request request = std::move(_toastQueue.front());
        _toastQueue.pop_front();
        const std::string templateKey = GetToastKey(request.type);
        const int generation = _queueGeneration;
        const auto prefab = co_await _prefabService->LoadAsync(templateKey);
        if (IsDestroyed() || token.IsCancellationRequested())
            co_return;
        if (!prefab)
            continue;
        const Engine::Ref<Engine::Node> node = co_await _poolService->SpawnAsync(templateKey, prefab, NodeRef());
        if (IsDestroyed() || token.IsCancellationRequested())
            co_return;
        if (!node)
            continue;
        const Engine::Ref<ToastBase> toast = node->GetComponent<ToastBase>();
        // A close-all came while this one loaded: nothing of it shows.
        if (generation != _queueGeneration || !toast) {
            _poolService->Release(templateKey, node);
            continue;
        }
        toast->Initialize(templateKey, request.key);
        _activeToasts.push_back(toast);
        ActiveToastRegistry::Register(toast);
        ShowWhenThereIsRoom(toast, std::move(request.onComplete));
        PlaceShownToasts();

        if (_currentToastCTS)
            _currentToastCTS->Cancel();
        _currentToastCTS.emplace(Engine::CancellationSource::Linked({ token }));
        co_await WaitWhileShown(toast, true, _currentToastCTS->Token());
        FinishToast(toast);
        // The manager went with its scene while the toast showed, and the rest of the queue goes with it.
        if (IsDestroyed() || token.IsCancellationRequested())
            co_return;
    }
}

Engine::Task<> ToastManager::WaitWhileShown(
    Engine::Ref<ToastBase> toast, bool timesOut, Engine::CancellationToken token)
{
    const bool unscaled = toast->IsUnscaled();
    const float duration = toast->ShowDuration();
    double elapsed = 0;
    // Counted frame by frame, so that a time scale of 0 holds a scaled toast.
    while (toast && !toast->IsCloseRequested() && !(timesOut && elapsed >= duration)) {
        if (!co_await Engine::NextFrame(token).SuppressCancellation())
            co_return;
        const double step = unscaled ? Engine::Time::UnscaledDeltaTime() : Engine::Time::DeltaTime();
        // Its time starts once it shows: a banner waiting for room counts its wait instead.
        const auto waiting
            = std::ranges::find_if(_waitingForRoom, [&](const WaitingToast& entry) { return entry.toast == toast; });
        if (waiting != _waitingForRoom.end())
            waiting->waited += step;
        else
            elapsed += step;
        if (_restartedToast && _restartedToast == toast) {
            _restartedToast = {};
            elapsed = 0;
        }
    }
}

void ToastManager::FinishToast(const Engine::Ref<ToastBase>& toast)
{
    const auto found = std::find(_activeToasts.begin(), _activeToasts.end(), toast);
    if (found == _activeToasts.end())
        return; // a close-all took it
    _activeToasts.erase(found);
    std::erase_if(_waitingForRoom, [&](const WaitingToast& waiting) { return waiting.toast == toast; });
    ActiveToastRegistry::Unregister(toast);
    if (_restartedToast == toast)
        _restartedToast = {}; // the pool hands the same toast out again
    if (!toast)
        return; // the pool destroyed it with its scene
    toast->OnHide();
    if (_poolService)
        _poolService->Release(toast->ToastKey(), toast->NodeRef());
}

void ToastManager::HandleToastClose(const EToastType& type)
{
    const std::string& key = GetToastKey(type);
    const auto found = std::find_if(_activeToasts.begin(), _activeToasts.end(),
        [&key](const Engine::Ref<ToastBase>& toast) { return toast && toast->ToastKey() == key; });
    if (found == _activeToasts.end())
        return;
    if ((*found)->IsQueueType()) {
        if (_currentToastCTS)
            _currentToastCTS->Cancel();
    } else {
        (*found)->RequestClose();
    }
}

void ToastManager::HandleAllToastClose()
{
    if (_currentToastCTS)
        _currentToastCTS->Cancel();
    const std::vector<Engine::Ref<ToastBase>> closing = std::move(_activeToasts);
    _activeToasts.clear();
    for (const Engine::Ref<ToastBase>& toast : closing) {
        if (!toast)
            continue;
        toast->OnHide();
        if (_poolService)
            _poolService->Release(toast->ToastKey(), toast->NodeRef());
    }
    ActiveToastRegistry::Clear();
    _waitingForRoom.clear();
    _toastQueue.clear();
    _restartedToast = {};
    ++_queueGeneration;
}

void ToastManager::HandleToastSuppressSet(const bool& suppressed)
{
    _suppressed = suppressed;
    if (suppressed)
        HandleAllToastClose();
}

} // namespace Morvane::Template
