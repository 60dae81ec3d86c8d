/*
 * Puts PvP recordings on the backend for tests to fetch: a guest logs in and takes a nickname,
 * then reports a cleared match with its battle commands. A report goes out for the player logged
 * in at that moment, so LogInAs comes before ReportPvp.
 */
#pragma once

#include "game/backend/BackendClientFixture.h"
#include "game/backend/GuestLogin.h"
#include "game/backend/api/CX.h"

#include <string>
#include <vector>

namespace Morvane::Template::Testing {

/// Players on the real local backend in this process: each logs in as a guest on a device of its own.
class BotReplayBackendTest : public BackendClientTesting::BackendClientTest {
protected:
    void LogInAs(const std::string& device, const std::string& nickname)
    {
        // Ends the previous player's session first, so one test can switch between devices.
        Cavrix::Logout();
        const auto login = Run(CX::Account::CreateAccountOrLogin(BackendClientTesting::GuestLogin(device)));
        // A failed ASSERT returns from this helper only; the calling test runs on.
        ASSERT_TRUE(login.isRspOK()) << login.Message.value_or("");
        const auto named = Run(CX::Account::UpdateNickName({ .nick_name = nickname }));
        ASSERT_TRUE(named.isRspOK()) << named.Message.value_or("");
    }
    static CX::PvpClearBattleCommandsItem Command(
        int64_t type, int64_t wave, int64_t timeSec, std::vector<int64_t> values)
    {
        return { type, wave, timeSec, std::move(values) };
    }
    void ReportPvp(std::vector<CX::PvpClearBattleCommandsItem> commands, int64_t level = 10)
    {
        CX::PvpClearRequest request;
        request.score = 30;
        request.level = level;
        request.snapshot_version = 1;
        request.battleCommands = std::move(commands);
        // PvpBotOwnerStoreTest reads this level back as the owner's HeroLevels { 4 }.
        request.heroLevels = std::vector<CX::PvpClearHeroLevelsItem> { { 20100, 4 } };
        const auto answer = Run(CX::Pvp::Clear(request));
        ASSERT_TRUE(answer.isRspOK()) << answer.Message.value_or("");
    }
};

} // namespace Morvane::Template::Testing
