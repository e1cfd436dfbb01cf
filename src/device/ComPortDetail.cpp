/*
 * Turns a serial-port detail, a reason from the system or a write timeout into the second line of
 * a port error, in the active language with an English fallback. ComPortDetailText looks the
 * detail up in a table that pairs each value with a text identifier and its English text. The
 * other two functions fill a translated pattern through FormatMessage, so the values are inserted
 * as arguments and never read as a format.
 */
#include "device/ComPortDetail.h"

#include "base/MessageFormat.h"
#include "i18n/MessageTexts.h"

#include <string_view>

namespace
{

struct DetailText {
    ComPortDetail detail;
    std::string_view id;
    std::string_view english;
};

// A detail with no row here gives an empty string, and ComPortErrorMessage then adds no second
// line for it.
constexpr DetailText kTexts[] = {
    {ComPortDetail::NoDevice, MessageTexts::strStrPortNoDevice, "No device belongs to the port name."},
    {ComPortDetail::NotASerialPort, MessageTexts::strStrPortNotSerial, "The device is not a serial port."},
    {ComPortDetail::No600Baud, MessageTexts::strStrPortNo600Baud, "The port does not support 600 baud."},
    {ComPortDetail::NotOpen, MessageTexts::strStrPortNotOpen, "The port is not open."},
    {ComPortDetail::WriteInProgress, MessageTexts::strStrPortWriteBusy, "A write is still in progress."},
    {ComPortDetail::NothingAccepted, MessageTexts::strStrPortNoBytes, "The driver accepted no bytes."},
};

} // namespace

std::string ComPortDetailText(ComPortDetail detail)
{
    // A linear scan over the rows, where the first row whose detail matches supplies the text.
    for (const DetailText& text : kTexts)
        if (text.detail == detail)
            return MessageTexts::textOr(text.id, text.english);
    return {};
}

std::string ComPortReasonText(const std::string& systemText)
{
    return FormatMessage(MessageTexts::textOr(MessageTexts::strStrPortReason, "Reason: %s."), {systemText});
}

std::string ComPortWriteTimeoutText(int milliseconds)
{
    return FormatMessage(MessageTexts::textOr(MessageTexts::strStrPortWriteTimeout,
                                              "The write did not complete within %d ms."),
                         {static_cast<long long>(milliseconds)});
}
