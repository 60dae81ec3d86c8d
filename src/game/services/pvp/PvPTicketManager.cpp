/*
 * Tops the PvP tickets up once per UTC day and trims a surplus once per season. The balance sits
 * in the currency model, the markers for the last grant and the last clamped season in the ticket
 * model. OnCreate resolves the services and the table row, OnEnable ties the day and season events
 * to the same two Try methods that Initialize runs at start. Each of them checks its marker first
 * and writes it last, so hearing the same day or season again changes nothing.
 */
#include "game/services/pvp/PvPTicketManager.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/RLog.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/player/pvp/UserPvPTicketModel.h"
#include "game/services/pvp/IPvPSeasonService.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/enums/ECurrencyType.h"
#include "game/tables/pvp/SpecData_PvPTicketDef.h"
#include "game/tables/reward/SpecData_CurrencyDef.h"

#include <algorithm>
#include <climits>

namespace Morvane::Template {

REGISTER_COMPONENT(PvPTicketManager);

void PvPTicketManager::OnCreate()
{
    GlobalServiceLocator& global = GlobalServiceLocator::Instance();
    _userDataManager = global.Get<UserDataManager>();
    _seasonService = global.Get<IPvPSeasonService>();
    if (const Engine::Ref<ISpecDataService> specs = global.Get<ISpecDataService>()) {
        _specPvPTicketDef = specs->Manager()->GetSpecData<SpecData_PvPTicketDef>();
        _specCurrencyDef = specs->Manager()->GetSpecData<SpecData_CurrencyDef>();
    }
    if (const Engine::Ref<EventHub> hub = EventHub::Instance())
        _timeEventChannel = hub->GetEvent<TimeEventChannel>();
    if (_specPvPTicketDef)
        _defData = _specPvPTicketDef->Data();
    // Without the row OnEnable subscribes to nothing, both Try methods return at once,
    // CanUseTicket answers false and GetMaxTicket gives 0.
    if (!_defData)
        RLog::LogError("PvPTicket_Def 스펙 테이블이 비어 있습니다 - PvP 티켓 기능이 동작하지 않습니다. 서버 밸런스 "
                       "테이블을 확인하세요.",
            LogTag);
    if (_specCurrencyDef)
        _ticketCurrencyIndex = _specCurrencyDef->ConvertType(ECurrencyType::PvPTicket);
}

void PvPTicketManager::OnEnable()
{
    if (!_defData)
        return;
    if (_timeEventChannel)
        _timeEventChannel->OnDateChanged.Subscribe(this, &PvPTicketManager::TryGrantDailyTickets);
    if (_seasonService)
        _seasonService->OnSeasonAdvanced().Subscribe(this, &PvPTicketManager::TryClampBySeason);
}

void PvPTicketManager::OnDisable()
{
    if (_timeEventChannel)
        _timeEventChannel->OnDateChanged.Unsubscribe(this, &PvPTicketManager::TryGrantDailyTickets);
    if (_seasonService)
        _seasonService->OnSeasonAdvanced().Unsubscribe(this, &PvPTicketManager::TryClampBySeason);
}

Engine::Task<> PvPTicketManager::Initialize()
{
    if (!_defData || !_userDataManager)
        co_return;
    // With no season service the 0 passed here makes TryClampBySeason return without touching the
    // marker. If no time is available yet, the grant is left to the next OnDateChanged.
    TryClampBySeason(_seasonService ? _seasonService->Season() : 0);
    Engine::DateTime now;
    if (_timeEventChannel && _timeEventChannel->TryGetNow(now))
        TryGrantDailyTickets(now);
}

void PvPTicketManager::TryGrantDailyTickets(const Engine::DateTime& now)
{
    if (!_defData || !_userDataManager)
        return;
    const Engine::Ref<UserPvPTicketModel> model = _userDataManager->UserPvPTicketModel();
    // Compares UTC days, not elapsed time: a grant at 23:50 allows the next at 00:10, twenty
    // minutes later, while 00:10 and 23:50 of one day allow only the first. A date before the last
    // grant gives nothing either.
    if (!(model->LastGrantDate().UtcDate() < now.UtcDate()))
        return;
    // With a maximum of 5, a balance of 3 becomes 5 and a balance of 8 stays 8. The day is marked
    // in both cases, so a player who was full in the morning gets no refill after spending tickets
    // later that day.
    if (GetCurrentTicket() < _defData->MaxTicket)
        SetCurrentTicket(_defData->MaxTicket, "daily_grant");
    model->SetLastGrantDate(now);
}

void PvPTicketManager::TryClampBySeason(const int& season)
{
    if (!_defData || !_userDataManager)
        return;
    const Engine::Ref<UserPvPTicketModel> model = _userDataManager->UserPvPTicketModel();
    // The season number has to rise: once season 7 is marked, 7 and 6 are ignored and 8 goes
    // through.
    if (season <= 0 || season <= model->LastSeasonClampSeason())
        return;
    // The migration check reads the marker written below, so it has to come first. The season is
    // marked even when the cut is skipped, which limits the exemption to a single season.
    if (!NeedsLegacyClampMigration() && GetCurrentTicket() > _defData->MaxTicket)
        SetCurrentTicket(_defData->MaxTicket, "season_clamp");
    model->SetLastSeasonClampSeason(season);
}

bool PvPTicketManager::NeedsLegacyClampMigration() const
{
    // A save from before clamp seasons that its clamp date shows as already cut this season is not cut again.
    const Engine::Ref<UserPvPTicketModel> model = _userDataManager->UserPvPTicketModel();
    if (model->LastSeasonClampSeason() > 0)
        return false;
    Engine::DateTime now;
    // Without a clock the season start cannot be worked out, so the save is treated as already cut
    // and keeps its surplus for this season.
    if (!_timeEventChannel || !_timeEventChannel->TryGetNow(now))
        return true;
    // For a season that began on the 1st, a clamp date of the 3rd counts as already cut, while one
    // from the 28th before does not and the surplus goes.
    return _seasonService && model->LastSeasonClampDate() >= _seasonService->GetSeasonStartUtc(now);
}

bool PvPTicketManager::CanUseTicket()
{
    return _defData && GetCurrentTicket() >= _defData->PvPCost;
}

bool PvPTicketManager::UseTicket()
{
    if (!CanUseTicket())
        return false;
    SetCurrentTicket(static_cast<int64_t>(GetCurrentTicket()) - _defData->PvPCost, "use");
    return true;
}

void PvPTicketManager::AddTicket(int amount)
{
    // The sum is formed in 64 bits so that a balance near INT_MAX cannot overflow. A negative
    // amount larger than the balance ends at 0, since SetCurrentTicket floors it: 2 plus -5 stores
    // 0.
    SetCurrentTicket(static_cast<int64_t>(GetCurrentTicket()) + amount, "add");
}

int PvPTicketManager::GetCurrentTicket()
{
    if (!_userDataManager)
        return 0;
    const int64_t amount = _userDataManager->UserCurrencyModel()->GetCurrencyAmount(_ticketCurrencyIndex);
    // Limited before narrowing, so a stored 3000000000 reads as INT_MAX instead of wrapping to a
    // negative number.
    return static_cast<int>(std::clamp<int64_t>(amount, 0, INT_MAX));
}

int PvPTicketManager::GetMaxTicket()
{
    return _defData ? _defData->MaxTicket : 0;
}

void PvPTicketManager::SetCurrentTicket(int64_t amount, std::string_view reason)
{
    if (!_userDataManager)
        return;
    const Engine::Ref<UserCurrencyModel> currency = _userDataManager->UserCurrencyModel();
    currency->SetCurrencyAmount(_ticketCurrencyIndex, std::max<int64_t>(amount, 0), reason, __FILE__);
    currency->Save();
}

} // namespace Morvane::Template
