#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/idle/growth/IIdleGachaService.h"

#include <memory>

namespace Morvane::Template {

class IIdleGachaTable;
class IIdleWallet;
class SpecDataManager;

/// Grants the cards before it takes the price; the price is checked in full first, so the payment holds.
class IdleGachaService final : public Engine::Object, public IIdleGachaService {
public:
    IdleGachaService(std::shared_ptr<SpecDataManager> tables, Engine::Ref<IIdleWallet> wallet,
        Engine::Ref<IIdleGrowthService> growthService, Engine::Ref<IIdleGachaTable> gachaTable);

    IdleGachaCost GetCost(EIdleGachaDrawType drawType, int drawCount) const override;
    bool HasAnyDrawable() override;
    EIdleGrowthResult TryDraw(
        EIdleGachaDrawType drawType, int drawCount, std::vector<IdleGachaResultItem>& results) override;

private:
    std::shared_ptr<SpecDataManager> _tables;
    Engine::Ref<IIdleWallet> _wallet;
    Engine::Ref<IIdleGrowthService> _growthService;
    Engine::Ref<IIdleGachaTable> _gachaTable;
};

} // namespace Morvane::Template
