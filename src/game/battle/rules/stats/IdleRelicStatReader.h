#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/battle/rules/stats/IIdleRelicStatReader.h"

#include <memory>

namespace Morvane::Template {

class SpecDataManager;
class UserDataManager;

/// Reads ownership from the season's growth levels: a relic is owned from its first card (level 1) on.
class IdleRelicStatReader final : public Engine::Object, public IIdleRelicStatReader {
public:
    IdleRelicStatReader(Engine::Ref<UserDataManager> userDataManager, std::shared_ptr<SpecDataManager> tables);

    float GetRawValue(EStatType type, int paramIndex) const override;

private:
    Engine::Ref<UserDataManager> _userDataManager;
    std::shared_ptr<SpecDataManager> _tables;
};

} // namespace Morvane::Template
