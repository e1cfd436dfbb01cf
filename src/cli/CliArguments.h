#pragma once

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

// What the command line asks for.
struct CliArguments {
    enum class Command { Help, Version, Ports, Show, Send };

    Command command = Command::Help;
    // For Help: the command whose help is asked for; empty for the tool's.
    QString helpTopic;
    bool json = false;
    // The settings file; empty with --config or, for send, when none was named (the configuration).
    QString file;
    // The same name as the system's bytes, which need not be valid UTF-8.
    std::string filePath;
    bool config = false;
    // "auto" or a COM name.
    QString port = QStringLiteral("auto");
    // Each --set as given, FIELD=VALUE.
    QStringList sets;
    bool repeat = false;

    // Parses the arguments after the program name; raises CliError with kBadInput on bad usage. rawArguments
    // are the same arguments as given (argv), from which file names are taken; without them, as UTF-8.
    static CliArguments parse(const QStringList& arguments,
                              const std::vector<std::string>& rawArguments = {});
    // The help of the tool (empty topic) or of one command.
    static QString usage(const QString& topic);
    static QString version();
};
