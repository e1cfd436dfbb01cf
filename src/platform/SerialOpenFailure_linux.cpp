#include "platform/SerialOpenFailure.h"

#include "platform/NodeUsers.h"
#include "platform/SpecialFolders.h"
#include "platform/SysfsAttribute.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{

// The vendor id of the USB-to-serial bridge of the interface.
constexpr const char* kBridgeVendor = "10c4";

using Membership = SerialOpenFacts::Membership;

std::string groupName(gid_t id)
{
    if (const group* entry = ::getgrgid(id))
        return entry->gr_name;
    return std::to_string(id);
}

bool sessionHasGroup(gid_t id)
{
    if (::getegid() == id)
        return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = ::getgroups(count, groups.data());
    return got > 0 && std::find(groups.begin(), groups.begin() + got, id) != groups.begin() + got;
}

// Whether the account database lists the user in the group, which a session started earlier lacks.
bool accountHasGroup(gid_t id)
{
    const passwd* user = ::getpwuid(::geteuid());
    if (!user)
        return false;
    if (user->pw_gid == id)
        return true;
    const std::string name = user->pw_name;
    const group* entry = ::getgrgid(id);
    if (!entry)
        return false;
    for (char** member = entry->gr_mem; member && *member; ++member)
        if (name == *member)
            return true;
    return false;
}

// The rule installed under the program's own prefix (<prefix>/lib/udev/rules.d beside <prefix>/share), when
// that is not the package's: udev does not read it there, so the advice copies it from where it is.
std::string ruleBesideTheProgram()
{
    const fs::path packaged(kPackagedUdevRule);
    const fs::path rule =
        (fs::path(platform::ProgramFolder()) / ".." / ".." / "lib" / "udev" / "rules.d" / packaged.filename())
            .lexically_normal();
    std::error_code ec;
    return rule != packaged && fs::is_regular_file(rule, ec) ? rule.string() : std::string();
}

void examineDenied(SerialOpenFacts& facts)
{
    facts.ruleFile = ruleBesideTheProgram();
    struct stat info {
    };
    if (::stat(facts.devicePath.c_str(), &info) != 0) {
        facts.group = "dialout";
        return;
    }
    // Joining the group helps only when the group may read and write the node (not root:root 0600).
    if ((info.st_mode & (S_IRGRP | S_IWGRP)) != (S_IRGRP | S_IWGRP))
        return;
    facts.group = groupName(info.st_gid);
    if (sessionHasGroup(info.st_gid))
        facts.membership = Membership::Member;
    else if (accountHasGroup(info.st_gid))
        facts.membership = Membership::NeedsNewLogin;
}

// The program that holds the port: the holder of its lock, else one with it open for reading and writing
// (an exclusive opener does that), else any other with it open.
void findHolder(SerialOpenFacts& facts)
{
    platform::NodeUser holder = platform::OtherNodeLocker(facts.devicePath);
    if (holder.process == 0) {
        const auto users = platform::OtherNodeUsers(facts.devicePath);
        const auto readWrite = std::find_if(users.begin(), users.end(),
                                            [](const platform::NodeUser& user) { return user.readWrite; });
        if (readWrite != users.end())
            holder = *readWrite;
        else if (!users.empty())
            holder = users.front();
    }
    facts.holderProgram = holder.program;
    facts.holderProcess = holder.process;
}

// A plugged-in bridge without a serial port below its interfaces; its claiming driver, if any.
void examineMissing(SerialOpenFacts& facts)
{
    const fs::path devices = fs::path(platform::SysfsRoot()) / "bus" / "usb" / "devices";
    std::error_code ec;
    for (fs::directory_iterator it(devices, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.find(':') != std::string::npos)
            continue;
        const auto vendor = platform::ReadSysfsAttribute((it->path() / "idVendor").string());
        if (!vendor || *vendor != kBridgeVendor)
            continue;
        bool hasPort = false;
        std::string driver;
        std::error_code inner;
        for (fs::directory_iterator iface(it->path(), inner); !inner && iface != end;
             iface.increment(inner)) {
            const std::string ifaceName = iface->path().filename().string();
            if (!ifaceName.starts_with(name + ":"))
                continue;
            std::error_code probe;
            for (fs::directory_iterator entry(iface->path(), probe); !probe && entry != end;
                 entry.increment(probe)) {
                const std::string entryName = entry->path().filename().string();
                if (entryName.starts_with("ttyUSB") || entryName == "tty")
                    hasPort = true;
            }
            std::error_code linkError;
            const fs::path bound = fs::read_symlink(iface->path() / "driver", linkError);
            if (!linkError && driver.empty())
                driver = bound.filename().string();
        }
        if (hasPort)
            continue;
        facts.bridgePlugged = true;
        // The serial driver bound without a port is a kernel matter, not another claimant.
        facts.claimingDriver = driver == "cp210x" ? std::string() : driver;
        return;
    }
}

} // namespace

namespace platform
{

SerialOpenFacts ExamineSerialOpenFailure(int error, const std::string& devicePath)
{
    SerialOpenFacts facts;
    facts.devicePath = devicePath;
    switch (error) {
    case EACCES:
    case EPERM:
        facts.cause = SerialOpenFacts::Cause::Denied;
        examineDenied(facts);
        break;
    case EBUSY:
    case EWOULDBLOCK:
        facts.cause = SerialOpenFacts::Cause::Busy;
        findHolder(facts);
        break;
    case ENOENT:
    case ENODEV:
    case ENXIO:
        facts.cause = SerialOpenFacts::Cause::Missing;
        examineMissing(facts);
        break;
    default:
        facts.cause = SerialOpenFacts::Cause::Other;
        facts.errorText = std::strerror(error);
        break;
    }
    return facts;
}

} // namespace platform
