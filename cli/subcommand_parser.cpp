/*
 * Wraps QCommandLineParser so that a subcommand makes one call, parse, which either lets it run or
 * gives the exit status to end with. Options and arguments must be added first, because parse
 * checks what it finds against them and against argumentCount_. Help goes to console.out and usage
 * errors to console.err, both with the text that helpText builds.
 */
#include "cli/subcommand_parser.h"

namespace tessel::cli {

namespace {

// Qt lays out the options in columns but prints the description as one line.
QString wrapped(const QString& text, int width = 79) {
    QString result;
    int lineLength = 0;
    // Runs of spaces are dropped here and the words joined again by single ones. A word longer
    // than the width is not broken but gets a line of its own.
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The 1 is the space before the word: after 73 characters a word of 5 ends at 79 and fits,
        // one of 6 starts a new line.
        if (lineLength > 0 && lineLength + 1 + word.size() > width) {
            result += QLatin1Char('\n');
            lineLength = 0;
        } else if (lineLength > 0) {
            result += QLatin1Char(' ');
            ++lineLength;
        }
        result += word;
        lineLength += static_cast<int>(word.size());
    }
    return result;
}

}  // namespace

SubcommandParser::SubcommandParser(const QString& name, const QString& synopsis,
                                   const QString& description)
    : help_({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this text.")),
      name_(name),
      synopsis_(synopsis) {
    parser_.setApplicationDescription(wrapped(description));
    parser_.addOption(help_);
}

void SubcommandParser::addOption(const QCommandLineOption& option) { parser_.addOption(option); }

void SubcommandParser::addArgument(const QString& name, const QString& description) {
    parser_.addPositionalArgument(name, description);
    ++argumentCount_;
}

void SubcommandParser::addArguments(const QString& name, const QString& description) {
    // Counts as one argument, so parse still asks for at least one; the flag then lifts the upper
    // limit.
    addArgument(name, description);
    lastRepeats_ = true;
}

std::optional<int> SubcommandParser::parse(const QStringList& arguments, Console& console) {
    // The parser skips its first argument as the program's name.
    if (!parser_.parse(QStringList{QStringLiteral("tessel ") + name_} + arguments))
        return usageError(parser_.errorText(), console);
    // Checked before the counts, so that --help works without a FILE, but after parsing, so an
    // unknown option beside it is still an error.
    if (parser_.isSet(help_)) {
        console.out << helpText().toLocal8Bit().toStdString();
        return 0;
    }
    const auto given = parser_.positionalArguments().size();
    if (given < argumentCount_) return usageError(QStringLiteral("missing arguments"), console);
    // The count is also the index of the first surplus argument: with one added and two given,
    // at(1) is the second.
    if (given > argumentCount_ && !lastRepeats_)
        return usageError(QStringLiteral("unexpected argument '%1'")
                              .arg(parser_.positionalArguments().at(argumentCount_)),
                          console);
    return std::nullopt;
}

QString SubcommandParser::helpText() const {
    // Qt's first line names the program by its path; the subcommand's own usage line replaces it.
    const QString qtText = parser_.helpText();
    const auto firstLineEnd = qtText.indexOf(QLatin1Char('\n'));
    return QStringLiteral("Usage: tessel %1 [options] %2").arg(name_, synopsis_) +
           qtText.mid(firstLineEnd) +
           QStringLiteral(
               "\nExit status: 0 done, 1 refused (the reason on standard error, nothing "
               "written),\n2 wrong arguments.") +
           (lastRepeats_ ? QStringLiteral("\nWith several files: 1 when any was refused, and "
                                          "the others are written.\n")
                         : QStringLiteral("\n"));
}

// Does not end the run itself: the caller must return the status, as runTxt does for a bad
// --format.
int SubcommandParser::usageError(const QString& message, Console& console) const {
    writeLine(console.err, QStringLiteral("tessel %1: %2\n").arg(name_, message));
    console.err << helpText().toLocal8Bit().toStdString();
    return kUsageErrorStatus;
}

}  // namespace tessel::cli
