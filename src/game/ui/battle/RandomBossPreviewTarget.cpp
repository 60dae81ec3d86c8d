/*
 * Follows one random boss from its choice to the end of its wave. A simulation event, or the state
 * restored at start, leads to BeginPreview, which shows the mark without a picture and asks for
 * the preview popup. Once open, the popup receives the enemy and this target, and ShowBoss puts
 * the picture in place. _decidedBossWave ties the steps together: it is 0 while no boss is pending
 * and is reset when the wave finishes.
 */
#include "game/ui/battle/RandomBossPreviewTarget.h"

#include "engine/base/NumberFormat.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/localize/LocalizedText.h"
#include "game/ui/battle/UI_RandomBossPreviewPopupController.h"
#include "game/ui/toolkit/EPopupType.h"
#include "lockstep/Frame.h"
#include "simulation/events/SimulationEvents.h"
#include "simulation/state/MatchGlobals.h"

namespace Morvane::Template {

REGISTER_COMPONENT(RandomBossPreviewTarget);

void RandomBossPreviewTarget::OnCreate()
{
    if (const auto hub = EventHub::Instance())
        _popupEventChannel = hub->GetEvent<PopupEventChannel>();
    if (_root)
        _root->SetActive(false);
}

void RandomBossPreviewTarget::OnStart()
{
    // Catches up on a boss that was chosen before this component subscribed, for which no event
    // would arrive any more.
    RestoreFromSimulation();
}

void RandomBossPreviewTarget::OnEnable()
{
    const Engine::Ref<RandomBossPreviewTarget> self(this);
    auto& events = QuantumViewFrame::Events();
    // The subscriptions live in the vector until OnDisable clears it, so enabling again doesn't
    // leave two sets of handlers running.
    _simulationSubscriptions.push_back(
        events.Subscribe<EventRandomBossDecidedEvent>([self](const EventRandomBossDecidedEvent& event) {
            if (self)
                self->HandleRandomBossDecided(event.BossWave, event.EnemyIndex);
        }));
    _simulationSubscriptions.push_back(events.Subscribe<EventWaveFinished>([self](const EventWaveFinished& event) {
        if (self)
            self->HandleWaveFinished(event.Wave);
    }));
}

void RandomBossPreviewTarget::OnDisable()
{
    _simulationSubscriptions.clear();
    KillBounce();
}

void RandomBossPreviewTarget::RestoreFromSimulation()
{
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    if (!frame)
        return;
    const MatchGlobals& globals = frame->Globals<MatchGlobals>();
    const int wave = globals.DecidedRandomBossWave;
    // Skips a boss whose wave has passed and one already shown by the event. With boss wave 10,
    // current wave 8 starts the preview and wave 11 doesn't, nor does a second restore while 10 is
    // still pending.
    if (wave > 0 && wave >= globals.CurrentWave && wave != _decidedBossWave)
        BeginPreview(wave, globals.DecidedRandomBossEnemyIndex);
}

void RandomBossPreviewTarget::HandleRandomBossDecided(int bossWave, int enemyIndex)
{
    BeginPreview(bossWave, enemyIndex);
}

void RandomBossPreviewTarget::BeginPreview(int bossWave, int enemyIndex)
{
    _decidedBossWave = bossWave;
    if (_root)
        _root->SetActive(true);
    // Hides the picture of an earlier boss until ShowBoss delivers the new one.
    if (_bossImage)
        _bossImage->SetEnabled(false);
    if (_waveText)
        _waveText->SetParameter(Engine::Format("{0}", bossWave));
    // The popup callback carries no enemy, so the index waits here. It must be set before the
    // request, so that the callback finds it however soon it runs.
    _pendingEnemyIndex = enemyIndex;
    if (_popupEventChannel)
        _popupEventChannel->RequestPopupOpen(EPopupType::Popup_RandomBossPreview,
            Callback<void(Engine::Ref<PopupBase>)>(this, &RandomBossPreviewTarget::HandlePreviewOpened));
}

void RandomBossPreviewTarget::HandlePreviewOpened(Engine::Ref<PopupBase> popup)
{
    // A popup of another type, or one that is already gone, is ignored; the mark then stays up
    // with its wave number alone.
    if (auto* preview = dynamic_cast<UI_RandomBossPreviewPopupController*>(popup.TryGet()))
        preview->Show(_pendingEnemyIndex, Engine::Ref<RandomBossPreviewTarget>(this));
}

void RandomBossPreviewTarget::KillBounce()
{
    if (_bounceTween && _bounceTween->IsActive())
        _bounceTween->Kill(false);
    _bounceTween.Reset();
}

void RandomBossPreviewTarget::ShowBoss(const std::string& sprite)
{
    if (!_bossImage)
        return;
    _bossImage->SetSprite(sprite);
    _bossImage->SetEnabled(true);
    // The old tween has to end before the scale is reset, or two tweens would write to the same
    // node. The picture then grows from 0 to full size.
    KillBounce();
    Engine::Node& node = _bossImage->GetNode();
    node.SetLocalScale(glm::vec3(0));
    _bounceTween = Engine::Tweens::Scale(node, 1.0f, _bounceDuration);
    _bounceTween->SetEase(Engine::Ease::OutBounce).SetUnscaled(true).SetLink(node);
}

// Tries the explicit anchor first, then the boss picture's rectangle, then this component's own.
// With none of them, centre and size are both zero.
std::pair<glm::vec2, glm::vec2> RandomBossPreviewTarget::GetTargetScreenRect() const
{
    Engine::Ref<Engine::UI::RectTransform> rect = _flyTargetAnchor;
    if (!rect && _bossImage)
        rect = _bossImage->GetComponent<Engine::UI::RectTransform>();
    if (!rect)
        rect = GetComponent<Engine::UI::RectTransform>();
    if (!rect)
        return {};
    const Engine::Rect screen = rect->ScreenRect();
    return { screen.Center(), { screen.width, screen.height } };
}

void RandomBossPreviewTarget::HandleWaveFinished(int wave)
{
    // A later wave closes the mark too, in case the boss wave's own event was missed: for boss
    // wave 10, the end of wave 9 changes nothing, while 10 or 11 hides it.
    if (_decidedBossWave <= 0 || wave < _decidedBossWave)
        return;
    _decidedBossWave = 0;
    if (_root)
        _root->SetActive(false);
}

} // namespace Morvane::Template
