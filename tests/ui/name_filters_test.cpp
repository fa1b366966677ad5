// The record's NUL-separated filter as Qt's name filters, and the pair the dialog starts with.

#include "ui/name_filters.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace tessel::ui {
namespace {

// The record form of a "|"-separated filter, as the set-up of the file dialogs makes it.
QString recordForm(const char* filter) {
    return QString::fromLatin1(filter).replace(QLatin1Char('|'), QChar(0)) + QString(2, QChar(0));
}

TEST(NameFilters, EachCompletePairBecomesOneQtFilter) {
    struct Case {
        const char* windowsFilter;
        QStringList expected;
    };
    const Case cases[] = {
        {"Input image files "
         "(*.BMP;*.GIF;*.JPG;*.BIN;*.SCR;*.SNA)|*.BMP;*.GIF;*.JPG;*.BIN;*.SCR;*.SNA|"
         "All files (*.*)|*.*",
         {QStringLiteral("Input image files (*.BMP;*.GIF;*.JPG;*.BIN;*.SCR;*.SNA) "
                         "(*.BMP *.GIF *.JPG *.BIN *.SCR *.SNA)"),
          QStringLiteral("All files (*.*) (*)")}},
        {"", {}},
        {"Screens|*.scr", {QStringLiteral("Screens (*.scr)")}},
        {"Screens| *.scr ; *.bin ;", {QStringLiteral("Screens (*.scr *.bin)")}},
        {"Every file|*", {QStringLiteral("Every file (*)")}},
        // A description without its patterns is no pair.
        {"Screens|*.scr|Pictures", {QStringLiteral("Screens (*.scr)")}},
        // An empty part ends the list, as a double NUL does.
        {"Screens|*.scr||*.bin|Pictures|*.bmp", {QStringLiteral("Screens (*.scr)")}},
        {"|*.scr", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nameFiltersOfRecord(recordForm(c.windowsFilter)), c.expected) << c.windowsFilter;
}

TEST(NameFilters, FilterIndexPicksTheOneBasedPairAndFallsBackToTheFirst) {
    const QStringList filters = {QStringLiteral("A (*.a)"), QStringLiteral("B (*.b)")};
    struct Case {
        std::uint32_t index;
        const char* expected;
    };
    const Case cases[] = {
        {0, "A (*.a)"}, {1, "A (*.a)"}, {2, "B (*.b)"}, {3, "A (*.a)"}, {0xFFFFFFFF, "A (*.a)"}};
    for (const Case& c : cases)
        EXPECT_EQ(selectedNameFilter(filters, c.index), QLatin1String(c.expected)) << c.index;
    EXPECT_TRUE(selectedNameFilter({}, 1).isEmpty());
}

}  // namespace
}  // namespace tessel::ui
