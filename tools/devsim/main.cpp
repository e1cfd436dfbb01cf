// tavimoro-devsim: plays the Tavimoro device on a pseudo-terminal with a simulated sysfs tree, so the
// setup tool can be run and tested without hardware.
#include "Options.h"
#include "Pseudoterminal.h"
#include "SimulatedTree.h"
#include "Simulator.h"

#include <csignal>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sys/signalfd.h>
#include <unistd.h>

namespace
{

// Signals that end the simulator arrive on a descriptor, so the cleanup runs in the normal flow.
int stopSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGHUP);
    // Blocking the signals stops their default action, so they stay pending until read from the
    // signalfd.
    if (::sigprocmask(SIG_BLOCK, &signals, nullptr) != 0)
        return -1;
    return ::signalfd(-1, &signals, SFD_CLOEXEC);
}

} // namespace

int main(int argc, char** argv)
{
    std::string error;
    const auto options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "tavimoro-devsim: " << error << "\n" << kUsage;
        return 2;
    }
    if (options->help) {
        std::cout << kUsage;
        return 0;
    }
    // With SIGPIPE ignored, a write to a closed pipe returns an error instead of ending the
    // process, so the cleanup still runs.
    std::signal(SIGPIPE, SIG_IGN);
    const int stopFd = stopSignals();
    if (stopFd < 0) {
        std::cerr << "tavimoro-devsim: cannot watch for signals: " << std::strerror(errno) << "\n";
        return 1;
    }

    try {
        // A trailing separator leaves an empty filename: "/tmp/sim/" has none, and its parent is
        // "/tmp/sim".
        std::filesystem::path root = std::filesystem::absolute(options->tree).lexically_normal();
        if (!root.has_filename())
            root = root.parent_path();
        std::filesystem::create_directories(root);

        // Locals are destroyed in reverse order, so tree goes before pty when this block ends,
        // also when an exception leaves it.
        Pseudoterminal pty;
        SimulatedTree tree(root, {options->tty, options->serial});
        tree.create(pty.slavePath());

        // std::endl flushes, so a script reading stdout through a pipe gets the two roots at once.
        std::cout << "TAVIMORO_SYSFS_ROOT=" << tree.sysRoot().string() << "\n"
                  << "TAVIMORO_DEV_ROOT=" << tree.devRoot().string() << std::endl;
        std::cout << "serving " << options->tty << " on " << pty.slavePath() << ", reply "
                  << ReplyModeName(options->reply) << " after " << options->latencyMs << " ms, "
                  << (options->paced ? "600 baud 8N1" : "no pacing") << std::endl;
        Simulator simulator(pty, *options, std::cout);
        const int status = simulator.run(stopFd);
        std::cout << "stopped, " << options->tty << " removed" << std::endl;
        return status;
    } catch (const std::exception& failure) {
        std::cerr << "tavimoro-devsim: " << failure.what() << "\n";
        return 1;
    }
}
