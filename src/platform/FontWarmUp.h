#pragma once

#include <thread>

namespace platform
{

// Loads the system's font configuration on another thread while the caller goes on with other work (the
// program connects to the display meanwhile), so that the first font the window needs does not wait for it.
// Reading the configuration is a fifth of the start-up; the object waits for it at wait() or when it goes.
class FontWarmUp
{
public:
    FontWarmUp();
    ~FontWarmUp() { wait(); }
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    void wait()
    {
        if (m_loader.joinable())
            m_loader.join();
    }

private:
    std::thread m_loader;
};

} // namespace platform
