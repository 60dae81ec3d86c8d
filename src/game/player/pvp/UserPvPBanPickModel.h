/*
 * Holds a single saved hero index and passes it on through one event. Both a finished load and a
 * reset raise that event with the current index.
 */
#pragma once

#include "engine/base/Event.h"
#include "engine/reflect/Reflect.h"
#include "game/player/UserModel.h"

namespace Morvane::Template {

struct UserPvPBanPickData {
    int _banHeroIdx = -1; // -1: none
    FIELDS(UserPvPBanPickData, _banHeroIdx)
};

/// The hero the player bans in PvP matches.
class UserPvPBanPickModel final : public UserModel<UserPvPBanPickData> {
public:
    explicit UserPvPBanPickModel(Engine::Ref<ISaveService> saveService)
        : UserModel(std::move(saveService))
    {
    }

    int BanHeroIdx() const noexcept { return _data._banHeroIdx; }
    void SetBanHero(int heroIdx) { Change(_data._banHeroIdx, heroIdx, OnBanHeroChanged); }

    void OnDataLoaded() override { OnBanHeroChanged.Raise(_data._banHeroIdx); }
    void ResetData() override
    {
        // Assigning first matters because the raise reads the field: listeners get -1 here, not
        // the hero banned before.
        _data = {};
        OnBanHeroChanged.Raise(_data._banHeroIdx);
    }

    Engine::Event<int> OnBanHeroChanged;
};

} // namespace Morvane::Template
