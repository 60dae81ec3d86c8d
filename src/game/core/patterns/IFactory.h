#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"

#include <string>

namespace Engine {
class Node;
}

namespace Morvane::Template {

/// Makes pooled views by key and takes them back.
template <typename T> class IFactory {
public:
    /// A view taken from the pool under `key`, below `parent` (the pool's own transform when empty); empty when it
    /// cannot be made.
    virtual Engine::Task<Engine::Ref<T>> CreateAsync(std::string key, Engine::Ref<Engine::Node> parent) = 0;
    /// Gives the view's object back to the pool under `key`.
    virtual void Release(const std::string& key, const Engine::Ref<T>& item) = 0;
    /// Makes copies for the pool under `key` until `count` wait there, each switched on and off once, so that the views
    /// taken later are taken instead of being made then: at once when the key's template is loaded, once it is
    /// otherwise.
    virtual Engine::Task<> MakeAheadAsync(std::string key, int count) = 0;

protected:
    ~IFactory() = default;
};

} // namespace Morvane::Template
