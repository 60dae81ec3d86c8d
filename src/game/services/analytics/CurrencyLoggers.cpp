/*
 * Holds two listeners for currency changes. The first turns each positive addition into an
 * analytics event at once. The second queues changes from the currency model and the reward
 * service and sends them to the backend in chunks. Its queue is flushed when it reaches a
 * threshold, when a delay runs out, and on pause or quit; _flushScheduled stands for a waiting
 * timer and _isFlushing for a running send loop. Both listeners hear nothing before Initialize.
 */
#include "game/services/analytics/CurrencyLoggers.h"

#include "engine/base/DateTime.h"
#include "engine/base/Waits.h"
#include "engine/reflect/Json.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/backend/api/CX.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/services/IRewardService.h"
#include "game/services/analytics/EventLoggers.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/reward/SpecData_CurrencyDef.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(CurrencyAcquisitionLogger);
REGISTER_COMPONENT(CurrencySourceLogger);

void CurrencyAcquisitionLogger::OnCreate()
{
    if (const auto tables = GlobalServiceLocator::Instance().Get<ISpecDataService>())
        _specCurrency = tables->GetSpecData<SpecData_CurrencyDef>();
}

Engine::Task<> CurrencyAcquisitionLogger::Initialize(Engine::Ref<UserDataManager> userDataManager)
{
    _userDataManager = std::move(userDataManager);
    Subscribe();
    co_return;
}

void CurrencyAcquisitionLogger::Subscribe()
{
    // Initialize and OnEnable both end up here; detaching first keeps a single handler, as a
    // doubled one would log each addition twice.
    Unsubscribe();
    if (!_userDataManager)
        return;
    _subscribed = _userDataManager->UserCurrencyModel();
    if (_subscribed)
        _subscribed->OnAddCurrency.Subscribe(this, &CurrencyAcquisitionLogger::HandleAddCurrency);
}

void CurrencyAcquisitionLogger::Unsubscribe()
{
    if (_subscribed)
        _subscribed->OnAddCurrency.Unsubscribe(this, &CurrencyAcquisitionLogger::HandleAddCurrency);
    _subscribed = {};
}

void CurrencyAcquisitionLogger::OnEnable()
{
    if (_userDataManager)
        Subscribe();
}

void CurrencyAcquisitionLogger::OnDisable()
{
    Unsubscribe();
}

void CurrencyAcquisitionLogger::HandleAddCurrency(const int& index, const int64_t& amount)
{
    if (amount <= 0 || !_subscribed)
        return;
    // Without the table the event still goes out, with type None and the raw index.
    const ECurrencyType type = _specCurrency ? _specCurrency->ConvertType(index) : ECurrencyType::None;
    // Raised before the addition is applied: the balance after it is the one held now plus the amount.
    CurrencyEventLogger::SendAcquired(type, index, amount, _subscribed->GetCurrencyAmount(index) + amount);
}

Engine::Task<> CurrencySourceLogger::Initialize(
    Engine::Ref<UserDataManager> userDataManager, Engine::Ref<IRewardService> rewardService)
{
    _userDataManager = std::move(userDataManager);
    _rewardService = std::move(rewardService);
    Subscribe();
    co_return;
}

void CurrencySourceLogger::Subscribe()
{
    Unsubscribe();
    if (_userDataManager) {
        _subscribedCurrency = _userDataManager->UserCurrencyModel();
        if (_subscribedCurrency)
            _subscribedCurrency->OnCurrencyChangedWithSource.Subscribe(
                this, &CurrencySourceLogger::HandleCurrencyChange);
    }
    if (_rewardService)
        _rewardService->OnRewardGrantedWithSource().Subscribe(this, &CurrencySourceLogger::HandleChange);
}

void CurrencySourceLogger::Unsubscribe()
{
    if (_subscribedCurrency)
        _subscribedCurrency->OnCurrencyChangedWithSource.Unsubscribe(this, &CurrencySourceLogger::HandleCurrencyChange);
    _subscribedCurrency = {};
    if (_rewardService)
        _rewardService->OnRewardGrantedWithSource().Unsubscribe(this, &CurrencySourceLogger::HandleChange);
}

void CurrencySourceLogger::OnEnable()
{
    if (_userDataManager || _rewardService)
        Subscribe();
}

