/*
 * Compares each new balance with the one before it and tests two limits: the size of a single rise
 * and the sum of rises since Initialize. Coin and magic stone run through the same Check with
 * their own Watch. The first breach sends one report and ends the watching.
 */
#include "game/backend/account/CurrencyCheatDetector.h"

#include "game/backend/account/SelfBanReport.h"
#include "game/player/models/UserInGameModel.h"

#include <fmt/format.h>

namespace Morvane::Template {

CurrencyCheatDetector::~CurrencyCheatDetector()
{
    Dispose();
}

void CurrencyCheatDetector::Initialize(Engine::Ref<UserInGameModel> inGameModel)
{
    // Drops the handlers on an earlier model, so calling this twice does not leave two
    // subscriptions.
    Dispose();
    _inGameModel = std::move(inGameModel);
    _coin.previous.reset();
    _coin.totalGained = 0;
    _magicStone.previous.reset();
    _magicStone.totalGained = 0;
    if (!_inGameModel)
        return;
    _inGameModel->OnCoinChanged.Subscribe(this, &CurrencyCheatDetector::HandleCoinChanged);
    _inGameModel->OnMagicStoneChanged.Subscribe(this, &CurrencyCheatDetector::HandleMagicStoneChanged);
}

void CurrencyCheatDetector::Dispose()
{
    if (!_inGameModel)
        return;
    _inGameModel->OnCoinChanged.Unsubscribe(this, &CurrencyCheatDetector::HandleCoinChanged);
    _inGameModel->OnMagicStoneChanged.Unsubscribe(this, &CurrencyCheatDetector::HandleMagicStoneChanged);
    _inGameModel = {};
}

void CurrencyCheatDetector::Check(Watch& watch, int64_t balance)
{
    // Initialize does not reset this flag, so a detector that has reported stays silent.
    if (_banRequested)
        return;
    const auto previous = std::exchange(watch.previous, balance);
    if (!previous)
        return;
    const int64_t delta = balance - *previous;
    // Spending only moves the reference balance and is never subtracted from the total: 100, 40,
    // 100 counts as a gain of 60.
    if (delta < 1)
        return;
    // Inclusive: coins going from 500 to 3500 rise by 3000 and are reported.
    if (delta >= watch.singleRiseThreshold) {
        ReportCheat(fmt::format("InGameCurrencyCheat:{}:{}->{}", watch.label, *previous, balance));
        return;
    }
    watch.totalGained += delta;
    // Exclusive, unlike the single rise: a coin total of 250000 passes, 250001 is reported.
    if (watch.totalGained > watch.matchGainLimit)
        ReportCheat(fmt::format(
            "InGameCurrencyMatchTotalCheat:{}:{}/{}", watch.label, watch.totalGained, watch.matchGainLimit));
}

void CurrencyCheatDetector::ReportCheat(const std::string& reason)
{
    if (_banRequested)
        return;
    _banRequested = true;
    Dispose();
    SelfBanReport::Send(reason);
}

} // namespace Morvane::Template
