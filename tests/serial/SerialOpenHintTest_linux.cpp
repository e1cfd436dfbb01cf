/*
 * Checks the advice a failed serial opening produces. SerialOpenAdvice must render given facts in
 * English and German, fall back to English, and quote the rule path for the shell.
 * platform::ExamineSerialOpenFailure must sort errno values into causes and read the node's group
 * and mode. It must also find the rule beside the program, name the process holding a
 * pseudo-terminal (played by forked NodeHolder children), and tell an unplugged bridge from a
 * claimed one using a SysfsTree.
 */
#include "../detect/SysfsTree.h"
#include "../i18n/BuiltInMessageTexts.h"
#include "NodeHolder.h"

#include "device/SerialOpenAdvice.h"
#include "i18n/MessageTexts.h"
#include "platform/SerialOpenFailure.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <memory>
#include <ostream>
#include <pty.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{

// What the advice to install the udev rule ends with: the command that installs the package's rule.
#define INSTALL_PACKAGED_RULE                                                                                \
    "sudo cp /usr/lib/udev/rules.d/70-tavimoro-interface.rules /etc/udev/rules.d/ && sudo udevadm control "  \
    "--reload-rules && sudo udevadm trigger --subsystem-match=tty --action=change"

using Cause = SerialOpenFacts::Cause;
using Membership = SerialOpenFacts::Membership;

// The name becomes the test's name and, through PrintTo, what gtest prints for a failing case
// instead of the struct's bytes.
struct AdviceCase {
    const char* name;
    SerialOpenFacts facts;
    const char* english;
    const char* german;

    friend void PrintTo(const AdviceCase& advice, std::ostream* out) { *out << advice.name; }
};

// Every helper starts here, so all advice cases share /dev/ttyUSB0, which each expected text
// embeds.
SerialOpenFacts facts(Cause cause)
{
    SerialOpenFacts result;
    result.cause = cause;
    result.devicePath = "/dev/ttyUSB0";
    return result;
}

// An empty group selects the "only its owner" text, as the onlyTheOwnerMayUseIt case shows.
SerialOpenFacts denied(Membership membership, const char* group)
{
    SerialOpenFacts result = facts(Cause::Denied);
    result.group = group;
    result.membership = membership;
    return result;
}

// An empty program with process 0 selects the message that names no holder.
SerialOpenFacts busy(const char* program, int process)
{
    SerialOpenFacts result = facts(Cause::Busy);
    result.holderProgram = program;
    result.holderProcess = process;
    return result;
}

// bridgePlugged false gives the unplugged text whatever the driver; with true, an empty driver
// gives the "no serial driver" text.
SerialOpenFacts missing(bool bridgePlugged, const char* driver)
{
    SerialOpenFacts result = facts(Cause::Missing);
    result.bridgePlugged = bridgePlugged;
    result.claimingDriver = driver;
    return result;
}

SerialOpenFacts other(const char* text)
{
    SerialOpenFacts result = facts(Cause::Other);
    result.errorText = text;
    return result;
}

class SerialOpenAdviceTest : public ::testing::TestWithParam<AdviceCase>
{
protected:
    // Clears the texts so a language set by one case does not carry into the next test.
    void TearDown() override { MessageTexts::clear(); }
};

