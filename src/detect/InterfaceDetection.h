#pragma once

#include "platform/PresentPorts.h"

#include <string>
#include <vector>

// One detection of the device's interface through the bridge library, as every front end runs it.
namespace InterfaceDetection
{

struct Outcome {
    // The library answered the count; when false, nothing was learned and nothing should change.
    bool answered = false;
    // The interface's port number, -1 when none was found.
    int port = -1;
    // With port -1: the node the interface is on when that node has no COM name, else empty.
    std::string nodeWithoutName;
};

// Counts the bridges, finds the interface when the library answered, and unloads the library at the
// end, also when an error passes through (the error then continues to the caller).
Outcome Detect();

// The interface's port name among the present ports; empty when it was not found or is not present.
std::string PresentInterfacePort(const Outcome& outcome, const std::vector<platform::PresentPort>& ports);

} // namespace InterfaceDetection
