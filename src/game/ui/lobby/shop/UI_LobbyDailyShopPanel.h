#pragma once

#include "engine/base/Random.h"
#include "game/ui/lobby/shop/UI_LobbyShopPanel.h"

#include <optional>

namespace Engine::UI {
class Button;
}

namespace Morvane::Template {

class LocalizedText;
class StatCalculator;
class ToastEventChannel;
class UI_CurrencyText;
class UserDataManager;

/// The daily shop's settings.
struct DailyShopTable {
    int _maxAdsRefreshPerDay = 2;
    int _maxGoldRefreshPerDay = 2;
    int _goldRefreshCost = 1000;
    int _goldCurrencyIndex = 90002; // gold
    FIELDS(DailyShopTable, _maxAdsRefreshPerDay, _maxGoldRefreshPerDay, _goldRefreshCost, _goldCurrencyIndex)
};

/// The daily shop: a lineup drawn by weight once a day (after the fixed ad product, when there is one), which the
/// player may draw again a few times a day for gold or an ad. The lineup and the counts are the player's, so they
/// survive restarts within the day.
class UI_LobbyDailyShopPanel final : public UI_LobbyShopPanel {
public:
    FIELDS(UI_LobbyDailyShopPanel, _table, _refreshAdsButton, _refreshGoldButton, _adsRefreshRemainText,
        _goldRefreshRemainText, _goldRefreshCostText)

    static constexpr const char* RefreshPlacement = "DailyShopRefresh";

    void Setup() override;
    void InitializeSlot() override;
    void UpdateRefreshButtonState();
    int GetMaxGoldRefreshPerDay() const;
    void HandleAdsRefresh();
    void HandleGoldRefresh();
    /// The index of the candidate whose running weight first exceeds a roll in [0, total).
    static size_t WeightedRandomPick(const std::vector<int>& weights, Engine::Random& random);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void TakeServices();
    bool IsLineupValid(const std::vector<int>& lineup, const std::vector<int>& rows) const;
    void DrawNewLineup();
    void Refresh();
    void HandleAdsRefreshCompleted();
    void HandleAdsRefreshFailed() { }
    void ShowToast(const char* key) const;

    DailyShopTable _table;
    Engine::Ref<Engine::UI::Button> _refreshAdsButton;
    Engine::Ref<Engine::UI::Button> _refreshGoldButton;
    Engine::Ref<LocalizedText> _adsRefreshRemainText;
    Engine::Ref<LocalizedText> _goldRefreshRemainText;
    Engine::Ref<UI_CurrencyText> _goldRefreshCostText;
    int _fixedAdsProductIndex = -1;
    std::optional<int> _adsRefreshCountAtRequest;
    Engine::Ref<UserDataManager> _userDataManager;
    Engine::Ref<StatCalculator> _statCalculator;
    Engine::Ref<ToastEventChannel> _toastEventChannel;
};

} // namespace Morvane::Template
