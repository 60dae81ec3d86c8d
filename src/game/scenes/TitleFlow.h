#pragma once

#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace Morvane::Template {

/// A bare start for trying the backend out, apart from the title's own start-up: when created it logs in as a
/// guest of the application, calling again at once until the answer is OK, logs who logged in, then loads the
/// saved player data until the answer is OK, applying none of it.
class TitleFlow final : public Engine::Component {
    FIELDS(TitleFlow)

public:
    /// The application's identifier, sent as the guest's platform data.
    static constexpr const char* ApplicationIdentifier = "morvane";

    /// The guest login and the data load, each repeated until OK; ends when the object is destroyed.
    Engine::Task<> RunAsync();
    /// The login calls made so far, and whether the data load has succeeded.
    int LoginAttempts() const { return _loginAttempts; }
    bool IsDataLoaded() const { return _isDataLoaded; }

protected:
    void OnCreate() override;

private:
    int _loginAttempts = 0;
    bool _isDataLoaded = false;
};

} // namespace Morvane::Template
