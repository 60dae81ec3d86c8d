#pragma once

#include "game/player/spell/UserSpellModel.h"
#include "game/ui/lobby/spells/UI_LobbyPage_Spell.h"
#include "game/ui/toolkit/ChannelRequests.h"
#include "game/ui/toolkit/PlayerDataFixture.h"

#include <gtest/gtest.h>

namespace Morvane::Template::Testing {

/// The lobby's spell tab from its real template over the design tables and a player's models, the popups and toasts it
/// asks for recorded.
class LobbySpellPageFixture : public PlayerDataFixture {
protected:
    void SetUp() override
    {
        PlayerDataFixture::SetUp();
        spells = data->UserSpellModel();
        page = Instantiate("lobby/Page_Spell")->GetComponent<UI_LobbyPage_Spell>();
        ASSERT_TRUE(page);
        page->Setup();
        Finish(page->CurrentRefresh());
        popupChannel->OnPopupOpen.Subscribe(requests.Get(), &ChannelRequests::Popup);
        toastChannel->OnToastOpen.Subscribe(requests.Get(), &ChannelRequests::Toast);
    }

    Engine::Owned<ChannelRequests> requests = Engine::New<ChannelRequests>();
    Engine::Ref<UserSpellModel> spells;
    Engine::Ref<UI_LobbyPage_Spell> page;
};

} // namespace Morvane::Template::Testing
