#pragma once

#include "engine/base/Color.h"
#include "engine/base/Object.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/DataAsset.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Morvane::Template {

/// How one idle tower looks across the idle screens: its sprites (by key), its name and its colours.
class IdleTowerVisual {
public:
    FIELDS(IdleTowerVisual, _towerKey, _towerSprite, _towerTopSprite, _rankingButtonSprite, _myRankingSprite,
        _elementIcon, _nameKey, _userScoreColor, _seasonResultHeaderSprite, _rankingHeaderSprite,
        _assignBackgroundSprite, _assignTowerSprite, _assignLightSprite, _nameColor)

    const std::string& TowerKey() const noexcept { return _towerKey; }
    const std::string& TowerSprite() const noexcept { return _towerSprite; }
    const std::string& MyRankingSprite() const noexcept { return _myRankingSprite; }
    const std::string& NameKey() const noexcept { return _nameKey; }
    const Engine::Color& UserScoreColor() const noexcept { return _userScoreColor; }
    const std::string& AssignBackgroundSprite() const noexcept { return _assignBackgroundSprite; }
    const std::string& AssignTowerSprite() const noexcept { return _assignTowerSprite; }
    const std::string& AssignLightSprite() const noexcept { return _assignLightSprite; }
    const Engine::Color& NameColor() const noexcept { return _nameColor; }

    std::string _towerKey;
    std::string _towerSprite;
    std::string _towerTopSprite;
    std::string _rankingButtonSprite;
    std::string _myRankingSprite;
    std::string _elementIcon;
    std::string _nameKey;
    Engine::Color _userScoreColor = Engine::Color::White();
    std::string _seasonResultHeaderSprite;
    std::string _rankingHeaderSprite;
    std::string _assignBackgroundSprite;
    std::string _assignTowerSprite;
    std::string _assignLightSprite;
    Engine::Color _nameColor = Engine::Color::White();
};

/// The looks of the idle towers ("fire", "water", "electric"), authored in `settings/IdleTowerVisualTable.json`.
class IdleTowerVisualTable final : public Engine::DataAsset {
public:
    FIELDS(IdleTowerVisualTable, _visuals)

    static constexpr std::string_view ContentFile = "settings/IdleTowerVisualTable.json";

    /// Throws std::runtime_error when the file cannot be read or is no table.
    static Engine::Owned<IdleTowerVisualTable> LoadFromFile(const std::filesystem::path& file);

    /// The first look whose key is `towerKey`, compared exactly; throws std::out_of_range for any other key.
    const IdleTowerVisual& Get(std::string_view towerKey) const;

    std::vector<IdleTowerVisual> _visuals;
};

} // namespace Morvane::Template
