#pragma once

#include "game/core/patterns/InstalledService.h"

#include <memory>
#include <string>

namespace Morvane::Template {

/// Where an open on-screen keyboard stands: shown, or closed by its done key, its cancel key or a touch elsewhere.
enum class EOnScreenKeyboardStatus { Visible, Done, Canceled, LostFocus };

/// How a keyboard opens. The character limit counts characters; 0 is none.
struct OnScreenKeyboardOptions {
    std::string Text;
    std::string Placeholder;
    bool Secure = false;
    bool Alert = false;
    int CharacterLimit = 0;
};

/// One keyboard the device shows over the game; its text is read once it is done.
class IOnScreenKeyboard {
public:
    virtual ~IOnScreenKeyboard() = default;
    virtual EOnScreenKeyboardStatus Status() const = 0;
    virtual std::string Text() const = 0;
    /// Closes it as if cancelled; nothing once it is closed.
    virtual void Hide() = 0;
};

/// The device's on-screen keyboard. Each platform puts its own behind it; without one no keyboard is supported.
class IOnScreenKeyboardSdk : public InstalledService<IOnScreenKeyboardSdk> {
public:
    virtual bool IsSupported() const = 0;
    /// Null when no keyboard can open now.
    virtual std::shared_ptr<IOnScreenKeyboard> Open(const OnScreenKeyboardOptions& options) = 0;

protected:
    ~IOnScreenKeyboardSdk() = default;
};

} // namespace Morvane::Template
