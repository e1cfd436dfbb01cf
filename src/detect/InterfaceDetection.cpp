/*
 * Runs one bridge detection and maps its port number to a present port name. Detect leaves the
 * library unloaded on every exit, and PresentInterfacePort gives a name only for an answered
 * outcome that has a port.
 */
#include "detect/InterfaceDetection.h"

#include "detect/BridgeAccess.h"
#include "platform/ComPortNames.h"

#include <algorithm>

namespace InterfaceDetection
{

Outcome Detect()
{
    struct Unload {
        // Done as a local object's destructor, so the unload also runs when CountBridgeDevices or
        // FindInterfacePort throws.
        ~Unload() { BridgeAccess::UnloadBridgeLibrary(); }
    } const unload;
    Outcome outcome;
    if (!BridgeAccess::CountBridgeDevices())
        return outcome;
    outcome.answered = true;
    outcome.port = BridgeAccess::FindInterfacePort();
    outcome.nodeWithoutName = BridgeAccess::InterfaceNodeWithoutName();
    return outcome;
}

std::string PresentInterfacePort(const Outcome& outcome, const std::vector<platform::PresentPort>& ports)
{
    if (!outcome.answered || outcome.port == -1)
        return {};
    const std::string name = comport::comName(outcome.port);
    // The port list finds names without regard to case, as the window's list does.
    const auto present = std::find_if(ports.begin(), ports.end(), [&name](const platform::PresentPort& port) {
        // Both sides go through comNumber, so the name built from the port and each listed name
        // are compared by their numbers.
        return comport::comNumber(port.name) == comport::comNumber(name);
    });
    return present == ports.end() ? std::string() : present->name;
}

} // namespace InterfaceDetection
