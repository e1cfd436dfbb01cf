#pragma once

#include <QString>

// The port to send through: the one named (COMn), or with "auto" the detected interface. Raises CliError:
// kBadInput for a name that is no port, kPortProblem when no interface is detected.
QString PortToUse(const QString& wanted);
