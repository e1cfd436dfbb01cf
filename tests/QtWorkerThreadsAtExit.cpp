// Linked into the Qt suites of sanitizer builds only.
#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

namespace
{

std::size_t threadsOfThisProcess()
{
    std::error_code error;
    std::size_t count = 0;
    for (std::filesystem::directory_iterator entry("/proc/self/task", error), end; !error && entry != end;
         entry.increment(error))
        ++count;
    return count;
}

// Qt's worker threads (the pool that paints in parallel, the test library's watchdog) are joined before a
// suite ends, but each frees its 152-byte thread data only as its system thread goes away. The leak check
// runs after the static destructors, so this one waits until those threads are gone (at most a second).
struct WaitForWorkerThreads {
    WaitForWorkerThreads() = default;
    WaitForWorkerThreads(const WaitForWorkerThreads&) = delete;
    WaitForWorkerThreads& operator=(const WaitForWorkerThreads&) = delete;
    ~WaitForWorkerThreads()
    {
        for (int i = 0; i < 200 && threadsOfThisProcess() > 1; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
} waitForWorkerThreads;

} // namespace
