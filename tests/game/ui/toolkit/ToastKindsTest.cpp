#include "ToolkitFixture.h"
#include "game/tables/SpecDataService.h"
#include "game/ui/toolkit/toast/UI_BanListToastController.h"

#include <gtest/gtest.h>

namespace Morvane::Template::Testing {

class Shown final : public Engine::Object {
public:
    void Take(Engine::Ref<ToastBase> toast) { toasts.push_back(std::move(toast)); }
    std::vector<Engine::Ref<ToastBase>> toasts;
};

class ToastKindsTest : public ToolkitFixture {
protected:
    void SetUp() override
    {
        ToolkitFixture::SetUp();
        GlobalServiceLocator::Instance().Register<ISpecDataService>(tables.Get());
        toastManager->Initialize();
    }
    Engine::Ref<ToastBase> Open(EToastType type)
    {
        toastChannel->RequestToastOpen(type, {}, Callback<void(Engine::Ref<ToastBase>)>(shown.Get(), &Shown::Take));
        Tick();
        return shown->toasts.empty() ? Engine::Ref<ToastBase>() : shown->toasts.back();
    }
    Engine::Owned<SpecDataService> tables
        = Engine::New<SpecDataService>(SpecDataManager::LoadBuiltIn(MORVANE_SOURCE_DIR "/content/tables"));
    Engine::Owned<Shown> shown = Engine::New<Shown>();
};

TEST_F(ToastKindsTest, TheBanListBuildsASlotPerHeroAndGivesThemBackWhenHidden)
{
    auto* banList = dynamic_cast<UI_BanListToastController*>(Open(EToastType::Toast_BanList).TryGet());
    ASSERT_TRUE(banList);
    banList->SetBanHeroes({ 20100, -1, 20200 });
    EXPECT_EQ(banList->SlotCount(), 2u) << "a negative index is skipped";
    EXPECT_EQ(pool->GetActiveCount("ui/toolkit/BanHeroSlot"), 2);
    banList->SetBanHeroes({ 20300 });
    EXPECT_EQ(pool->GetActiveCount("ui/toolkit/BanHeroSlot"), 1) << "a refill gives the old slots back first";

    toastChannel->AllToastClose();
    EXPECT_EQ(pool->GetActiveCount("ui/toolkit/BanHeroSlot"), 0);
    EXPECT_EQ(banList->SlotCount(), 0u);
    banList->SetBanHeroes({ 20100 }); // hidden: the arriving slot goes straight back
    EXPECT_EQ(pool->GetActiveCount("ui/toolkit/BanHeroSlot"), 0);
}

} // namespace Morvane::Template::Testing
