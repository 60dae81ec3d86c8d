/*
 * Holds the one process-wide pointer to the Google sign-in in use, null until `SetCurrent`
 * installs one; the object stays owned by whoever installed it.
 */
#include "game/backend/account/platform/IGoogleSignInSdk.h"

namespace Morvane::Template {

namespace {

IGoogleSignInSdk*& InstalledGoogleSignIn()
{
    // A local static is initialised on first use, so installing works even during static start-up.
    static IGoogleSignInSdk* sdk = nullptr;
    return sdk;
}

} // namespace

IGoogleSignInSdk* IGoogleSignInSdk::Current()
{
    return InstalledGoogleSignIn();
}

void IGoogleSignInSdk::SetCurrent(IGoogleSignInSdk* sdk)
{
    InstalledGoogleSignIn() = sdk;
}

} // namespace Morvane::Template
