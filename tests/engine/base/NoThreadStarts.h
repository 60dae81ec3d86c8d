#pragma once

#include <cstddef>
#include <pthread.h>

namespace Engine::Testing {

/// While it lives, no new thread of this process can start, as on a machine with no thread to spare: each asks for a
/// stack larger than the address space, and `std::thread` throws `std::system_error`. For a death test's own process,
/// where nothing else starts threads meanwhile.
class NoThreadStarts final {
public:
    NoThreadStarts()
    {
        pthread_getattr_default_np(&_kept);
        pthread_attr_t refusing;
        pthread_attr_init(&refusing);
        pthread_attr_setstacksize(&refusing, std::size_t(1) << 47);
        pthread_setattr_default_np(&refusing);
        pthread_attr_destroy(&refusing);
    }
    ~NoThreadStarts()
    {
        pthread_setattr_default_np(&_kept);
        pthread_attr_destroy(&_kept);
    }
    NoThreadStarts(const NoThreadStarts&) = delete;
    NoThreadStarts& operator=(const NoThreadStarts&) = delete;

private:
    pthread_attr_t _kept;
};

} // namespace Engine::Testing
