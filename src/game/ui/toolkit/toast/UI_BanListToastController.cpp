/*
 * Fills a toast with pooled hero slots. Setting the heroes starts a coroutine that gives back the
 * old slots, then looks up, spawns and fills the new ones in list order. The list of active slots
 * records what is on loan from the pool; hiding the toast, like a rebuild, returns them all and
 * empties it.
 */
#include "game/ui/toolkit/toast/UI_BanListToastController.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/IPoolService.h"
#include "game/core/resource/ITextureService.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/hero/SpecData_HeroDef.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_BanHeroSlot);
REGISTER_COMPONENT(UI_BanListToastController);

void UI_BanHeroSlot::Setup(std::shared_ptr<const Engine::SpriteFrame> profileSprite, const std::string& nameLocalKey)
{
    if (_heroImage)
        _heroImage->SetFrame(std::move(profileSprite));
    if (_nameText)
        _nameText->SetKey(nameLocalKey);
}

void UI_BanListToastController::OnCreate()
{
    auto& services = GlobalServiceLocator::Instance();
    _poolService = services.Get<IPoolService>();
    _textureService = services.Get<ITextureService>();
    // Without loaded tables the hero table stays null, and then no slots are built.
    if (const auto tables = services.Get<ISpecDataService>(); tables && tables->Manager())
        _specHero = tables->GetSpecData<SpecData_HeroDef>();
}

void UI_BanListToastController::SetBanHeroes(const std::vector<int>& heroIndices)
{
    _banHeroes = heroIndices;
    // Not awaited: the slots appear after this returns. The coroutine takes the vector by value,
    // so its indices outlive the caller's.
    BuildSlotsAsync(_banHeroes).Forget();
}

Engine::Task<> UI_BanListToastController::BuildSlotsAsync(std::vector<int> heroIndices)
{
    ReleaseSlots();
    const auto prefab = _slotPrefab.Get();
    if (!_poolService || !prefab || !_specHero)
        co_return;
    for (const int heroIndex : heroIndices) {
        if (heroIndex < 0)
            continue;
        const auto hero = _specHero->GetHeroData(heroIndex);
        // An unknown hero is skipped like a negative index, so there may be fewer slots than
        // indices: 3, -1, 7 gives at most two.
        if (!hero)
            continue;
        const Engine::Ref<Engine::Node> node
            = co_await _poolService->SpawnAsync(_slotPrefab.Name(), prefab, _slotContainer);
        if (!node)
            continue;
        // Hidden meanwhile: the slot goes straight back.
        if (IsDestroyed() || !GetNode().IsActiveInHierarchy()) {
            _poolService->Release(_slotPrefab.Name(), node);
            continue;
        }
        const Engine::Ref<UI_BanHeroSlot> slot = node->GetComponent<UI_BanHeroSlot>();
        if (!slot) {
            _poolService->Release(_slotPrefab.Name(), node);
            continue;
        }
        slot->Setup(_textureService ? _textureService->Get(hero->ProfileInfoSpriteKey) : nullptr, hero->NameLocalKey);
        // Listed only once it is kept; the early exits above release their node themselves, so no
        // node is given back twice.
        _activeSlots.push_back(slot);
    }
}

void UI_BanListToastController::ReleaseSlots()
{
    for (const Engine::Ref<UI_BanHeroSlot>& slot : _activeSlots)
        if (slot && _poolService)
            _poolService->Release(_slotPrefab.Name(), slot->NodeRef());
    // Emptying the list makes a second release harmless.
    _activeSlots.clear();
}

void UI_BanListToastController::OnHide()
{
    ToastBase::OnHide();
    ReleaseSlots();
}

} // namespace Morvane::Template
