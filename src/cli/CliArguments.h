#pragma once

#include <QString>
#include <QStringList>

// What the command line asks for.
struct CliArguments {
    enum class Command { Help, Version, Ports, Show, Send };

    Command command = Command::Help;
    // For Help: the command whose help is asked for; empty for the tool's.
    QString helpTopic;
    bool json = false;
    // The settings file; empty with --config or, for send, when none was named (the configuration).
    QString file;
    bool config = false;
    // "auto" or a COM name.
    QString port = QStringLiteral("auto");
    // Each --set as given, FIELD=VALUE.
    QStringList sets;
    bool repeat = false;

    // Parses the arguments after the program name; raises CliError with kBadInput on bad usage.
    static CliArguments parse(const QStringList& arguments);
    // The help of the tool (empty topic) or of one command.
    static QString usage(const QString& topic);
    static QString version();
};
