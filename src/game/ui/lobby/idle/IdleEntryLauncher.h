#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/DateTime.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"

#include <string>

namespace Morvane::Template {

class ToastBase;

/// The way into the idle tower: it asks the server for the current idle season first and lets the player in only
/// while one is open, so that the tower the season assigns is known when the tower's board is laid out; a closed
/// season, a maintenance or a failed answer shows its toast and the entry may be tried again. Entering costs
/// nothing: it hands out the season's starting idle coins and gems once, prepares the battle's data with the idle
/// upgrade levels and loads the battle scene. Main thread only.
class IdleEntryLauncher final : public Engine::Object {
public:
    static constexpr const char* SCENE_GAME = "3_Game";
    static constexpr const char* TOAST_KEY_SEASON_UNAVAILABLE = "toast_idle_season_unavailable";
    static constexpr const char* TOAST_KEY_SEASON_SETTLING = "toast_idle_season_settling";
    static constexpr const char* TOAST_KEY_MAINTENANCE = "popup_maintenance_desc";

    /// Loads the season and enters when it is open; a second call while one runs does nothing, and a cancellation
    /// ends it silently. Started without being awaited.
    Engine::Task<> EnterAsync(Engine::CancellationToken cancellation);
    /// The entry itself, once the season is open.
    void Enter();
    /// The refusal between two seasons, with the hours and minutes left until the next one (at least a minute).
    void ShowSettlingToast(Engine::Ticks remaining);
    bool IsEntering() const noexcept { return _isEntering; }

    /// "toast_idle_season_settling"'s text for that wait: {0} whole hours and {1} minutes, rounded up to a minute.
    static std::string SettlingText(Engine::Ticks remaining);

private:
    void HandleSettlingToastShown(Engine::Ref<ToastBase> toast);

    bool _isEntering = false;
    std::string _settlingText;
};

} // namespace Morvane::Template
