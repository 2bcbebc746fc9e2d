/*
 * Checks readCommandLine against a table of command lines. Each row gives the arguments, the start
 * and file expected, the exit code, and fragments of the text the program should print. The test
 * puts the program name in front of the arguments and compares the fields. It then requires every
 * fragment to appear, with the first one opening the text, or it requires no text at all when the
 * row lists none.
 */
#include "qt/command_line.h"

#include <QCoreApplication>
#include <QTest>

using namespace udderfall;
using Start = CommandLine::Start;

// Registers Start so it can serve as a QTest column and a QFETCH type.
Q_DECLARE_METATYPE(Start)

class CommandLineTests : public QObject {
  Q_OBJECT

private slots:
  // The version rows expect the name and version set here, as "Udderfall 7.3".
  void initTestCase() {
    QCoreApplication::setApplicationName("Udderfall");
    QCoreApplication::setApplicationVersion("7.3");
  }

  void eachCommandLineStartsItsGameOrAnswersAndEnds_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Start>("start");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("said");

    // These are fragments that any usage text must contain, not the whole usage.
    const QStringList usage = {"Usage: udderfall [options]", "--map <FILE>", "--setup <FILE>",
                               "--load <NAME>"};
    QTest::newRow("nothing") << QStringList{} << Start::startMenu << "" << 0 << QStringList{};
    QTest::newRow("a map") << QStringList{"--map", "maps/fords.ufm"} << Start::map
                           << "maps/fords.ufm" << 0 << QStringList{};
    QTest::newRow("a map, joined")
        << QStringList{"--map=fords.ufm"} << Start::map << "fords.ufm" << 0 << QStringList{};
    QTest::newRow("the setup on a map")
        << QStringList{"--setup", "/home/me/maps/isle.ufm"} << Start::setup
        << "/home/me/maps/isle.ufm" << 0 << QStringList{};
    QTest::newRow("a saved game") << QStringList{"--load", "evening"} << Start::savedGame
                                  << "evening" << 0 << QStringList{};
    QTest::newRow("help") << QStringList{"--help"} << Start::quit << "" << 0 << usage;
    // Help wins over a later --map: the start is quit and the file stays empty.
    QTest::newRow("help, short") << QStringList{"-h", "--map", "x"} << Start::quit << "" << 0
                                 << usage;
    QTest::newRow("version") << QStringList{"--version"} << Start::quit << "" << 0
                             << QStringList{"Udderfall 7.3\n"};
    QTest::newRow("version, short")
        << QStringList{"-v"} << Start::quit << "" << 0 << QStringList{"Udderfall 7.3\n"};
    // A mistake ends with usageExitCode, and the mistake's sentence comes before the usage.
    QTest::newRow("unknown option") << QStringList{"--bogus"} << Start::quit << "" << usageExitCode
                                    << (QStringList{"Unknown option 'bogus'."} + usage);
    QTest::newRow("no file") << QStringList{"--map"} << Start::quit << "" << usageExitCode
                             << (QStringList{"Missing value after '--map'."} + usage);
    QTest::newRow("stray argument")
        << QStringList{"fords.ufm"} << Start::quit << "" << usageExitCode
        << (QStringList{"Unexpected argument 'fords.ufm'."} + usage);
    // Two different start options get one message; the same option given twice gets another, as in
    // the "two maps" row.
    QTest::newRow("map and saved game")
        << QStringList{"--map", "a.ufm", "--load", "b"} << Start::quit << "" << usageExitCode
        << (QStringList{"Choose one of --map, --setup and --load."} + usage);
    QTest::newRow("setup and map")
        << QStringList{"--setup", "a.ufm", "--map", "a.ufm"} << Start::quit << "" << usageExitCode
        << (QStringList{"Choose one of --map, --setup and --load."} + usage);
    QTest::newRow("two maps") << QStringList{"--map", "a.ufm", "--map", "b.ufm"} << Start::quit
                              << "" << usageExitCode
                              << (QStringList{"Give --map, --setup or --load once."} + usage);
  }

  void eachCommandLineStartsItsGameOrAnswersAndEnds() {
    QFETCH(QStringList, arguments);
    QFETCH(Start, start);
    QFETCH(QString, file);
    QFETCH(int, exitCode);
    QFETCH(QStringList, said);

    // The program name comes first, as it does in argv, so the parser sees the options after it.
    const CommandLine command = readCommandLine(QStringList{"udderfall"} + arguments);

    QCOMPARE(command.start, start);
    QCOMPARE(command.file, file);
    QCOMPARE(command.exitCode, exitCode);
    for (const QString &part : said) {
      QVERIFY2(command.text.contains(part), qPrintable(command.text));
    }
    // A row with nothing said requires the text to be empty, not merely to lack fragments.
    if (said.isEmpty()) {
      QCOMPARE(command.text, QString());
    } else {
      // a mistake comes first, then the usage
      QVERIFY2(command.text.startsWith(said.first()), qPrintable(command.text));
    }
  }
};

QTEST_GUILESS_MAIN(CommandLineTests)
#include "command_line_tests.moc"
