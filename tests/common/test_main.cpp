#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    // Widgets are real but never shown on a screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Amount and date texts depend on the workstation locale: tests run on a fixed one unless they
    // set their own.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The error log and every other file the program keeps in the temporary folder stay in one of the
    // test's own; a test that needs its own sets TEMP again.
    QTemporaryDir temporary;
    qputenv("TEMP", temporary.path().toLocal8Bit());
    qputenv("TMP", temporary.path().toLocal8Bit());
    qputenv("TMPDIR", temporary.path().toLocal8Bit());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
