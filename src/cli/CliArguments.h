#pragma once

#include <QByteArray>
#include <QList>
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
    // "-" is standard input. fileName is its name as the system gave it (any bytes, not only UTF-8).
    QString file;
    QByteArray fileName;
    bool config = false;
    // "auto" or a COM name.
    QString port = QStringLiteral("auto");
    // Each --set as given, FIELD=VALUE.
    QStringList sets;
    bool repeat = false;
    // send: the factory defaults on purpose, instead of a file or the configuration.
    bool defaults = false;
    // send: any value that would be changed on the way is an error, and nothing is sent.
    bool strict = false;
    // send: everything but the sending.
    bool dryRun = false;
    bool verbose = false;
    // send: the file that gets one record per device; empty for none.
    QString log;
    QByteArray logName;

    // Parses the arguments after the program name; raises CliError with kBadInput on bad usage (no
    // arguments included, whose message is the tool's usage).
    // raw holds the same arguments as the system's bytes (file names need not be UTF-8); when it is empty
    // they are encoded again.
    static CliArguments parse(const QStringList& arguments, const QList<QByteArray>& raw = {});
    // The help of the tool (empty topic) or of one command.
    static QString usage(const QString& topic);
    static QString version();
};
