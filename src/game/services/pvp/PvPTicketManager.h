#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/services/pvp/IPvPTicketService.h"
#include "game/tables/SpecRow.h"

#include <memory>
#include <string_view>

namespace Morvane::Template {

class IPvPSeasonService;
class SpecData_CurrencyDef;
class SpecData_PvPTicketDef;
class TimeEventChannel;
class UserDataManager;
struct PvPTicketDefData;

/// The lobby's PvP tickets, held in the currency model: every new UTC day tops them up to `MaxTicket` (more stays
/// more), and a newly announced season cuts a surplus back to it. The bookkeeping dates live in the ticket model.
class PvPTicketManager final : public Engine::Component, public IPvPTicketService {
    FIELDS(PvPTicketManager)

public:
    static constexpr const char* LogTag = "PvPTicket";

    Engine::Task<> Initialize() override;
    bool UseTicket() override;
    bool CanUseTicket() override;
    void AddTicket(int amount) override;
    int GetCurrentTicket() override;
    int GetMaxTicket() override;

    void TryGrantDailyTickets(const Engine::DateTime& now);
    void TryClampBySeason(const int& season);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool NeedsLegacyClampMigration() const;
    void SetCurrentTicket(int64_t amount, std::string_view reason);

    Engine::Ref<UserDataManager> _userDataManager;
    std::shared_ptr<SpecData_PvPTicketDef> _specPvPTicketDef;
    std::shared_ptr<SpecData_CurrencyDef> _specCurrencyDef;
    Engine::Ref<TimeEventChannel> _timeEventChannel;
    Engine::Ref<IPvPSeasonService> _seasonService;
    SpecRow<PvPTicketDefData> _defData;
    int _ticketCurrencyIndex = 0;
};

} // namespace Morvane::Template
