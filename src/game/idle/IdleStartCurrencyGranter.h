#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/idle/IIdleStartCurrencyGranter.h"

#include <memory>

namespace Morvane::Template {

class IIdleWallet;
class SpecDataManager;
class UserDataManager;

/// Reads the start amounts from the first idle info row; an empty table is an error, there are no fallback values.
class IdleStartCurrencyGranter final : public Engine::Object, public IIdleStartCurrencyGranter {
public:
    static constexpr const char* REASON = "IdleSeasonStart";

    IdleStartCurrencyGranter(Engine::Ref<UserDataManager> userDataManager, std::shared_ptr<SpecDataManager> tables,
        Engine::Ref<IIdleWallet> wallet);

    bool GrantIfNeeded() override;

private:
    Engine::Ref<UserDataManager> _userDataManager;
    std::shared_ptr<SpecDataManager> _tables;
    Engine::Ref<IIdleWallet> _wallet;
};

} // namespace Morvane::Template
