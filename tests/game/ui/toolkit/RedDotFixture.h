#pragma once

#include "PlayerDataFixture.h"
#include "game/ui/toolkit/reddot/RedDotCollector.h"
#include "game/ui/toolkit/reddot/RedDotData_Base.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace Morvane::Template::Testing {

/// Counts what a node pushes to its badges.
class BadgeListener final : public Engine::Object {
public:
    void Heard(const bool& answer) { heard.push_back(answer); }
    std::vector<bool> heard;
};

/// A player's data with a red-dot graph loaded from the test's text and subscribed as start-up does.
class RedDotFixture : public PlayerDataFixture {
protected:
    void TearDown() override
    {
        RedDotGraph::Unload();
        RedDotCollector::Clear();
        PlayerDataFixture::TearDown();
    }
    static void LoadGraph(const std::string& text)
    {
        RedDotGraph::Load(text);
        RedDotCollector::InitializeAll();
    }
    template <typename T = RedDotData_Base> static T& Node(std::string_view name)
    {
        auto* node = dynamic_cast<T*>(RedDotGraph::Find(name).TryGet());
        EXPECT_TRUE(node) << name;
        return *node;
    }
};

} // namespace Morvane::Template::Testing
