#pragma once

#include "engine/base/Ref.h"

#include <functional>

namespace Morvane::Template {

/// Orders handles by the object they name, so that one object seen through different interfaces is one key. For the
/// index of an insertion-ordered map only: the order itself means nothing and must never show.
struct RefIdentityLess {
    template <typename A, typename B> bool operator()(const Engine::Ref<A>& a, const Engine::Ref<B>& b) const noexcept
    {
        return std::less<const void*>()(a.Identity(), b.Identity());
    }
};

} // namespace Morvane::Template
