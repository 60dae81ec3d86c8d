/*
 * Checks error logging and the queue of reports kept for sending. A logged error reaches the
 * engine log with its tag; a report waits, without duplicates, until sending is enabled and then
 * goes to a reporter callback. The fixture supplies that callback and a log sink, so the tests
 * read plain vectors. Trimming of stack traces and the local log file are covered as well.
 */
#include "game/core/RLog.h"

#include "engine/base/Log.h"
#include "engine/device/DataFolder.h"
#include "engine/device/FileText.h"
#include "engine/device/TemporaryFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace Morvane::Template {
namespace {

class RLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Whatever is not an error lands in warnings, whichever level it has.
        _sink = Engine::Log::AddSink([this](Engine::Log::Level level, std::string_view, std::string_view message) {
            (level == Engine::Log::Level::Error ? errors : warnings).emplace_back(message);
        });
        reports.SetReporter([this](const RLog::RLogErrorException& report) {
            // Throws before the text is noted, so a failed send never shows up in sent.
            if (failSending)
                throw std::runtime_error("offline");
            sent.push_back(report.DedupKey());
        });
    }
    // The sink captures the fixture, so it must be gone before the fixture is destroyed.
    void TearDown() override { Engine::Log::RemoveSink(_sink); }

    std::vector<std::string> Pending() const
    {
        std::vector<std::string> texts;
        for (const auto& report : reports.Pending())
            texts.push_back(report.DedupKey());
        return texts;
    }

    RLog::ErrorReports reports;
    std::vector<std::string> sent;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    bool failSending = false;

private:
    int _sink = 0;
};

TEST_F(RLogTest, ErrorsReachTheEngineLogWithTheirTagAndEmptyOnesNothing)
{
    RLog::LogError("세이브 실패", "Save");
    // An empty text is still logged if it has a tag; without one, as in the next call, it is
    // dropped. Four calls thus give three entries.
    RLog::LogError("", "Login");
    RLog::LogError("");
    RLog::LogError("plain");
    EXPECT_EQ(errors, (std::vector<std::string> { "[ Save ] : 세이브 실패", "[ Login ] : ", "plain" }));
}

TEST_F(RLogTest, ATextIsQueuedOnceAndSentOnceEnabled)
{
    for (int i = 0; i < 3; ++i)
        reports.ReportToCrashlytics("[ Trait ] : boom");
    // The whole text counts as the key, tag included, so the same "boom" under another tag is a
    // second report.
    reports.ReportToCrashlytics("[ Energy ] : boom");
    EXPECT_EQ(Pending(), (std::vector<std::string> { "[ Trait ] : boom", "[ Energy ] : boom" }));
    EXPECT_TRUE(sent.empty());

    reports.EnableCrashlytics();
    // The queue is empty by now, so enabling again sends nothing twice.
    reports.EnableCrashlytics();
    reports.ReportToCrashlytics("[ Trait ] : boom");
    EXPECT_EQ(sent, (std::vector<std::string> { "[ Trait ] : boom", "[ Energy ] : boom" }));
    EXPECT_TRUE(reports.Pending().empty());
}

TEST_F(RLogTest, TheQueueKeepsTheNewest32AndForgetsTheDroppedText)
{
    for (int i = 1; i <= 33; ++i)
        reports.ReportToCrashlytics("text " + std::to_string(i));
    ASSERT_EQ(reports.Pending().size(), 32u);
    EXPECT_EQ(reports.Pending().front().DedupKey(), "text 2");
    EXPECT_EQ(reports.Pending().back().DedupKey(), "text 33");

    // The dropped text is no longer taken for a duplicate. Queueing it again makes 33 once more,
    // so "text 2" goes and "text 3" stands first.
    reports.ReportToCrashlytics("text 1");
    EXPECT_EQ(reports.Pending().front().DedupKey(), "text 3");
    EXPECT_EQ(reports.Pending().back().DedupKey(), "text 1");
}

TEST_F(RLogTest, AFailedSendWarnsOnceAndIsTriedAgainNextTime)
{
    reports.EnableCrashlytics();
    failSending = true;
    // Sending is on, so the report goes straight to the reporter. Its exception must not reach the
    // caller and turns into a warning with the exception's message.
    reports.ReportToCrashlytics("lost");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "[RLog] Crashlytics 전송 실패: offline");
    failSending = false;
    // The failed text must not be remembered as sent, or this second report would be dropped as a
    // duplicate.
    reports.ReportToCrashlytics("lost");
    EXPECT_EQ(sent, (std::vector<std::string> { "lost" }));
}

TEST_F(RLogTest, TrimmingStartsTheTraceAtTheCallerOfRLog)
{
    using Exception = RLog::RLogErrorException;
    struct Case {
        std::string stack;
        std::string trimmed;
    };
    // An RLog frame below the caller stays, as in the second case. The fourth stack ends with its
    // RLog frame, so cutting up to there would leave nothing, and it is kept whole.
    const std::vector<Case> cases {
        { "capture\nRLog::Report\nRLog::LogError\nTraitService::Upgrade\nmain", "TraitService::Upgrade\nmain" },
        { "Environment.get_StackTrace\nRLogErrorException..ctor\nCaller\nRLog.Other", "Caller\nRLog.Other" },
        { "a\nb", "a\nb" },
        { "Caller\nRLog.LogError", "Caller\nRLog.LogError" },
        { "", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Exception::TrimInternalFrames(c.stack), c.trimmed) << c.stack;
    EXPECT_EQ(Exception("text", "RLog.LogError\nCaller").StackTrace(), "Caller");
}

TEST_F(RLogTest, ReportsReachTheLocalErrorLog)
{
    Engine::Testing::TemporaryFolder folder;
    const auto file = folder / "errors.log";
    RLog::SetLocalLogFile(file);
    RLog::LogError("local one", "Save");
    // An empty path ends the writing, so the next error must be missing from the file.
    RLog::SetLocalLogFile({});
    RLog::LogError("after closing");
    {
        // By default reports go to the data folder's error log.
        Engine::DataFolder data(folder / "data");
        RLog::Reports().ReportToCrashlytics("in the data folder");
    }
    const std::string text = Engine::ReadFileText(file).value_or("");
    EXPECT_NE(text.find("[ Save ] : local one"), std::string::npos);
    EXPECT_EQ(text.find("after closing"), std::string::npos);
    std::ifstream dataLog(folder / "data" / std::string(RLog::LocalLogName));
    EXPECT_TRUE(dataLog.good());
}

} // namespace
} // namespace Morvane::Template
