#pragma once

#include "engine/base/Ref.h"
#include "game/ui/toolkit/popup/PopupBase.h"

#include <glm/vec2.hpp>
#include <string>
#include <utility>
#include <vector>

namespace Morvane::Template {

class RandomBossPreviewTarget;
class UI_RandomBossPreviewPopupView;

/// A boss picture of the random boss preview.
struct BossImageEntry {
    int EnemyIndex = 0;
    std::string Image; // sprite key
    FIELDS(BossImageEntry, EnemyIndex, Image)
};

/// Announces the random boss a coming wave brings: its picture large for a moment, then flown onto the HUD's
/// marker, which keeps showing it; then the popup closes.
class UI_RandomBossPreviewPopupController final : public PopupBase {
public:
    FIELDS(UI_RandomBossPreviewPopupController, _view, _bossImages, _showDuration, _flyDuration, _jumpPower)

    void Setup() override { }
    /// Closes at once for a boss without a picture.
    void Show(int enemyIndex, Engine::Ref<RandomBossPreviewTarget> target);
    std::string ResolveSprite(int enemyIndex) const;

protected:
    void OnHide() override;

private:
    std::pair<glm::vec2, glm::vec2> TargetRect();
    void HandleArrived();

    Engine::Ref<UI_RandomBossPreviewPopupView> _view;
    std::vector<BossImageEntry> _bossImages;
    float _showDuration = 1.5f; // seconds, unscaled
    float _flyDuration = 0.8f;
    float _jumpPower = 150;
    Engine::Ref<RandomBossPreviewTarget> _target;
    std::string _sprite;
};

} // namespace Morvane::Template
