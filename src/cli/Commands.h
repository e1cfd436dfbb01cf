#pragma once

struct CliArguments;

// The commands of tavimoro-cli; each returns its exit code or raises CliError.
int RunPorts(const CliArguments& arguments);
int RunShow(const CliArguments& arguments);
int RunSend(const CliArguments& arguments);
