#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"

namespace Morvane::Template {

class IPoolService;

/// The lobby's tab bar and its pages.
class ILobbyMenuService {
public:
    /// Sets the tabs up and selects the default one; completes without waiting for its page.
    virtual Engine::Task<> Initialize(Engine::Ref<IPoolService> poolService) = 0;
    /// Does what a click on that tab does, without the sound; nothing for an index out of range.
    virtual void SelectTab(int index) = 0;
    virtual void UnlockTab(int index) = 0;

protected:
    ~ILobbyMenuService() = default;
};

} // namespace Morvane::Template
