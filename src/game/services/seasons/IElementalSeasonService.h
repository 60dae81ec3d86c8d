#pragma once

#include "engine/base/Event.h"

#include <string_view>

namespace Morvane::Template {

enum class ESpellElement : int32_t;

/// The spell element featured this season, kept across launches.
class IElementalSeasonService {
public:
    virtual Engine::Event<ESpellElement>& OnElementChanged() = 0;
    virtual ESpellElement Current() const = 0;
    /// Takes the element a backend answer names ("fire", "water", "electric"); anything else changes nothing.
    virtual void Apply(std::string_view serverKey) = 0;

protected:
    ~IElementalSeasonService() = default;
};

} // namespace Morvane::Template
