/*
 * Holds one pending fee at a time on the device: a new one replaces the whole record, and clearing
 * returns it to defaults.
 */
#include "game/player/journals/UserPendingEntryFeeModel.h"

#include "engine/base/DateTime.h"

namespace Morvane::Template {

void UserPendingEntryFeeModel::Set(int currencyIndex, int64_t amount, int matchType, int multiplyUseKind)
{
    if (amount < 1)
        return;
    _data = { ._hasPending = true,
        ._currencyIndex = currencyIndex,
        ._amount = amount,
        ._matchType = matchType,
        ._multiplyUseKind = multiplyUseKind,
        ._savedUtcTicks = Engine::DateTime::DeviceUtcNow().UtcTicks() };
    Save();
}

void UserPendingEntryFeeModel::Clear()
{
    // With nothing pending there is nothing to write, so a repeated clear costs no save.
    if (!_data._hasPending)
        return;
    _data = {};
    Save();
}

} // namespace Morvane::Template
