#pragma once

#include "engine/base/Object.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/DataAsset.h"

#include <filesystem>

namespace Morvane::Template {

/// How often the idle run offers cards, how many, and how many rerolls an offer allows.
class IdleCardSetting final : public Engine::DataAsset {
public:
    FIELDS(IdleCardSetting, _waveInterval, _candidateCount, _rerollCountPerDraw)

    /// The setting as a JSON file states it; throws `std::runtime_error` when the file cannot be read.
    static Engine::Owned<IdleCardSetting> LoadFromFile(const std::filesystem::path& file);

    int WaveInterval() const noexcept { return _waveInterval; }
    int CandidateCount() const noexcept { return _candidateCount; }
    int RerollCountPerDraw() const noexcept { return _rerollCountPerDraw; }

    int _waveInterval = 20; // cleared waves between two offers; 0 offers at every evaluation
    int _candidateCount = 3; // cards per offer, before the idle pass bonus
    int _rerollCountPerDraw = 1; // rerolls per offer, before the idle pass bonus
};

} // namespace Morvane::Template
