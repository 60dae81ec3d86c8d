#pragma once

#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "lockstep/EventDispatcher.h"

#include <optional>
#include <vector>

namespace Morvane::Template {

/// Reads what spells a player holds on the board (drawn and locked copies alike) from the verified frame, and tells
/// its owner when the holdings may have changed. Players are numbered from 1, as in the simulation's events.
class OwnedSpellWatcher final : public Engine::Object {
public:
    Engine::Event<> OnChanged;

    void Start(int playerRefIndex);
    void Stop();
    void SetPlayer(int playerRefIndex) { _playerRefIndex = playerRefIndex; }
    void Notify(int playerRefIndex);

    int GetTotalCount() const { return GetTotalCount(_playerRefIndex); }
    static int GetTotalCount(int playerRefIndex);
    /// The spell with the most copies, then the higher grade, then the lower index; none when nothing is held.
    std::optional<int> TryGetMostOwnedSpell() const { return TryGetMostOwnedSpell(_playerRefIndex); }
    static std::optional<int> TryGetMostOwnedSpell(int playerRefIndex);

private:
    std::vector<Lockstep::Subscription> _subscriptions;
    int _playerRefIndex = 0;
};

} // namespace Morvane::Template
