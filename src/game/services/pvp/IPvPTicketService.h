#pragma once

#include "engine/base/Task.h"

namespace Morvane::Template {

/// The PvP ticket balance: a currency refilled to its maximum once per UTC day and cut back to it when a season
/// begins; a match costs `PvPCost` of it.
class IPvPTicketService {
public:
    virtual Engine::Task<> Initialize() = 0;
    virtual bool UseTicket() = 0;
    virtual bool CanUseTicket() = 0;
    /// Without an upper bound: bought tickets may exceed the maximum until the next season.
    virtual void AddTicket(int amount) = 0;
    virtual int GetCurrentTicket() = 0;
    virtual int GetMaxTicket() = 0;

protected:
    ~IPvPTicketService() = default;
};

} // namespace Morvane::Template
