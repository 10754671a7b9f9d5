/*
 * Checks how the shared ArchivoIni object finds, reads and changes keys in INI files, using real
 * files in a temporary folder. The fixture makes that folder the program folder before a test, so
 * bare file names resolve into it, and resets the shared objects afterwards. A test lays down a
 * file as raw bytes, calls LeerClave or EscribirClave, and compares the returned text or the bytes
 * left on disk. Working in bytes keeps line ends and character encoding visible.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "erplib/ArchivoIni.h"
#include "erplib/DatosAplicacion.h"
#include "erplib/SharedObjects.h"
#include "platform/AnsiFile.h"
#include "platform/VbError.h"

namespace
{

class ArchivoIniTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes the test body be skipped, so no test goes on with an unusable
        // folder.
        ASSERT_TRUE(dir.isValid());
        DatosAplicacion().CarpetaAplicacion = dir.path() + QStringLiteral("/");
    }
    // CarpetaAplicacion lives in a shared object that outlasts the test; without the reset, the
    // next one would inherit the path of a deleted folder.
    void TearDown() override { resetSharedObjects(); }

    QString path(const QString& name) const { return dir.filePath(name); }
    void write(const QString& name, const QByteArray& bytes) const
    {
        // Opened without text mode, so no platform translates the line ends. The assertion below
        // leaves only this helper, not the calling test.
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A file that cannot be opened reads as empty, so a missing file shows up as a mismatch in the
    // comparison.
    QByteArray read(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Each test gets a new fixture object and so an empty folder, removed with its files when the
    // fixture is destroyed.
    QTemporaryDir dir;
};

// The sample mixes what readers must cope with: blanks around a section name and around the equals
// sign, differing case, a quoted value, a key behind a semicolon, an empty value, and a last
// section with bare line feeds. Servidor appears in two sections, so a search that ignored section
// limits would be noticed.
const QByteArray kWorkstationIni = "; puestos de trabajo\r\n"
                                   "[PC-CAJA1|OPERADOR]\r\n"
                                   "FlatToolbars = 0\r\n"
                                   "\r\n"
                                   "[ pc-caja1|operadorBaseDeDatos ]\r\n"
                                   "Servidor=tcp/erp01:1433\r\n"
                                   "DbName=\"VELMORA\"\r\n"
                                   ";Usuario=viejo\r\n"
                                   "Vacia=\r\n"
                                   "[OTRA]\n"
                                   "Servidor=otro\n";

TEST_F(ArchivoIniTest, LeerClaveMatchesSectionsAndKeysWithoutRegardToCase)
{
    write(QStringLiteral("cn000pr.ini"), kWorkstationIni); // the file name itself matches without case too
    const struct {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"PC-CAJA1|OPERADOR", "FlatToolbars", "0"},
        {"pc-caja1|operador", "FLATTOOLBARS", "0"},
        {"PC-CAJA1|OPERADORBASEDEDATOS", "servidor", "tcp/erp01:1433"},
        {"PC-CAJA1|OPERADORBaseDeDatos", "DbName", "VELMORA"},
        {"PC-CAJA1|OPERADORBaseDeDatos", "Usuario", "<defecto>"}, // commented out
        {"PC-CAJA1|OPERADORBaseDeDatos", "Vacia", ""},
        {"PC-CAJA1|OPERADOR", "Servidor", "<defecto>"}, // belongs to another section
        {"OTRA", "Servidor", "otro"},
        {"NINGUNA", "FlatToolbars", "<defecto>"},
    };
    for (const auto& c : cases) {
        // The default is a text no key holds, which separates a key that is absent from Vacia,
        // which is present with an empty value.
        EXPECT_EQ(ArchivoIni().LeerClave(QStringLiteral("CN000pr.INI"), QString::fromLatin1(c.section),
                                         QString::fromLatin1(c.key), QStringLiteral("<defecto>")),
                  QString::fromLatin1(c.expected))
            << c.section << " " << c.key;
    }
    // A file that does not exist gives the default too, not an error.
    EXPECT_EQ(ArchivoIni().LeerClave(QStringLiteral("NoExiste.INI"), "A", "B", "1"), QStringLiteral("1"));
}

TEST_F(ArchivoIniTest, EscribirClaveChangesOneKeyAndKeepsEverythingElse)
{
    write(QStringLiteral("CN000pr.INI"), kWorkstationIni);
    auto& ini = ArchivoIni();
    // Section and key are found despite the different case, and only the value is replaced: the
    // line keeps its own spelling, Servidor, and the section header its blanks.
    ini.EscribirClave(QStringLiteral("CN000pr.INI"), QStringLiteral("pc-caja1|operadorbasededatos"),
                      QStringLiteral("SERVIDOR"), QStringLiteral("erp02"));
    // A new key goes after the last filled line of its section, ahead of the blank line that
    // separates it from the next one.
    ini.EscribirClave(QStringLiteral("CN000pr.INI"), QStringLiteral("PC-CAJA1|OPERADOR"), QStringLiteral("Nueva"),
                      QStringLiteral("año 1"));
    // An unknown section is added at the end of the file together with its key.
    ini.EscribirClave(QStringLiteral("CN000pr.INI"), QStringLiteral("PC-CAJA2|OTRO"), QStringLiteral("FlatToolbars"),
                      QStringLiteral("1"));

    // Comments, quotes and blank lines survive all three writes. Two things differ beyond the
    // keys: the lines of OTRA now end in CR LF like the rest, and the ñ is stored as the single
    // byte F1, not as UTF-8.
    EXPECT_EQ(read(QStringLiteral("CN000pr.INI")), QByteArray("; puestos de trabajo\r\n"
                                                              "[PC-CAJA1|OPERADOR]\r\n"
                                                              "FlatToolbars = 0\r\n"
                                                              "Nueva=a\xf1o 1\r\n"
                                                              "\r\n"
                                                              "[ pc-caja1|operadorBaseDeDatos ]\r\n"
                                                              "Servidor=erp02\r\n"
                                                              "DbName=\"VELMORA\"\r\n"
                                                              ";Usuario=viejo\r\n"
                                                              "Vacia=\r\n"
                                                              "[OTRA]\r\n"
                                                              "Servidor=otro\r\n"
                                                              "[PC-CAJA2|OTRO]\r\n"
                                                              "FlatToolbars=1\r\n"));
    // The byte F1 is turned back into ñ on reading, so the value survives the round trip.
    EXPECT_EQ(ini.LeerClave(QStringLiteral("CN000pr.INI"), "PC-CAJA1|OPERADOR", "nueva"), QStringLiteral("año 1"));
    EXPECT_EQ(ini.LeerClave(QStringLiteral("CN000pr.INI"), "OTRA", "Servidor"), QStringLiteral("otro"));
}

TEST_F(ArchivoIniTest, EscribirClaveCreatesTheFileInTheProgramFolder)
{
    ArchivoIni().EscribirClave(QStringLiteral("Nuevo.INI"), QStringLiteral("A|B"), QStringLiteral("Clave"),
                               QStringLiteral("valor con = y ;"));
    // Only the first equals sign separates key from value, and a semicolon inside a value does not
    // start a comment, so both characters come back intact.
    EXPECT_EQ(read(QStringLiteral("Nuevo.INI")), QByteArray("[A|B]\r\nClave=valor con = y ;\r\n"));
    // A full path is used as it stands, and here it names the same file that the bare name
    // created.
    EXPECT_EQ(ArchivoIni().LeerClave(path(QStringLiteral("Nuevo.INI")), "a|b", "clave"),
              QStringLiteral("valor con = y ;"));
}

TEST_F(ArchivoIniTest, ABareNameWithoutProgramFolderIsTheExecutablesFolder)
{
    DatosAplicacion().CarpetaAplicacion.clear();
    EXPECT_EQ(ArchivoIni().resolvePath(QStringLiteral("CN000pr.INI")),
              QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("CN000pr.INI")));
    EXPECT_EQ(ArchivoIni().resolvePath(path(QStringLiteral("x.ini"))), path(QStringLiteral("x.ini")));
}

TEST_F(ArchivoIniTest, EscribirClaveRefusesWhatTheFileCannotHold)
{
    write(QStringLiteral("CN000pr.INI"), kWorkstationIni);
    // Each refused text would not read back as written: a key a=b would be split at its first
    // equals sign, and the line break would start a section of its own. The Chinese character has
    // no place in the single-byte encoding of the file. The last case is different: its arguments
    // are valid, but the folder does not exist and is not created.
    const struct {
        QString file, section, key, value;
        long number;
    } cases[] = {
        {"CN000pr.INI", "", "Clave", "v", VbError::InvalidProcedureCall},
        {"CN000pr.INI", "S", "", "v", VbError::InvalidProcedureCall},
        {"CN000pr.INI", "S", "a=b", "v", VbError::InvalidProcedureCall},
        {"CN000pr.INI", "S", "Clave", "uno\r\n[OTRA]", VbError::InvalidProcedureCall},
        {"CN000pr.INI", "S", "Clave", QStringLiteral("\u4e2d"), VbError::InvalidProcedureCall},
        {"falta/CN000pr.INI", "S", "Clave", "v", VbError::PathNotFound},
    };
    for (const auto& c : cases) {
        try {
            ArchivoIni().EscribirClave(c.file, c.section, c.key, c.value);
            ADD_FAILURE() << "accepted " << c.key.toStdString() << "=" << c.value.toStdString();
        } catch (const VbError& e) {
            EXPECT_EQ(e.Number(), c.number) << c.key.toStdString();
        }
    }
    // Section S is not in the sample, so even a partly written section would alter these bytes.
    EXPECT_EQ(read(QStringLiteral("CN000pr.INI")), kWorkstationIni); // untouched
}

} // namespace
