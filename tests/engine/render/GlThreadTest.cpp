/*
 * Drives the window's GL thread with real jobs and checks what reaches the test thread. Jobs go in
 * through Post, Kick and Call, and results come back through captured locals, which the tests read
 * after Call, Wait or Finish has returned. The first tests cover order, exceptions and the limit
 * on waiting jobs; the last follows a texture from its making to a pixel read back. The fixture
 * opens a new window for each test, so no queue or texture name carries over.
 */
#include "engine/render/GlThread.h"

#include "RenderFixture.h"
#include "engine/base/Log.h"
#include "engine/render/Texture.h"

#include <GLES3/gl3.h>
#include <atomic>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Engine;

class GlThreadTest : public RenderTest::RenderFixture { };

TEST_F(GlThreadTest, JobsRunInTheirOrderOnTheThreadThatHoldsTheContext)
{
    GlThread& gl = window->Gl();
    EXPECT_EQ(GlThread::Current(), &gl);
    EXPECT_FALSE(GlThread::OnIt());

    // This vector has no lock: the jobs fill it on the GL thread, and the test reads it after the
    // closing Call, which comes behind the posted and kicked jobs.
    std::vector<int> ran;
    std::thread::id where;
    for (int i = 0; i < 5; ++i)
        gl.Post([&ran, i] { ran.push_back(i); });
    gl.Kick([&] { ran.push_back(5); });
    const uint8_t* version = nullptr;
    gl.Call([&] {
        where = std::this_thread::get_id();
        version = glGetString(GL_VERSION);
        // A call from the GL thread itself runs at once, in place.
        gl.Call([&] { ran.push_back(6); });
        EXPECT_TRUE(GlThread::OnIt());
    });
    EXPECT_EQ(ran, (std::vector<int> { 0, 1, 2, 3, 4, 5, 6 }));
    EXPECT_NE(where, std::this_thread::get_id());
    EXPECT_NE(version, nullptr) << "the context is current there";
}

TEST_F(GlThreadTest, ACallThrowsWhatItsJobThrewAndTheThreadGoesOn)
{
    GlThread& gl = window->Gl();
    EXPECT_THROW(gl.Call([] { throw std::runtime_error("no"); }), std::runtime_error);
    bool ran = false;
    const uint64_t ticket = gl.Post([&] { ran = true; });
    // The flag is a plain bool, so the ticket must be waited for before it is read.
    gl.Wait(ticket);
    EXPECT_TRUE(ran);
    gl.Finish();
}

TEST_F(GlThreadTest, APostedJobThatThrowsAnythingIsLoggedAndTheJobsAfterItRun)
{
    GlThread& gl = window->Gl();
    std::vector<std::string> errors;
    const int sink = Log::AddSink([&](Log::Level level, std::string_view, std::string_view message) {
        if (level == Log::Level::Error)
            errors.emplace_back(message);
    });
    bool ran = false;
    gl.Post([] { throw std::runtime_error("an upload failed"); });
    // An int is no std::exception, so a handler for that type alone would let it through; the log
    // is expected to say "unknown exception" instead of a message.
    gl.Post([] { throw 7; });
    gl.Post([&] { ran = true; });
    // Both failures must have been logged before the sink goes, and the sink must go before the
    // locals it refers to.
    gl.Finish();
    Log::RemoveSink(sink);
    EXPECT_TRUE(ran);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("an upload failed"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("unknown exception"), std::string::npos) << errors[1];
}

TEST_F(GlThreadTest, JobsThatNoFrameWakesRunOnceEnoughWait)
{
    // A run that draws nothing still uploads and frees textures: their jobs must not pile up for a frame that never
    // comes.
    GlThread& gl = window->Gl();
    gl.Finish();
    // Atomic because the count is read below while jobs may still be running.
    std::atomic<int> ran = 0;
    for (int i = 0; i < 200; ++i)
        gl.Post([&ran] { ++ran; });
    EXPECT_GE(ran.load(), int(200 - GlThread::MostWaiting));
    gl.Finish();
    EXPECT_EQ(ran.load(), 200);
}

TEST_F(GlThreadTest, TextureNamesAreDistinctAndAnUploadReachesTheTexture)
{
    std::set<uint32_t> names;
    for (int i = 0; i < 150; ++i)
        names.insert(window->Gl().NewTextureName());
    // The set drops duplicates, so 150 entries mean that no name came twice. Zero is GL's own name
    // for no texture.
    EXPECT_EQ(names.size(), 150u);
    EXPECT_EQ(names.count(0), 0u);

    // A texture made, filled and changed on the main thread is what the GL thread's draw reads, in that order.
    const std::vector<uint8_t> red { 255, 0, 0, 255 }, green { 0, 255, 0, 255 };
    auto texture = Texture::FromPixels(1, 1, red, true, TextureFilter::Nearest);
    texture->UploadRegion(0, 0, 1, 1, green);
    std::vector<uint8_t> read(4);
    window->Gl().Call([&] {
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        // GLES cannot read a texture's pixels directly, so the texture is attached to a
        // framebuffer and read through that. Red here would mean that the second upload was lost
        // or ran too early.
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->Id(), 0);
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, read.data());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
    });
    EXPECT_EQ(read, green);
}

} // namespace
