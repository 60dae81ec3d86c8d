/*
 * HP changes from the stat handler are cached first and then shown: directly on a bar that exists,
 * through a request to the world UI channel when there is none, or through a shared list while
 * simulation events are being delivered. That list is common to all handlers, is owned by the
 * callback at the delivery's end, and is walked once by ShowAll. A requested bar arrives later in
 * HandleCreated, so two flags track a request under way and a release that overtook it.
 */
#include "game/battle/units/enemies/damage/EnemyHpBarHandler.h"

#include "engine/base/CachedCast.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/units/enemies/damage/EnemyStatHandler.h"
#include "game/core/channels/WorldUIEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/ui/toolkit/world/FollowingUI_HpBar.h"
#include "game/ui/toolkit/world/IFollowingHpBar.h"
#include "lockstep/EventDispatcher.h"

namespace Morvane::Template {

REGISTER_COMPONENT(EnemyHpBarHandler);

void EnemyHpBarHandler::OnCreate()
{
    // The scale at creation is the reference against which Request measures the view's later size.
    _baseScaleY = GetNode().LocalScale().y;
    _worldUIEventChannel = EventHub::Instance()->GetEvent<WorldUIEventChannel>();
    if (!_statHandler)
        _statHandler = GetComponent<EnemyStatHandler>();
}

void EnemyHpBarHandler::OnEnable()
{
    if (!_statHandler)
        return;
    _statHandler->OnHpChanged.Subscribe(this, &EnemyHpBarHandler::HandleHpChanged);
    _statHandler->OnDeath.Subscribe(this, &EnemyHpBarHandler::HandleDeath);
}

void EnemyHpBarHandler::OnDisable()
{
    if (_statHandler) {
        _statHandler->OnHpChanged.Unsubscribe(this, &EnemyHpBarHandler::HandleHpChanged);
        _statHandler->OnDeath.Unsubscribe(this, &EnemyHpBarHandler::HandleDeath);
    }
    Release();
}

void EnemyHpBarHandler::HandleHpChanged(int64_t current, int64_t max)
{
    // Cached before anything else: while a bar is on its way or waits for the delivery's end,
    // later changes only overwrite these values, and the last ones are shown.
    _cachedCurrent = current;
    _cachedMax = max;
    _hasCachedHp = true;
    if (!_hpBar) {
        Request();
        return;
    }
    // A tick's hits on one enemy arrive one after another: its bar shows the last HP once they are all in.
    if (!QuantumViewFrame::Events().IsDelivering()) {
        _hpBar->SetHp(current, max);
        return;
    }
    WaitForDeliveryEnd();
}

EnemyHpBarHandler::PendingBars*& EnemyHpBarHandler::CurrentPending()
{
    static PendingBars* current = nullptr;
    return current;
}

namespace {
uint64_t& LastPendingId()
{
    static uint64_t last = 0;
    return last;
}
} // namespace

EnemyHpBarHandler::PendingBars::~PendingBars()
{
    // ShowAll may have cleared the pointer already and a newer list may have taken its place,
    // which must stay.
    if (CurrentPending() == this)
        CurrentPending() = nullptr;
}

void EnemyHpBarHandler::WaitForDeliveryEnd()
{
    PendingBars* pending = CurrentPending();
    // An enemy hit three times in one delivery is listed once. Ids are compared rather than
    // addresses, since a new list may be allocated where an old one stood.
    if (pending && _pendingIn == pending->id)
        return;
    if (!pending) {
        // Once this function returns, only the callback below owns the list; the static pointer
        // merely observes it.
        auto made = std::make_shared<PendingBars>();
        // Ids start at 1, because 0 in `_pendingIn` stands for no list.
        made->id = ++LastPendingId();
        pending = made.get();
        CurrentPending() = pending;
        // A delivery that never ends takes the list with it, and the next one starts another.
        QuantumViewFrame::Events().AfterDelivery([made] { ShowAll(*made); });
    }
    _pendingIn = pending->id;
    pending->handlers.emplace_back(this);
}

void EnemyHpBarHandler::ShowAll(PendingBars& pending)
{
    // Changes from here on find no delivery under way and show at once.
    if (CurrentPending() == &pending)
        CurrentPending() = nullptr;
    const std::vector<Engine::Ref<EnemyHpBarHandler>> handlers = std::move(pending.handlers);
    for (size_t i = 0; i < handlers.size(); ++i) {
        FetchAhead(handlers, i);
        EnemyHpBarHandler* handler = handlers[i].TryGet();
        // Skips a handler that has gone since it was listed, or whose mark no longer names this
        // list.
        if (!handler || handler->_pendingIn != pending.id)
            continue;
        handler->_pendingIn = 0;
        handler->ShowPendingHp();
    }
}

void EnemyHpBarHandler::FetchAhead(const std::vector<Engine::Ref<EnemyHpBarHandler>>& handlers, size_t i) noexcept
{
    const size_t count = handlers.size();
    const auto barAt = [&](size_t at) -> const IFollowingHpBar* {
        const EnemyHpBarHandler* handler = handlers[at].TryGet();
        return handler ? handler->_hpBar.TryGet() : nullptr;
    };
    // Each stage reads what an earlier one asked for. Bar 10 has its handler fetched at i = 0, the
    // handler's bar reference at i = 2, that reference's target at i = 4 and the bar at i = 5; the
    // bar's own stages follow at i = 6, 8 and 9, and it is set at i = 10. Changing one distance
    // means keeping this order.
    if (i + 10 < count)
        __builtin_prefetch(handlers[i + 10].Identity());
    if (i + 8 < count)
        if (const EnemyHpBarHandler* handler = handlers[i + 8].TryGet())
            __builtin_prefetch(&handler->_hpBar);
    if (i + 6 < count)
        if (const EnemyHpBarHandler* handler = handlers[i + 6].TryGet())
            __builtin_prefetch(handler->_hpBar.Identity());
    if (i + 5 < count)
        if (const IFollowingHpBar* bar = barAt(i + 5))
            __builtin_prefetch(bar);
    // Only this concrete bar type has the later stages; a bar of another type gets just the plain
    // prefetches above.
    if (i + 4 < count)
        if (const auto* bar = Engine::CachedCast<const FollowingUI_HpBar>(barAt(i + 4)))
            bar->FetchAhead();
    if (i + 2 < count)
        if (const auto* bar = Engine::CachedCast<const FollowingUI_HpBar>(barAt(i + 2)))
            bar->FetchHandlesAhead();
    if (i + 1 < count)
        if (const auto* bar = Engine::CachedCast<const FollowingUI_HpBar>(barAt(i + 1)))
            bar->FetchPartsAhead();
}

void EnemyHpBarHandler::ShowPendingHp()
{
    // A death later in the same delivery has already released the bar and dropped the cached HP,
    // so nothing is shown then.
    if (_hpBar && _hasCachedHp)
        _hpBar->SetHp(_cachedCurrent, _cachedMax);
}

void EnemyHpBarHandler::Request()
{
    // One request at a time. While an abandoned one is still unanswered nothing new is asked for
    // either; HandleCreated makes up for it.
    if (_isRequesting || _releasePending || !_hpBarPrefab || !_worldUIEventChannel)
        return;
    // Set before the call, so that an answer arriving within it finds the flag to clear.
    _isRequesting = true;
    // A view scaled up by its size multiplier carries its bar proportionally higher.
    const float scale = _baseScaleY != 0 ? GetNode().LocalScale().y / _baseScaleY : 1.0f;
    // With a scale of 1 at creation and 1.5 now, an offset of (0, 1, 0) becomes (0, 1.5, 0).
    _worldUIEventChannel->RequestFollowingUI(_hpBarPrefab, NodeRef(), _offset * scale,
        Callback<void(Engine::Ref<Engine::Node>)>(this, &EnemyHpBarHandler::HandleCreated));
}

void EnemyHpBarHandler::HandleCreated(Engine::Ref<Engine::Node> created)
{
    _isRequesting = false;
    // This answers a request given up by Release, so the node goes straight back. If the view has
    // received HP again meanwhile, a fresh request follows; the flag must be cleared first, as
    // Request refuses while it is set.
    if (_releasePending) {
        _releasePending = false;
        if (created && _worldUIEventChannel)
            _worldUIEventChannel->ReleaseUI(created);
        if (IsActiveAndEnabled() && _hasCachedHp && !_hpBar)
            Request();
        return;
    }
    _hpBarObject = created;
    _hpBar = created ? created->GetComponent<IFollowingHpBar>() : Engine::Ref<IFollowingHpBar>();
    if (_hpBar && _hasCachedHp)
        _hpBar->SetHp(_cachedCurrent, _cachedMax);
}

void EnemyHpBarHandler::Release()
{
    if (_hpBarObject && _worldUIEventChannel)
        _worldUIEventChannel->ReleaseUI(_hpBarObject);
    _hpBarObject.Reset();
    _hpBar.Reset();
    // The HP of one life must not appear on the bar of the next.
    _hasCachedHp = false;
    // A request under way is not cancelled, only marked, so that its bar is handed back on
    // arrival. A second release before then leaves the mark standing.
    if (_isRequesting)
        _releasePending = true;
    _isRequesting = false;
}

} // namespace Morvane::Template
