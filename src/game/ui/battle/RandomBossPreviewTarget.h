#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "lockstep/EventDispatcher.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class Node;
class Tween;
namespace UI {
class Image;
class RectTransform;
} // namespace UI
} // namespace Engine

namespace Morvane::Template {

class LocalizedText;
class PopupBase;
class PopupEventChannel;

/// The HUD's mark of the random boss a coming wave brings: shown with that wave's number once the simulation has
/// chosen the boss, it opens the preview that flies the boss's picture onto it, then shows the picture until that
/// wave is over.
class RandomBossPreviewTarget final : public Engine::Component {
public:
    FIELDS(RandomBossPreviewTarget, _root, _bossImage, _flyTargetAnchor, _waveText, _bounceDuration)

    /// The preview's picture has arrived: it bounces in here.
    void ShowBoss(const std::string& sprite);
    /// Where the preview flies the picture: the centre and size in window pixels.
    std::pair<glm::vec2, glm::vec2> GetTargetScreenRect() const;
    void RestoreFromSimulation();
    void BeginPreview(int bossWave, int enemyIndex);
    void HandleRandomBossDecided(int bossWave, int enemyIndex);
    void HandleWaveFinished(int wave);

    int DecidedBossWave() const noexcept { return _decidedBossWave; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandlePreviewOpened(Engine::Ref<PopupBase> popup);
    void KillBounce();

    Engine::Ref<Engine::Node> _root;
    Engine::Ref<Engine::UI::Image> _bossImage;
    Engine::Ref<Engine::UI::RectTransform> _flyTargetAnchor;
    Engine::Ref<LocalizedText> _waveText;
    float _bounceDuration = 0.6f; // seconds, unscaled
    Engine::Ref<PopupEventChannel> _popupEventChannel;
    int _decidedBossWave = 0;
    int _pendingEnemyIndex = 0;
    Engine::Ref<Engine::Tween> _bounceTween;
    std::vector<Lockstep::Subscription> _simulationSubscriptions;
};

} // namespace Morvane::Template
