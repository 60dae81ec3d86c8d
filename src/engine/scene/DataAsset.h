#pragma once

#include "engine/base/Object.h"

namespace Engine {

/// Shared data that outlives scenes: event channels, dictionaries, settings. Whoever loads it (the asset catalogue)
/// enables it, and disables it before letting go; the hooks let it subscribe and unsubscribe. Each hook is an error
/// boundary. Unsafe: an asset freed without `Disable` or destruction never runs `OnDisable`.
class DataAsset : public Object {
public:
    void Enable();
    void Disable();
    bool IsEnabled() const noexcept { return _enabled; }

protected:
    virtual void OnEnable() { }
    virtual void OnDisable() { }
    void Teardown() override { Disable(); }

private:
    bool _enabled = false;
};

} // namespace Engine
