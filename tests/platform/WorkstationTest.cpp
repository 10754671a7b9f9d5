/*
 * Checks the mapping of Windows paths to local ones, the search for files regardless of letter
 * case, and what the workstation reports about its locale, folders and names. The mapping cases
 * compare path text under the folders of a DriveC object. The search needs real files, so touch()
 * creates them in a temporary folder that goes away with the test.
 */
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "DriveC.h"
#include "LocaleGuard.h"
#include "platform/Workstation.h"

namespace
{

// Creates the parent folders first, as QFile does not make them. A failed ASSERT_TRUE leaves this
// helper alone, not the test that called it, and needs the void return type.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(path);
}

} // namespace

TEST(Workstation, LocalPathMapsDriveCUnderTheRoot)
{
    DriveC drive;
    EXPECT_EQ(workstation::driveCRoot(), drive.root());
    EXPECT_TRUE(QDir(drive.root()).exists());
    // Drive C maps to the root and another drive to a folder named by its letter under the base.
    // Without a drive, only the backslashes change. A final backslash is kept as a slash, except
    // for "C:\\", which gives the bare root.
    struct Case {
        const char* windows;
        QString local;
    } cases[] = {
        {"C:\\CARAVEX\\LeePedidos.cmd", drive.root() + "/CARAVEX/LeePedidos.cmd"},
        {"c:\\CARAVEX\\", drive.root() + "/CARAVEX/"},
        {"C:/x/y.txt", drive.root() + "/x/y.txt"},
        {"C:\\", drive.root()},
        {"C:", drive.root()},
        {"D:\\datos\\a.txt", drive.base() + "/D/datos/a.txt"},
        {"sub\\file.txt", "sub/file.txt"},
        {"/already/local", "/already/local"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(workstation::localPath(QString::fromLatin1(c.windows)), c.local) << c.windows;
}

TEST(Workstation, FindPathNoCaseMatchesEachComponent)
{
    QTemporaryDir dir;
    const QString base = dir.path();
    touch(base + "/CARAVEX/Pedidos.txt");
    touch(base + "/CARAVEX/PEDIDOSITEMS.txt");
    // This name and the next differ in case alone, so the test needs a case-sensitive file system
    // to hold both.
    touch(base + "/CARAVEX/exact.TXT");
    touch(base + "/CARAVEX/Exact.txt");
    // Each component is looked up in turn. When a folder such as "nada" is missing, the path stays
    // as asked.
    struct Case {
        QString asked;
        QString found;
    } cases[] = {
        {base + "/caravex/PEDIDOS.txt", base + "/CARAVEX/Pedidos.txt"},
        {base + "/CARAVEX/pedidositems.TXT", base + "/CARAVEX/PEDIDOSITEMS.txt"},
        {base + "/CARAVEX/Exact.txt", base + "/CARAVEX/Exact.txt"}, // an exact match wins
        {base + "/Caravex/", base + "/CARAVEX/"},
        // Nothing matches the name: the folder found is kept so that the file can be created there.
        {base + "/caravex/Nuevo.txt", base + "/CARAVEX/Nuevo.txt"},
        {base + "/nada/Pedidos.txt", base + "/nada/Pedidos.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(workstation::findPathNoCase(c.asked), c.found) << qPrintable(c.asked);
}

TEST(Workstation, LocaleAndNames)
{
    EXPECT_EQ(workstation::localeCurrencyDigits(), 2);
    {
        LocaleGuard spanish(LocaleGuard::spanishArgentina());
        EXPECT_EQ(workstation::localeCurrencyDigits(), 2);
    }
    {
        // The yen has no decimals, so the digits must come from the locale and not from a constant
        // 2.
        LocaleGuard japanese(QLocale(QLocale::Japanese, QLocale::Japan));
        EXPECT_EQ(workstation::localeCurrencyDigits(), 0);
    }
    // Callers have to add the slash themselves before a file name.
    EXPECT_FALSE(workstation::tempFolder().endsWith(u'/'));
    EXPECT_TRUE(QDir(workstation::tempFolder()).exists());
    EXPECT_FALSE(workstation::computerName().isEmpty());
    EXPECT_FALSE(workstation::userName().isEmpty());
}
