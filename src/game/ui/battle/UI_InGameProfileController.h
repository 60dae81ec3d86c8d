#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/tables/enums/EProfileType.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace Morvane::Template {

class IMembershipService;
class UI_InGameProfileView;
class UserInfoModel;
class UserProfileModel;

/// A player's card at the top of the battle: the own card follows the account; the partner's card is taken from
/// the result's snapshot, the bot session or the simulation's player data (polled until a nickname arrives, at
/// most 15 s), and is hidden in solo and PvP matches. While a bot plays an online partner's lane, the partner's crown
/// is the bot's VIP mark.
class UI_InGameProfileController final : public Engine::Component {
public:
    FIELDS(UI_InGameProfileController, _view, _isOpponent)

    static constexpr float OPPONENT_SYNC_FALLBACK_SECONDS = 15.0f;
    static constexpr const char* PLACEHOLDER_NICKNAME_FALLBACK = "Player";
    /// The placeholder's text in the player's language; its English is the fallback's.
    static constexpr const char* PLACEHOLDER_NICKNAME_KEY = "battle_partner_placeholder";
    static constexpr float OPPONENT_POLL_INTERVAL = 0.1f;

    bool IsOpponentResolved() const noexcept { return _opponentResolved; }
    /// What the card of a partner who never showed is named: the placeholder in the player's language.
    static std::string PlaceholderNickname();
    void RefreshOpponentFromSimulation();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void HandleLevelChanged(const int& level);
    void HandleEquippedChanged(const EProfileType& type);
    void HandleNicknameChanged();
    void ApplyProfile(const std::string& nickname, int level, bool isVip);
    void ApplyAppearance(int profileIdx, int frameIdx, int titleIdx = 0, int prefixIdx = 0, int suffixIdx = 0);
    void HandleBotVipChanged(const int& slot, const bool& active);
    /// The partner bot's VIP mark: its slot's, or any bot's while the slot is unknown.
    bool IsPartnerBotVip() const;
    int32_t PartnerBotSlot() const;
    /// Once the partner's card is final in an online match: while a bot plays the partner's lane, the crown shows
    /// that bot's VIP mark, and the partner's own again once he is back.
    void FollowTakeoverVip();
    void Finish(bool hide);

    Engine::Ref<UI_InGameProfileView> _view;
    bool _isOpponent = false;
    Engine::Ref<UserInfoModel> _userInfoModel;
    Engine::Ref<UserProfileModel> _userProfileModel;
    Engine::Ref<IMembershipService> _membershipService;
    int32_t _opponentSlot = -1;
    bool _opponentResolved = false;
    float _opponentElapsed = 0;
    float _opponentPollTimer = 0;
    std::optional<std::string> _appliedNickname;
    int _appliedLevel = std::numeric_limits<int>::min();
    std::optional<bool> _appliedVip;
    int _appliedProfileIdx = std::numeric_limits<int>::min();
    int _appliedFrameIdx = std::numeric_limits<int>::min();
    int _appliedTitleIdx = std::numeric_limits<int>::min();
    int _appliedPrefixIdx = std::numeric_limits<int>::min();
    int _appliedSuffixIdx = std::numeric_limits<int>::min();
};

} // namespace Morvane::Template
