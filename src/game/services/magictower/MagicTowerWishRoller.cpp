/*
 * Reads the wish setting from JSON and draws a wish reward with a chance in proportion to its
 * weight.
 */
#include "game/services/magictower/MagicTowerWishRoller.h"

#include "engine/base/Random.h"
#include "engine/device/FileText.h"

#include <stdexcept>

namespace Morvane::Template {

Engine::Owned<MagicTowerSetting> MagicTowerSetting::LoadFromFile(const std::filesystem::path& file)
{
    const std::optional<std::string> text = Engine::ReadFileText(file);
    if (!text)
        throw std::runtime_error("cannot read the magic tower setting " + file.string());
    auto setting = Engine::New<MagicTowerSetting>();
    Engine::Json::Populate(*text, *setting.Get());
    return setting;
}

MagicTowerWishRoller::MagicTowerWishRoller(std::shared_ptr<SpecData_MagicTowerRewards> specRewards)
    : _specRewards(std::move(specRewards))
{
}

SpecRow<MagicTowerRewardsData> MagicTowerWishRoller::Roll() const
{
    if (!_specRewards || _specRewards->datas.empty())
        return {};
    const int total = _specRewards->GetTotalWeight();
    if (total < 1)
        return {};
    const int roll = Engine::Random::Shared().Range(0, total);
    int sum = 0;
    // Weights 2, 3 and 5 make a total of 10 and a roll of 0 to 9: a roll of 4 passes the running
    // sum 2 and stops at 5, the second row. The strict comparison keeps this loop from choosing a
    // row of weight 0.
    for (size_t i = 0; i < _specRewards->datas.size(); ++i) {
        sum += _specRewards->datas[i].weight;
        if (sum > roll)
            return _specRewards->datas.Handle(i);
    }
    // Reached only when the running sum never exceeds the roll; the last row then stands in.
    return _specRewards->datas.Handle(_specRewards->datas.size() - 1);
}

} // namespace Morvane::Template
