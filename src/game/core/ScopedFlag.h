#pragma once

namespace Morvane::Template {

/// Sets a busy flag for as long as it lives, and clears it on every way out, exceptions and cancellations included.
class ScopedFlag final {
public:
    explicit ScopedFlag(bool& flag)
        : _flag(flag)
    {
        _flag = true;
    }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;
    ~ScopedFlag() { _flag = false; }

private:
    bool& _flag;
};

} // namespace Morvane::Template
