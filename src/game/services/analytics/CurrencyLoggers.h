#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Morvane::Template {

class IRewardService;
class SpecData_CurrencyDef;
class UserCurrencyModel;
class UserDataManager;

/// Turns every increase of a currency into the analytics event "get_currency".
class CurrencyAcquisitionLogger final : public Engine::Component {
public:
    FIELDS(CurrencyAcquisitionLogger)

    Engine::Task<> Initialize(Engine::Ref<UserDataManager> userDataManager);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();
    void Unsubscribe();
    void HandleAddCurrency(const int& index, const int64_t& amount);

    Engine::Ref<UserDataManager> _userDataManager;
    Engine::Ref<UserCurrencyModel> _subscribed;
    std::shared_ptr<SpecData_CurrencyDef> _specCurrency;
};

/// Keeps every currency change and reward grant with its source, and sends them to the backend's currency log in
/// chunks of 30: when 30 wait, 3 s after the first unsent one, and when the game pauses or quits. At most 200 wait;
/// the fifth failed send in a row drops its chunk. The queue lives in memory only.
class CurrencySourceLogger final : public Engine::Component {
public:
    FIELDS(CurrencySourceLogger)

    static constexpr int FLUSH_THRESHOLD = 30;
    static constexpr double FLUSH_INTERVAL_SEC = 3.0;
    static constexpr size_t MAX_PENDING = 200;
    static constexpr size_t CHUNK_SIZE = 30;
    static constexpr int MAX_CONSECUTIVE_FAIL = 5;

    /// One change, with the member names of the backend's currency log.
    struct Entry {
        FIELDS(Entry, category, subCategory, itemId, itemCount, current, clientUtcTime)
        std::string category;
        std::string subCategory;
        int32_t itemId = 0;
        int64_t itemCount = 0;
        int64_t current = 0;
        std::string clientUtcTime;
    };

    Engine::Task<> Initialize(Engine::Ref<UserDataManager> userDataManager, Engine::Ref<IRewardService> rewardService);
    void Flush();

    size_t PendingCount() const noexcept { return _pending.size(); }
    bool IsFlushing() const noexcept { return _isFlushing; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnPause(bool isPaused) override;
    void OnQuit() override;

private:
    void Subscribe();
    void Unsubscribe();
    void HandleChange(const int32_t& index, const int64_t& change, const int64_t& current, const std::string& category,
        const std::string& subCategory);
    void HandleCurrencyChange(const int& index, const int64_t& change, const int64_t& current,
        const std::string& category, const std::string& subCategory);
    void ScheduleFlush();
    Engine::Task<> DelayedFlushAsync();
    Engine::Task<> SendLoopAsync();

    Engine::Ref<UserDataManager> _userDataManager;
    Engine::Ref<IRewardService> _rewardService;
    Engine::Ref<UserCurrencyModel> _subscribedCurrency;
    std::deque<Entry> _pending;
    std::vector<Entry> _sendBuffer;
    bool _flushScheduled = false;
    bool _isFlushing = false;
    int _failCount = 0;
};

} // namespace Morvane::Template
