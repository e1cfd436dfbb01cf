#include "device/SerialOpenAdvice.h"

#include "i18n/MessageTexts.h"

#include <string_view>
#include <utility>

namespace
{

// One advice: its identifier in the translation tables and the English text for a language that lacks it.
struct AdviceText {
    std::string_view id;
    std::string_view english;
};

// %P the device path, %G the group, %H the holding program, %I its process id, %D the driver.
constexpr AdviceText kDeniedOwnerOnly{
    MessageTexts::strStrOpenDeniedOwnerOnly,
    "Access to %P is denied: only its owner may read and write it. Install the udev rule "
    "70-tavimoro-interface.rules and plug the interface in again."};
constexpr AdviceText kDeniedNotMember{
    MessageTexts::strStrOpenDeniedNotMember,
    "Access to %P is denied: it belongs to the group '%G', and your user is not in it. Add your user to that "
    "group (sudo usermod -aG %G $USER) and log in again, or install the udev rule "
    "70-tavimoro-interface.rules and plug the interface in again."};
constexpr AdviceText kDeniedNeedsLogin{
    MessageTexts::strStrOpenDeniedNewLogin,
    "Access to %P is denied: it belongs to the group '%G'. Your user was added to that group after this "
    "session began: log out and in again, then try again."};
constexpr AdviceText kDeniedMember{
    MessageTexts::strStrOpenDeniedMember,
    "Access to %P is denied although your user is in its group '%G'. Install the udev rule "
    "70-tavimoro-interface.rules and plug the interface in again."};
constexpr AdviceText kBusy{MessageTexts::strStrOpenBusy,
                           "Another program is using %P. Close that program and try again."};
constexpr AdviceText kBusyBy{
    MessageTexts::strStrOpenBusyBy,
    "Another program is using %P: %H (process %I). Close that program and try again."};
constexpr AdviceText kMissing{
    MessageTexts::strStrOpenMissing,
    "The device %P is not there: the interface is unplugged, or another driver has claimed it."};
constexpr AdviceText kClaimed{
    MessageTexts::strStrOpenClaimed,
    "The interface is plugged in, but %P is not there: the driver '%D' has claimed it instead of the serial "
    "driver. A braille-display service such as brltty does this; remove it (sudo apt remove brltty) or stop "
    "it, then plug the interface in again."};
constexpr AdviceText kUnclaimed{
    MessageTexts::strStrOpenUnclaimed,
    "The interface is plugged in, but %P is not there: no serial driver has taken it. Another driver or a "
    "braille-display service such as brltty may have claimed it; remove that service, or load the serial "
    "driver (sudo modprobe cp210x), then plug the interface in again."};
// After the advice to install the udev rule: %C the command that does it.
constexpr AdviceText kInstallRule{MessageTexts::strStrOpenInstallRule, "To install the rule: %C"};
// The system's error text (%E) speaks for itself; nothing to translate around it.
constexpr std::string_view kOther = "%P: %E.";

// The path as one word of a shell command line: quoted unless every character is safe bare.
std::string shellWord(std::string_view path)
{
    const bool bare =
        !path.empty() && path.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                                "0123456789/._+-") == std::string_view::npos;
    if (bare)
        return std::string(path);
    std::string quoted = "'";
    for (const char c : path)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Copies the rule where udev reads the administrator's rules and applies it to the plugged-in interface.
std::string installRuleCommand(const SerialOpenFacts& facts)
{
    return "sudo cp " + shellWord(facts.ruleFile.empty() ? kPackagedUdevRule : facts.ruleFile) +
           " /etc/udev/rules.d/ && sudo udevadm control --reload-rules && sudo udevadm trigger "
           "--subsystem-match=tty --action=change";
}

std::string templateFor(const SerialOpenFacts& facts)
{
    using Cause = SerialOpenFacts::Cause;
    using Membership = SerialOpenFacts::Membership;
    const AdviceText* advice = nullptr;
    switch (facts.cause) {
    case Cause::Denied:
        if (facts.group.empty())
            advice = &kDeniedOwnerOnly;
        else if (facts.membership == Membership::NeedsNewLogin)
            advice = &kDeniedNeedsLogin;
        else
            advice = facts.membership == Membership::Member ? &kDeniedMember : &kDeniedNotMember;
        break;
    case Cause::Busy:
        advice = facts.holderProcess > 0 ? &kBusyBy : &kBusy;
        break;
    case Cause::Missing:
        if (!facts.bridgePlugged)
            advice = &kMissing;
        else
            advice = facts.claimingDriver.empty() ? &kUnclaimed : &kClaimed;
        break;
    case Cause::Other:
        break;
    }
    if (!advice)
        return std::string(kOther);
    std::string pattern = MessageTexts::text(advice->id);
    const bool translated = !pattern.empty();
    if (!translated)
        pattern = advice->english;
    // The command's sentence speaks the advice's language: English after an English stand-in.
    if (advice == &kDeniedOwnerOnly || advice == &kDeniedNotMember || advice == &kDeniedMember)
        pattern += ' ' + (translated ? MessageTexts::textOr(kInstallRule.id, kInstallRule.english)
                                     : std::string(kInstallRule.english));
    return pattern;
}

// Replaces each mark in one pass, so that a value holding a mark stays as it is.
std::string fill(std::string_view pattern, const SerialOpenFacts& facts)
{
    const std::string process = std::to_string(facts.holderProcess);
    const std::string command = installRuleCommand(facts);
    const std::pair<char, const std::string*> values[] = {
        {'P', &facts.devicePath}, {'G', &facts.group},          {'H', &facts.holderProgram},
        {'I', &process},          {'D', &facts.claimingDriver}, {'E', &facts.errorText},
        {'C', &command}};
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size()) {
            const std::string* value = nullptr;
            for (const auto& [mark, text] : values)
                if (pattern[i + 1] == mark)
                    value = text;
            if (value) {
                out += *value;
                ++i;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

} // namespace

std::string SerialOpenAdvice(const SerialOpenFacts& facts)
{
    return fill(templateFor(facts), facts);
}
