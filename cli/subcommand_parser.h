// The argument parser of one subcommand (`tessel render ...`): its options and positional
// arguments on QCommandLineParser, `--help`, and the usage errors that end it with exit status 2.
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <optional>

#include "cli/console.h"

namespace tessel::cli {

inline constexpr int kUsageErrorStatus = 2;

class SubcommandParser {
public:
    // `synopsis` follows "tessel NAME [options] " in the usage line, e.g. "FILE".
    SubcommandParser(const QString& name, const QString& synopsis, const QString& description);

    void addOption(const QCommandLineOption& option);
    void addArgument(const QString& name, const QString& description);
    // The last argument, given one or more times ("FILE...").
    void addArguments(const QString& name, const QString& description);

    // Parses the arguments that follow the subcommand's name, which must leave exactly as many
    // positional arguments as were added (at least as many after addArguments). Gives the exit
    // status to end with now: 0 after showing the help, 2 after a usage error; nothing when the
    // command is to run.
    std::optional<int> parse(const QStringList& arguments, Console& console);

    QString name() const { return name_; }
    bool isSet(const QCommandLineOption& option) const { return parser_.isSet(option); }
    QString value(const QCommandLineOption& option) const { return parser_.value(option); }
    QString argument(int index) const { return parser_.positionalArguments().at(index); }
    QStringList arguments() const { return parser_.positionalArguments(); }

    QString helpText() const;
    // Reports a usage error found after parsing (an option value out of range, say): the
    // message, then the usage text. Returns 2.
    int usageError(const QString& message, Console& console) const;

private:
    QCommandLineParser parser_;
    QCommandLineOption help_;
    QString name_;
    QString synopsis_;
    int argumentCount_ = 0;
    bool lastRepeats_ = false;
};

}  // namespace tessel::cli
