#pragma once

#include "engine/base/DateTime.h"
#include "engine/reflect/Reflect.h"

#include <filesystem>

namespace Morvane::Template {

/// The two instants at which the PvP service closes, read from the shipped settings at start-up.
struct PvPServiceEndSettings {
    Engine::DateTime playEndUtc = Engine::DateTime::FromParts(2026, 11, 9);
    Engine::DateTime entryEndUtc = Engine::DateTime::FromParts(2026, 11, 11);
    FIELDS(PvPServiceEndSettings, playEndUtc, entryEndUtc)
};

/// When the PvP service ends: from the play end no match starts and the PvP pass is no longer sold; from the entry
/// end the PvP screens no longer open. The gates that refuse those belong to the screens.
class PvPServiceEndSchedule final {
public:
    PvPServiceEndSchedule();

    /// Replaces the instants that later schedules take; throws when the file cannot be read.
    static void ConfigureFromFile(const std::filesystem::path& file);
    static void Configure(const PvPServiceEndSettings& settings);

    bool IsPlayEnded(const Engine::DateTime& now) const { return now >= _playEndUtc; }
    bool IsEntryEnded(const Engine::DateTime& now) const { return now >= _entryEndUtc; }

private:
    Engine::DateTime _playEndUtc;
    Engine::DateTime _entryEndUtc;
};

} // namespace Morvane::Template
