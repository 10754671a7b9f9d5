#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include <unistd.h>

int main(int argc, char** argv)
{
    // Whoever starts a test binary (ctest, scripts/test, an IDE, a person), it runs the same: widgets are real
    // but never shown on a screen, a modal dialog that a test forgot to play closes at once instead of waiting
    // for ever, and the browser engine runs without its sandbox, which it refuses as root.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TORNAVEL_TEST", "1");
    if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Listing the tests (CTest's discovery) needs no window system.
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
    std::unique_ptr<QApplication> app;
    if (!listing) app = std::make_unique<QApplication>(argc, argv);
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
