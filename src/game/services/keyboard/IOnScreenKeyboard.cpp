/*
 * Holds the one installed keyboard pointer, null until set; nothing here deletes it, so ownership
 * stays with the installer.
 */
#include "game/services/keyboard/IOnScreenKeyboard.h"

namespace Morvane::Template {

namespace {
IOnScreenKeyboardSdk*& Installed()
{
    static IOnScreenKeyboardSdk* sdk = nullptr;
    return sdk;
}
} // namespace

IOnScreenKeyboardSdk* IOnScreenKeyboardSdk::Current()
{
    return Installed();
}

void IOnScreenKeyboardSdk::SetCurrent(IOnScreenKeyboardSdk* sdk)
{
    Installed() = sdk;
}

} // namespace Morvane::Template
