/*
 * Turns the simulator's command-line words into an Options value, checking each value as it is
 * read. ParseOptions walks the words left to right and takes the next word as the value of --tree,
 * --tty, --serial, --reply or --latency. A repeated option overwrites the earlier one. kReplyModes
 * is the one table of mode names: parsing --reply reads it, and so does ReplyModeName when it
 * prints a mode back. main prints kUsage on a bad command line and for --help.
 */
#include "Options.h"

#include "SimulatedTree.h"

#include <array>
#include <utility>

namespace
{

// Parsing keeps the last entry whose name matches, and ReplyModeName returns the first entry whose
// mode matches. The two agree only while each name and each mode appears once.
constexpr std::array<std::pair<const char*, ReplyMode>, 5> kReplyModes = {{
    {"ack", ReplyMode::Ack},
    {"silent", ReplyMode::Silent},
    {"late", ReplyMode::Late},
    {"wrong", ReplyMode::Wrong},
    {"twice", ReplyMode::Twice},
}};

bool isSerialNumber(const std::string& text)
{
    // Accepts 1 to 63 characters, each printable ASCII other than space (0x21..0x7E), with '/'
    // refused. For example, "0001" passes and "a b" fails on the space.
    if (text.empty() || text.size() > 63)
        return false;
    for (const char c : text) {
        if (c < 0x21 || c > 0x7E || c == '/')
            return false;
    }
    return true;
}

bool isLatency(const std::string& text, int& milliseconds)
{
    // Allowing at most five digits and nothing else keeps stoi from overflowing or throwing.
    // "99999" parses but is then refused by the 60000 limit, and no sign or empty string gets
    // through.
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    milliseconds = std::stoi(text);
    return milliseconds <= 60000;
}

} // namespace

const char* const kUsage =
    "Usage: tavimoro-devsim --tree DIR [--tty ttyUSB0|ttySn] [--serial 0001]\n"
    "                      [--reply ack|silent|late|wrong|twice] [--latency MS] [--no-pacing]\n"
    "Plays the Tavimoro device on a pseudo-terminal that appears, with its sysfs entries,\n"
    "under DIR. Prints the TAVIMORO_SYSFS_ROOT and TAVIMORO_DEV_ROOT to use, then serves\n"
    "until interrupted and removes what it added.\n"
    "The line runs at 600 baud 8N1: a byte takes 1/60 s each way, a 30-byte frame 500 ms.\n"
    "  --latency MS   the device answers MS milliseconds after a frame's last byte (default 500)\n"
    "  --no-pacing    bytes cross the line at once (for tests that need speed)\n";

// "?" comes back only for a value missing from the table.
std::string ReplyModeName(ReplyMode mode)
{
    for (const auto& [name, value] : kReplyModes) {
        if (value == mode)
            return name;
    }
    return "?";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, std::string& error)
{
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Help returns at once, so words after it go unchecked: "--help --bogus" still prints the
        // usage.
        if (option == "--help" || option == "-h") {
            options.help = true;
            return options;
        }
        if (option == "--no-pacing") {
            options.paced = false;
            continue;
        }
        // Every remaining option takes a value. An unknown word is refused before the word after
        // it is looked at.
        if (option != "--tree" && option != "--tty" && option != "--serial" && option != "--reply" &&
            option != "--latency") {
            error = "unknown option '" + option + "'";
            return std::nullopt;
        }
        if (i + 1 >= arguments.size()) {
            error = option + " needs a value";
            return std::nullopt;
        }
        // Advances i past the value, so the loop's ++i lands on the next option.
        const std::string& value = arguments[++i];
        if (option == "--tree") {
            options.tree = value;
        } else if (option == "--tty") {
            if (!SimulatedTree::isSupportedTty(value)) {
                error = "--tty takes ttyUSB0..ttyUSB31 or ttyS0..ttyS31, not '" + value + "'";
                return std::nullopt;
            }
            options.tty = value;
        } else if (option == "--serial") {
            if (!isSerialNumber(value)) {
                error = "--serial takes up to 63 printable characters without '/', not '" + value + "'";
                return std::nullopt;
            }
            options.serial = value;
        } else if (option == "--latency") {
            if (!isLatency(value, options.latencyMs)) {
                error = "--latency takes milliseconds from 0 to 60000, not '" + value + "'";
                return std::nullopt;
            }
        } else {
            // Only --reply reaches this branch.
            bool known = false;
            for (const auto& [name, mode] : kReplyModes) {
                if (value == name) {
                    options.reply = mode;
                    known = true;
                }
            }
            if (!known) {
                error = "--reply takes ack, silent, late, wrong or twice, not '" + value + "'";
                return std::nullopt;
            }
        }
    }
    // Checked after the loop because --tree may come anywhere. Options' defaults cover every other
    // field.
    if (options.tree.empty()) {
        error = "--tree DIR is required";
        return std::nullopt;
    }
    return options;
}
