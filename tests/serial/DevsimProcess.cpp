/*
 * Runs the device simulator as a child process with its standard output redirected into a pipe,
 * and reads that output line by line. The constructor spawns it. readLine buffers pipe chunks and
 * hands out whole lines, and waitForLine calls readLine until a line matches. stop and wait reap
 * the child and reset the pid, so later calls and the destructor leave it alone; cpuTime reads the
 * child's counters from /proc.
 */
#include "DevsimProcess.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

DevsimProcess::DevsimProcess(const std::vector<std::string>& arguments)
{
    int pipeFds[2];
    // Close-on-exec keeps the read end out of the child; dup2 gives the child's standard output a
    // copy without that flag. If this fails, no child starts and both members stay -1.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    const std::string program = std::string(TAVIMORO_BIN_DIR) + "/tavimoro-devsim";
    // argv[0] is the program path; the strings outlive the spawn call and are not changed through
    // the casts.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // A failed spawn leaves m_pid at -1, so stop and wait return -1 without touching any process.
    if (::posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
        m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    m_output = pipeFds[0];
}

DevsimProcess::~DevsimProcess()
{
    if (m_pid > 0)
        stop();
    if (m_output >= 0)
        ::close(m_output);
}

std::string DevsimProcess::readLine(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // A whole line already buffered is returned without waiting, and a trailing partial line
        // stays for the next call: a buffer of "a\nb" yields "a" and keeps "b".
        if (const auto end = m_buffer.find('\n'); end != std::string::npos) {
            std::string line = m_buffer.substr(0, end);
            m_buffer.erase(0, end + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd fd{m_output, POLLIN, 0};
        // A timeout or poll error returns an empty line but leaves m_ended unset, so a later call
        // may still read.
        if (left.count() <= 0 || ::poll(&fd, 1, int(left.count())) <= 0)
            return {};
        char chunk[512];
        const ssize_t n = ::read(m_output, chunk, sizeof chunk);
        // End of file or a read error marks the output as ended, which also stops waitForLine.
        if (n <= 0) {
            m_ended = true;
            return {};
        }
        m_buffer.append(chunk, std::size_t(n));
    }
}

bool DevsimProcess::waitForLine(const std::string& text, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Each round passes on the remaining time; empty lines from timeouts just bring the loop back
    // to the deadline check.
    while (!m_ended && std::chrono::steady_clock::now() < deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        const std::string line = readLine(left);
        if (line.find(text) != std::string::npos)
            return true;
    }
    return false;
}

int DevsimProcess::stop()
{
    if (m_pid > 0)
        ::kill(m_pid, SIGTERM);
    return wait();
}

int DevsimProcess::wait()
{
    if (m_pid <= 0)
        return -1;
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    m_pid = -1;
    // A child ended by a signal, rather than by exiting, reports -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::chrono::milliseconds DevsimProcess::cpuTime() const
{
    // utime and stime, fields 14 and 15 of /proc/PID/stat, in clock ticks; the name in brackets may hold
    // spaces.
    std::ifstream stat("/proc/" + std::to_string(m_pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The last closing bracket ends the name, and skipping it and the space after it puts the
    // stream at field 3.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i >= 14)
            ticks += std::stol(field);
    // Converts clock ticks to milliseconds: 250 ticks at 100 ticks per second give 2500 ms.
    return std::chrono::milliseconds(ticks * 1000 / ::sysconf(_SC_CLK_TCK));
}
