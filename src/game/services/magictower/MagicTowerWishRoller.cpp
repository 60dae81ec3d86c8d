#include "game/services/magictower/MagicTowerWishRoller.h"

#include "engine/base/Random.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Morvane::Template {

Engine::Owned<MagicTowerSetting> MagicTowerSetting::LoadFromFile(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        throw std::runtime_error("cannot read the magic tower setting " + file.string());
    std::ostringstream text;
    text << stream.rdbuf();
    auto setting = Engine::New<MagicTowerSetting>();
    Engine::Json::Populate(text.str(), *setting.Get());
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
    for (size_t i = 0; i < _specRewards->datas.size(); ++i) {
        sum += _specRewards->datas[i].weight;
        if (sum > roll)
            return _specRewards->datas.Handle(i);
    }
    return _specRewards->datas.Handle(_specRewards->datas.size() - 1);
}

} // namespace Morvane::Template
