#pragma once

#include <utility>

namespace Morvane::Template {

/// Takes a key out of a set when it goes, on every way out, exceptions and cancellations included: the end of a flow
/// that holds its key among the pending ones, so that a second request for the same key meanwhile is turned away.
template <typename Set> class ScopedErase final {
public:
    ScopedErase(Set& set, typename Set::key_type key)
        : _set(set)
        , _key(std::move(key))
    {
    }
    ScopedErase(const ScopedErase&) = delete;
    ScopedErase& operator=(const ScopedErase&) = delete;
    ~ScopedErase() { _set.erase(_key); }

private:
    Set& _set;
    typename Set::key_type _key;
};

} // namespace Morvane::Template
