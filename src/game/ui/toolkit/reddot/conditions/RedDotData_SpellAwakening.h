#pragma once

#include "game/tables/spell/SpecData_SpellAwakening.h"
#include "game/ui/toolkit/reddot/RedDotData_Base.h"

#include <array>

namespace Morvane::Template {

class UserCurrencyModel;
class UserSpellAwakeningModel;

/// Lit when a kind of spell awakening below its maximum can be raised with the awakening points and gold held.
class RedDotData_SpellAwakening final : public RedDotData_Base {
public:
    FIELDS(RedDotData_SpellAwakening)

    static constexpr std::array<EAwakeningType, 4> Types { EAwakeningType::AType, EAwakeningType::BType,
        EAwakeningType::CType, EAwakeningType::DType };

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;

private:
    void HandleAwakeningChanged(const EAwakeningType& type);
    void HandleCurrencyChanged(const int& currencyIndex, const int64_t& amount);

    Engine::Ref<UserSpellAwakeningModel> _awakeningModel;
    Engine::Ref<UserCurrencyModel> _currencyModel;
    int _awakeningPointIndex = -1;
    int _goldIndex = -1;
};

} // namespace Morvane::Template