// The three checks run in this order because each language switch replaces the active texts.
TEST_P(SerialOpenAdviceTest, SaysWhyAndWhatToDoInTheUsersLanguage)
{
    useBuiltInMessageTexts("English");
    EXPECT_EQ(SerialOpenAdvice(GetParam().facts), GetParam().english);
    useBuiltInMessageTexts("German");
    EXPECT_EQ(SerialOpenAdvice(GetParam().facts), GetParam().german);
    // Before the first language switch, or in a language without these texts: English.
    MessageTexts::clear();
    EXPECT_EQ(SerialOpenAdvice(GetParam().facts), GetParam().english);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, SerialOpenAdviceTest,
    ::testing::Values(
        AdviceCase{
            "notInTheGroup", denied(Membership::NotMember, "dialout"),
            "Access to /dev/ttyUSB0 is denied: it belongs to the group 'dialout', and your user is not in "
            "it. Add your user to that group (sudo usermod -aG dialout $USER) and log in again, or "
            "install the udev rule 70-tavimoro-interface.rules and plug the interface in again. To install "
            "the rule: " INSTALL_PACKAGED_RULE,
            "Zugriff auf /dev/ttyUSB0 verweigert: Der Anschluss gehört der Gruppe 'dialout', in der Ihr "
            "Benutzer nicht Mitglied ist. Nehmen Sie Ihren Benutzer in diese Gruppe auf (sudo usermod -aG "
            "dialout $USER) und melden Sie sich neu an, oder installieren Sie die udev-Regel "
            "70-tavimoro-interface.rules und stecken Sie das Interface neu ein. So installieren Sie die "
            "Regel: " INSTALL_PACKAGED_RULE},
        AdviceCase{
            "addedButNotLoggedInAgain", denied(Membership::NeedsNewLogin, "uucp"),
            "Access to /dev/ttyUSB0 is denied: it belongs to the group 'uucp'. Your user was added to "
            "that group after this session began: log out and in again, then try again.",
            "Zugriff auf /dev/ttyUSB0 verweigert: Der Anschluss gehört der Gruppe 'uucp'. Ihr "
            "Benutzer wurde erst nach Beginn dieser Sitzung in die Gruppe aufgenommen: Melden Sie sich ab "
            "und wieder an und versuchen Sie es erneut."},
        AdviceCase{
            "inTheGroupAndStillDenied", denied(Membership::Member, "dialout"),
            "Access to /dev/ttyUSB0 is denied although your user is in its group 'dialout'. Install the udev "
            "rule 70-tavimoro-interface.rules and plug the interface in again. To install the "
            "rule: " INSTALL_PACKAGED_RULE,
            "Zugriff auf /dev/ttyUSB0 verweigert, obwohl Ihr Benutzer Mitglied der Gruppe 'dialout' ist. "
            "Installieren Sie die udev-Regel 70-tavimoro-interface.rules und stecken Sie das Interface neu "
            "ein. So installieren Sie die Regel: " INSTALL_PACKAGED_RULE},
        AdviceCase{
            "onlyTheOwnerMayUseIt", denied(Membership::NotMember, ""),
            "Access to /dev/ttyUSB0 is denied: only its owner may read and write it. Install the udev rule "
            "70-tavimoro-interface.rules and plug the interface in again. To install the "
            "rule: " INSTALL_PACKAGED_RULE,
            "Zugriff auf /dev/ttyUSB0 verweigert: Nur der Besitzer darf den Anschluss lesen und schreiben. "
            "Installieren Sie die udev-Regel 70-tavimoro-interface.rules und stecken Sie das Interface neu "
            "ein. So installieren Sie die Regel: " INSTALL_PACKAGED_RULE},
        AdviceCase{"heldByAnUnseenProgram", busy("", 0),
                   "Another program is using /dev/ttyUSB0. Close that program and try again.",
                   "Ein anderes Programm verwendet /dev/ttyUSB0. Schließen Sie dieses Programm und versuchen "
                   "Sie es erneut."},
        AdviceCase{
            "heldByANamedProgram", busy("minicom", 4711),
            "Another program is using /dev/ttyUSB0: minicom (process 4711). Close that program and try "
            "again.",
            "Ein anderes Programm verwendet /dev/ttyUSB0: minicom (Prozess 4711). Schließen Sie dieses "
            "Programm und versuchen Sie es erneut."},
        AdviceCase{
            "unplugged", missing(false, ""),
            "The device /dev/ttyUSB0 is not there: the interface is unplugged, or another driver has "
            "claimed it.",
            "Das Gerät /dev/ttyUSB0 ist nicht vorhanden: Das Interface ist nicht eingesteckt, oder ein "
            "anderer Treiber hat es belegt."},
        AdviceCase{
            "claimedByAnotherDriver", missing(true, "usbfs"),
            "The interface is plugged in, but /dev/ttyUSB0 is not there: the driver 'usbfs' has claimed "
            "it instead of the serial driver. A braille-display service such as brltty does this; remove "
            "it (sudo apt remove brltty) or stop it, then plug the interface in again.",
            "Das Interface ist eingesteckt, aber /dev/ttyUSB0 ist nicht vorhanden: Der Treiber 'usbfs' "
            "hat es anstelle des seriellen Treibers belegt. Das tut z. B. ein Braillezeilen-Dienst wie "
            "brltty; entfernen (sudo apt remove brltty) oder beenden Sie ihn und stecken Sie das "
            "Interface neu ein."},
        AdviceCase{
            "pluggedWithoutDriver", missing(true, ""),
            "The interface is plugged in, but /dev/ttyUSB0 is not there: no serial driver has taken it. "
            "Another driver or a braille-display service such as brltty may have claimed it; remove that "
            "service, or load the serial driver (sudo modprobe cp210x), then plug the interface in again.",
            "Das Interface ist eingesteckt, aber /dev/ttyUSB0 ist nicht vorhanden: Kein serieller "
            "Treiber hat es übernommen. Ein anderer Treiber oder ein Braillezeilen-Dienst wie brltty "
            "kann es belegt haben; entfernen Sie diesen Dienst oder laden Sie den seriellen Treiber "
            "(sudo modprobe cp210x) und stecken Sie das Interface neu ein."},
        AdviceCase{"otherError", other("Input/output error"), "/dev/ttyUSB0: Input/output error.",
                   "/dev/ttyUSB0: Input/output error."}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Percent sequences inside inserted values are copied verbatim and are not expanded as
// placeholders of the message.
TEST(SerialOpenAdvice, MarksInsideValuesStayAsTheyAre)
{
    SerialOpenFacts odd = busy("%P %G", 1);
    odd.devicePath = "/tmp/%E";
    EXPECT_EQ(SerialOpenAdvice(odd),
              "Another program is using /tmp/%E: %P %G (process 1). Close that program and try again.");
}

// An empty ruleFile stands for the package's own rule path, as the "package" case expects.
struct RuleFileCase {
    const char* name;
    const char* ruleFile;
    const char* copied; // as the command names it

    friend void PrintTo(const RuleFileCase& c, std::ostream* out) { *out << c.name; }
};

class SerialOpenRuleFileTest : public ::testing::TestWithParam<RuleFileCase>
{
};

// The command copies the rule from where it lies, as one word of the command line whatever its path holds.
TEST_P(SerialOpenRuleFileTest, CopiesTheRuleFromWhereItLies)
{
    SerialOpenFacts found = denied(Membership::Member, "dialout");
    found.ruleFile = GetParam().ruleFile;
    const std::string advice = SerialOpenAdvice(found);
    // Searches for the whole command so that both the quoting and the command that follows it are
    // checked.
    EXPECT_NE(advice.find(std::string("To install the rule: sudo cp ") + GetParam().copied +
                          " /etc/udev/rules.d/ && sudo udevadm control --reload-rules && sudo udevadm "
                          "trigger --subsystem-match=tty --action=change"),
              std::string::npos)
        << advice;
}

// Plain paths stay unquoted. A path with a space, a quote or shell characters is wrapped in single
// quotes, and each quote inside becomes '\'' (for example it's becomes it'\''s).
INSTANTIATE_TEST_SUITE_P(
    Paths, SerialOpenRuleFileTest,
    ::testing::Values(RuleFileCase{"package", "", "/usr/lib/udev/rules.d/70-tavimoro-interface.rules"},
                      RuleFileCase{"local", "/usr/local/lib/udev/rules.d/70-tavimoro-interface.rules",
                                   "/usr/local/lib/udev/rules.d/70-tavimoro-interface.rules"},
                      RuleFileCase{"spaceAndQuote", "/opt/my tools/it's/70-tavimoro-interface.rules",
                                   "'/opt/my tools/it'\\''s/70-tavimoro-interface.rules'"},
                      RuleFileCase{"shellCharacters", "/opt/$(reboot);x/70-tavimoro-interface.rules",
                                   "'/opt/$(reboot);x/70-tavimoro-interface.rules'"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A file standing in for the device node, removed with the fixture.
class SerialOpenFailureTest : public ::testing::Test
{
protected:
    // The process id in the name keeps parallel test processes from sharing the file.
    void SetUp() override
    {
        m_path = (std::filesystem::temp_directory_path() / ("hint-" + std::to_string(::getpid()))).string();
        // One byte is written so the file really exists before the tests chmod or chown it.
        std::ofstream(m_path).put('x');
        ASSERT_TRUE(std::filesystem::exists(m_path));
    }
    void TearDown() override
    {
        std::filesystem::remove(m_path);
        MessageTexts::clear();
    }

    std::string m_path;
};

struct CauseCase {
    const char* name;
    int error;
    Cause cause;

    friend void PrintTo(const CauseCase& c, std::ostream* out) { *out << c.name; }
};

class SerialOpenCauseTest : public SerialOpenFailureTest, public ::testing::WithParamInterface<CauseCase>
{
};

TEST_P(SerialOpenCauseTest, SortsTheErrorIntoItsCause)
{
    // ExamineSerialOpenFailure gets only the errno value and the path, and it must return the path
    // unchanged.
    const SerialOpenFacts found = platform::ExamineSerialOpenFailure(GetParam().error, m_path);
    EXPECT_EQ(found.cause, GetParam().cause);
    EXPECT_EQ(found.devicePath, m_path);
}

// EWOULDBLOCK, the error from a refused non-blocking flock, counts as Busy like EBUSY. ENOENT,
// ENODEV and ENXIO count as Missing, and anything else counts as Other.
INSTANTIATE_TEST_SUITE_P(
    Errors, SerialOpenCauseTest,
    ::testing::Values(CauseCase{"access", EACCES, Cause::Denied}, CauseCase{"perm", EPERM, Cause::Denied},
                      CauseCase{"busy", EBUSY, Cause::Busy}, CauseCase{"locked", EWOULDBLOCK, Cause::Busy},
                      CauseCase{"missing", ENOENT, Cause::Missing},
                      CauseCase{"nodevice", ENODEV, Cause::Missing},
                      CauseCase{"noaddress", ENXIO, Cause::Missing}, CauseCase{"other", EIO, Cause::Other}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(SerialOpenFailureTest, NamesTheOwningGroupAndWhetherTheUserIsInIt)
{
    // A group this process does not have: the node's owner must be named with the advice to join it.
    ASSERT_EQ(::chmod(m_path.c_str(), 0660), 0);
    // 0 marks "none found"; gid 0 is never among the candidates.
    gid_t foreign = 0;
    // Tries each group until chown succeeds for one that is not the effective group; if none does,
    // the test is skipped.
    for (gid_t candidate : {gid_t(20), gid_t(14), gid_t(4711)})
        if (candidate != ::getegid() && ::chown(m_path.c_str(), ::geteuid(), candidate) == 0) {
            foreign = candidate;
            break;
        }
    if (foreign == 0)
        GTEST_SKIP() << "cannot give the file to a group this process lacks";
    // getgrgid returns null for a group with no entry, and then the numeric id is expected as the
    // group's name.
    const group* entry = ::getgrgid(foreign);
    const SerialOpenFacts found = platform::ExamineSerialOpenFailure(EACCES, m_path);
    EXPECT_EQ(found.group, entry ? std::string(entry->gr_name) : std::to_string(foreign));
    EXPECT_NE(found.membership, Membership::Member);

    // Handing the file back to the effective group must turn the membership into Member.
    ASSERT_EQ(::chown(m_path.c_str(), ::geteuid(), ::getegid()), 0);
    EXPECT_EQ(platform::ExamineSerialOpenFailure(EACCES, m_path).membership, Membership::Member);
}

struct ModeCase {
    const char* name;
    mode_t mode;
    bool groupNamed;

    friend void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.name; }
};

class SerialOpenModeTest : public SerialOpenFailureTest, public ::testing::WithParamInterface<ModeCase>
{
};

// Joining the group is advised only when the group may read and write (never for root:root 0600).
TEST_P(SerialOpenModeTest, NamesTheGroupOnlyWhenItMayReadAndWrite)
{
    ASSERT_EQ(::chmod(m_path.c_str(), GetParam().mode), 0);
    const SerialOpenFacts found = platform::ExamineSerialOpenFailure(EACCES, m_path);
    EXPECT_EQ(!found.group.empty(), GetParam().groupNamed) << found.group;
    const std::string advice = SerialOpenAdvice(found);
    // Advice to join, or the usermod command, must be absent exactly when no group is named or the
    // user is already a member. Whatever the mode, the rule file is always offered.
    EXPECT_EQ(advice.find("join") == std::string::npos && advice.find("usermod") == std::string::npos,
              !GetParam().groupNamed || found.membership == Membership::Member)
        << advice;
    EXPECT_NE(advice.find("70-tavimoro-interface.rules"), std::string::npos) << advice;
}

// A group is named only when it may both read and write. The group bits 0640 (read) and 0620
// (write) each lack one.
INSTANTIATE_TEST_SUITE_P(Modes, SerialOpenModeTest,
                         ::testing::Values(ModeCase{"ownerOnly0600", 0600, false},
                                           ModeCase{"groupReads0640", 0640, false},
                                           ModeCase{"groupWrites0620", 0620, false},
                                           ModeCase{"groupReadsAndWrites0660", 0660, true},
                                           ModeCase{"everyone0666", 0666, true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(SerialOpenFailureTest, NamesTheUsualGroupWhenTheNodeCannotBeExamined)
{
    // A path that cannot be examined still yields a group to join: dialout.
    EXPECT_EQ(platform::ExamineSerialOpenFailure(EACCES, "/nonexistent/ttyUSB9").group, "dialout");
}

// An installation under its own prefix (/usr/local) has the rule in <prefix>/lib/udev/rules.d, which udev
// does not read: the advice copies it from there. A build folder has none: the package's is named.
TEST_F(SerialOpenFailureTest, NamesTheRuleInstalledBesideTheProgram)
{
    // Derived from m_path, so the prefix is unique per process as well.
    const std::filesystem::path prefix = m_path + "-prefix";
    const std::filesystem::path rules = prefix / "lib" / "udev" / "rules.d";
    std::filesystem::create_directories(rules);
    std::filesystem::create_directories(prefix / "share" / "tavimoro-setup");
    // The rule is looked for in <prefix>/lib/udev/rules.d, two levels above this folder, as the
    // expected ruleFile shows.
    ASSERT_EQ(::setenv("TAVIMORO_PROGRAM_FOLDER", (prefix / "share" / "tavimoro-setup").c_str(), 1), 0);
    // Called after both examinations, so the variable and the directory are gone before the
    // comparisons; the comparisons use the saved result.
    const auto restore = [&prefix] {
        ::unsetenv("TAVIMORO_PROGRAM_FOLDER");
        std::filesystem::remove_all(prefix);
    };
    // With no rule file under the prefix, ruleFile is empty and the advice names the package's
    // rule.
    EXPECT_EQ(platform::ExamineSerialOpenFailure(EACCES, m_path).ruleFile, "");
    std::ofstream(rules / "70-tavimoro-interface.rules") << "# rule\n";
    const SerialOpenFacts found = platform::ExamineSerialOpenFailure(EACCES, m_path);
    restore();
    EXPECT_EQ(found.ruleFile, (rules / "70-tavimoro-interface.rules").string());
    EXPECT_NE(SerialOpenAdvice(found).find("sudo cp " + found.ruleFile + " /etc/udev/rules.d/"),
              std::string::npos);
}

// A pseudo-terminal's slave stands in for the device node; the test holds only the master.
class PseudoterminalNode
{
public:
    // If openpty fails, m_path stays empty, which every user asserts against. The slave is closed
    // at once, and the kept master keeps the slave's name valid.
    PseudoterminalNode()
    {
        int slave = -1;
        char name[128] = {};
        if (::openpty(&m_master, &slave, name, nullptr, nullptr) != 0)
            return;
        ::close(slave);
        m_path = name;
    }
    ~PseudoterminalNode()
    {
        if (m_master >= 0)
            ::close(m_master);
    }
    const std::string& path() const { return m_path; }

private:
    int m_master = -1;
    std::string m_path;
};

struct HolderCase {
    const char* name;
    // The expectations rely on the later fork having the higher process id.
    std::vector<NodeHolder::How> holders; // started in this order, so in rising process numbers
    std::size_t named;                    // which of them the hint names

    friend void PrintTo(const HolderCase& c, std::ostream* out) { *out << c.name; }
};

class SerialOpenHolderTest : public ::testing::TestWithParam<HolderCase>
{
};

TEST_P(SerialOpenHolderTest, NamesTheProgramHoldingTheNode)
{
    PseudoterminalNode node;
    ASSERT_FALSE(node.path().empty());
    std::vector<std::unique_ptr<NodeHolder>> holders;
    for (const NodeHolder::How how : GetParam().holders) {
        holders.push_back(std::make_unique<NodeHolder>(node.path(), how));
        // Stops the test if a holder could not open, lock or mark the node, since the expected
        // process would then be wrong.
        ASSERT_TRUE(holders.back()->holds());
    }
    const SerialOpenFacts found = platform::ExamineSerialOpenFailure(EBUSY, node.path());
    // The forked holder keeps this test program's command name, so the name found must equal
    // program().
    EXPECT_EQ(found.holderProgram, NodeHolder::program());
    EXPECT_EQ(found.holderProcess, holders[GetParam().named]->process());
}

using How = NodeHolder::How;
// A lock or exclusive mark outranks a plain opener or a reader whichever started first. With a
// single opener, that opener is named.
INSTANTIATE_TEST_SUITE_P(
    Holders, SerialOpenHolderTest,
    ::testing::Values(HolderCase{"theOnlyOneWithItOpen", {How::OpenOnly}, 0},
                      HolderCase{"theLockHolderNotTheEarlierOpener", {How::OpenOnly, How::Locked}, 1},
                      HolderCase{"theLockHolderNotTheLaterOpener", {How::Locked, How::OpenOnly}, 0},
                      HolderCase{"theExclusiveOpenerNotAReader", {How::ReadOnly, How::ExclusiveMark}, 1}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Even when the node is locked, the examining process's own descriptor must not count, so no
// holder process (0) is reported.
TEST(SerialOpenHolder, ThisProgramsOwnDescriptorsAreNoOtherProgram)
{
    PseudoterminalNode node;
    ASSERT_FALSE(node.path().empty());
    const int own = ::open(node.path().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(own, 0);
    ASSERT_EQ(::flock(own, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(platform::ExamineSerialOpenFailure(EBUSY, node.path()).holderProcess, 0);
    ::close(own);
}

// A null driver means no bridge is added to the tree.
struct BridgeCase {
    const char* name;
    const char* driver;
    const char* ttyNode;
    bool bridgePlugged;
    const char* claimingDriver;

    friend void PrintTo(const BridgeCase& c, std::ostream* out) { *out << c.name; }
};

class SerialOpenMissingTest : public ::testing::TestWithParam<BridgeCase>
{
};

TEST_P(SerialOpenMissingTest, TellsAnUnpluggedInterfaceFromAClaimedOne)
{
    SysfsTree tree;
    // An unrelated USB device is always present, so the examination must pass over devices that
    // are not bridges.
    SysfsTree::UsbDevice other;
    other.name = "1-1";
    other.idVendor = "046d";
    other.driver = "usbhid";
    tree.addUsbDevice(other);
    if (GetParam().driver) {
        SysfsTree::UsbDevice bridge;
        bridge.driver = GetParam().driver;
        bridge.ttyNode = GetParam().ttyNode;
        tree.addUsbDevice(bridge);
    }
    tree.activate();
    const SerialOpenFacts found = platform::ExamineSerialOpenFailure(ENOENT, "/dev/ttyUSB0");
    EXPECT_EQ(found.bridgePlugged, GetParam().bridgePlugged);
    EXPECT_EQ(found.claimingDriver, GetParam().claimingDriver);
}

// A bridge with a tty node of its own, whatever its name, gives bridgePlugged false. Only a bridge
// without a node counts as plugged, and its driver is reported as claiming unless it is cp210x.
INSTANTIATE_TEST_SUITE_P(Trees, SerialOpenMissingTest,
                         ::testing::Values(BridgeCase{"noBridge", nullptr, "", false, ""},
                                           BridgeCase{"bridgeWithItsPort", "cp210x", "ttyUSB1", false, ""},
                                           BridgeCase{"bridgeWithAnAcmPort", "cdc_acm", "ttyACM0", false, ""},
                                           BridgeCase{"claimedByBrailleService", "usbfs", "", true, "usbfs"},
                                           BridgeCase{"serialDriverWithoutPort", "cp210x", "", true, ""}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The message a failed opening shows, as the serial port composes it.
std::string hint(int error, const std::string& path)
{
    // Runs the same two steps as the serial port: examine the failure, then compose the advice.
    return SerialOpenAdvice(platform::ExamineSerialOpenFailure(error, path));
}

TEST_F(SerialOpenFailureTest, HintFollowsTheActiveLanguage)
{
    useBuiltInMessageTexts("German");
    // The error text stays in English under German, since it is the system's description of the
    // error.
    EXPECT_EQ(hint(EIO, m_path), m_path + ": Input/output error.");
    // rfind with position 0 finds a match only at the start, so this checks that the hint begins
    // with that text.
    EXPECT_EQ(hint(EBUSY, m_path).rfind("Ein anderes Programm verwendet " + m_path, 0), 0u);
    useBuiltInMessageTexts("English");
    EXPECT_EQ(hint(EBUSY, m_path),
              "Another program is using " + m_path + ". Close that program and try again.");
}

} // namespace