void CurrencySourceLogger::OnDisable()
{
    Unsubscribe();
}

void CurrencySourceLogger::OnPause(bool isPaused)
{
    // A paused app may be ended by the system without another call, so the queue goes out now.
    if (isPaused)
        Flush();
}

void CurrencySourceLogger::OnQuit()
{
    Flush();
}

void CurrencySourceLogger::HandleCurrencyChange(const int& index, const int64_t& change, const int64_t& current,
    const std::string& category, const std::string& subCategory)
{
    HandleChange(index, change, current, category, subCategory);
}

void CurrencySourceLogger::HandleChange(const int32_t& index, const int64_t& change, const int64_t& current,
    const std::string& category, const std::string& subCategory)
{
    // At the limit the oldest entry makes room for the new one, so the latest changes survive.
    if (_pending.size() >= MAX_PENDING)
        _pending.pop_front();
    std::string stamp = Engine::DateTime::DeviceUtcNow().ToIsoText();
    // A stamp ending in T12:00:00+00:00 then ends in T12:00:00Z; the offset is six characters
    // long.
    if (stamp.ends_with("+00:00"))
        stamp.replace(stamp.size() - 6, 6, "Z");
    _pending.push_back({ category.empty() ? "Unknown" : category, subCategory, index, change, current, stamp });
    // Reaching FLUSH_THRESHOLD flushes at once; below it, one timer is started and later entries
    // share it.
    if (_pending.size() > FLUSH_THRESHOLD - 1)
        Flush();
    else if (!_flushScheduled)
        ScheduleFlush();
}

void CurrencySourceLogger::ScheduleFlush()
{
    _flushScheduled = true;
    DelayedFlushAsync().Forget();
}

Engine::Task<> CurrencySourceLogger::DelayedFlushAsync()
{
    bool completed = false;
    try {
        co_await Engine::Delay(FLUSH_INTERVAL_SEC, DestroyToken());
        completed = true;
    } catch (const Engine::OperationCanceled&) {
    }
    // Cleared before Flush, which may need to schedule a new timer itself. After a cancelled wait
    // nothing is sent.
    _flushScheduled = false;
    if (completed)
        Flush();
}

void CurrencySourceLogger::Flush()
{
    if (_pending.empty())
        return;
    // The running loop also picks up entries queued meanwhile; the timer covers the case that it
    // stops early on a failure.
    if (_isFlushing) {
        if (!_flushScheduled)
            ScheduleFlush();
        return;
    }
    SendLoopAsync().Forget();
}

Engine::Task<> CurrencySourceLogger::SendLoopAsync()
{
    _isFlushing = true;
    try {
        while (!_pending.empty()) {
            _sendBuffer.clear();
            const size_t take = std::min(_pending.size(), CHUNK_SIZE);
            _sendBuffer.assign(_pending.begin(), _pending.begin() + static_cast<std::ptrdiff_t>(take));
            // The chunk leaves the queue before the wait, since HandleChange can add to _pending
            // or drop its front while the answer is on its way.
            _pending.erase(_pending.begin(), _pending.begin() + static_cast<std::ptrdiff_t>(take));
            const auto answer
                = co_await CX::Log::Currency({ .items = Engine::Json::Write(_sendBuffer) }, DestroyToken());
            if (answer.IsSuccess()) {
                _failCount = 0;
                continue;
            }
            // With a limit of 3, the first two failures in a row put the chunk back and the third
            // gives it up, so a chunk that keeps being refused cannot block the rest.
            if (++_failCount > MAX_CONSECUTIVE_FAIL - 1) {
                _failCount = 0;
            } else {
                // The chunk returns to the front to keep the order. Entries added during the wait
                // can push the queue past its limit; the oldest then go, starting with those just
                // returned.
                _pending.insert(_pending.begin(), _sendBuffer.begin(), _sendBuffer.end());
                while (_pending.size() > MAX_PENDING)
                    _pending.pop_front();
            }
            // The loop ends after a failure, and the timer brings the next attempt instead of an
            // immediate repeat.
            if (!_flushScheduled)
                ScheduleFlush();
            break;
        }
    } catch (...) {
        // Ends the loop quietly; the chunk in flight is neither sent nor requeued.
    }
    _isFlushing = false;
}

} // namespace Morvane::Template
