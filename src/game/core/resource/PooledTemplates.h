#pragma once

#include "engine/scene/Template.h"
#include "engine/scene/TemplateRef.h"
#include "game/core/resource/IPoolService.h"
#include "game/core/resource/PoolId.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Morvane::Template {

/// The templates a spawner asks for many times a frame, each with its pool key (its name): found on a name's first
/// use and again once the template library has changed, so that a template taken again under its name is what the
/// next new copy is made from. A spawner asks for a few names, so a short list beats hashing each one.
class PooledTemplates {
public:
    struct Entry {
        std::string name;
        IPoolService::Prefab prefab;
        PoolId key;
        uint64_t generation = 0;
    };

    /// The reference's template and key; null, as `Get` logs, when no template has the name. The entry may move on
    /// the next call, so take out what is needed before anything that can spawn again.
    template <typename T> const Entry* Find(const Engine::TemplateRef<T>& prefab)
    {
        const uint64_t generation = Engine::TemplateLibrary::Generation();
        Entry* known = nullptr;
        for (Entry& entry : _entries)
            if (entry.name == prefab.Name()) {
                if (entry.generation == generation)
                    return &entry;
                known = &entry;
                break;
            }
        IPoolService::Prefab found = prefab.Get();
        if (!found)
            return nullptr;
        if (!known)
            known = &_entries.emplace_back(Entry { prefab.Name(), nullptr, PoolId(prefab.Name()) });
        known->prefab = std::move(found);
        known->generation = generation;
        return known;
    }

private:
    std::vector<Entry> _entries;
};

} // namespace Morvane::Template
