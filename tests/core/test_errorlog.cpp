#include <QDateTime>
#include <QDir>

#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "core/ErrorLog.h"
#include "erplib/InfoEquipo.h"
#include "erplib/UtilCadenas.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"

namespace
{

struct PinnedClock {
    PinnedClock() { vb::setNowForTests(QDateTime(QDate(2024, 11, 7), QTime(9, 5, 3))); }
    ~PinnedClock() { vb::setNowForTests(QDateTime()); }
};

} // namespace

TEST(ManejaError, ShowsTheBoxAndAppendsItsLine)
{
    ScopedErrorLog log;
    PinnedClock clock;
    ScriptedDialogs dialogs;
    dialogs.queueAnswer(vb::vbRetry);
    dialogs.queueAnswer(vb::vbIgnore);

    EXPECT_EQ(ManejaError(VbError(53, "  File not found ", "Origen"), QVariant(), "Cfg"), vb::vbRetry);
    EXPECT_EQ(ManejaError(VbError(13, "Type mismatch", "Origen")), vb::vbIgnore);

    ASSERT_EQ(dialogs.boxes().size(), 2);
    EXPECT_EQ(dialogs.boxes()[0].prompt, "Ha ocurrido el Siguiente Error (53) File not found");
    EXPECT_EQ(dialogs.boxes()[0].title, "Origen - Cfg Aviso al operador!!! ");
    EXPECT_EQ(dialogs.boxes()[0].buttons, vb::vbAbortRetryIgnore | vb::vbCritical);
    EXPECT_EQ(dialogs.boxes()[1].title, "Origen Aviso al operador!!! ");

    // Windows-1252 bytes, CR LF line ends; without a label the routine part is empty.
    EXPECT_EQ(log.bytes(),
              QByteArray("11-07-2024 09:05:03 Rutina: - Cfg Mensaje Ha ocurrido el Siguiente Error (53) File not found "
                         "Respondi\xF3 : Reintentar\r\n"
                         "11-07-2024 09:05:03 Rutina:  Mensaje Ha ocurrido el Siguiente Error (13) Type mismatch "
                         "Respondi\xF3 : Ignorar\r\n"));
    EXPECT_EQ(rutaErrorLog(), log.path());
}

TEST(ManejaError, AnswerWordsAndGivenButtons)
{
    ScopedErrorLog log;
    ScriptedDialogs dialogs;
    const std::pair<int, QString> cases[] = {
        {vb::vbOK, ""},
        {vb::vbCancel, "Cancelar"},
        {vb::vbAbort, "Abortar"},
        {vb::vbRetry, "Reintentar"},
        {vb::vbIgnore, "Ignorar"},
        {vb::vbYes, "Sí"},
        {vb::vbNo, "No"},
    };
    for (const auto& [answer, word] : cases) {
        dialogs.queueAnswer(answer);
        EXPECT_EQ(ManejaError(VbError(5, "x"), vb::vbYesNo, "R"), answer);
    }
    const QStringList lines = log.lines();
    ASSERT_EQ(lines.size(), int(std::size(cases)));
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].endsWith(" Respondió : " + cases[i].second)) << lines[i].toStdString();
    EXPECT_EQ(dialogs.boxes().last().buttons, vb::vbYesNo);
}

TEST(ManejaError, ErrorNumberZeroShowsAndWritesNothing)
{
    ScopedErrorLog log;
    ScriptedDialogs dialogs;
    EXPECT_EQ(ManejaError(VbError(0, "nada"), QVariant(), "Cfg"), 0);
    EXPECT_TRUE(dialogs.boxes().isEmpty());
    EXPECT_FALSE(QFile::exists(log.path()));
}

TEST(ManejaError, AnUnwritableLogStillAsksTheOperator)
{
    ScopedErrorLog log;
    qputenv("TMP", QDir(log.folder()).filePath("no/such/folder").toLocal8Bit());
    ScriptedDialogs dialogs;
    dialogs.queueAnswer(vb::vbIgnore);
    EXPECT_EQ(ManejaError(VbError(75, "Path/File access error")), vb::vbIgnore);
    EXPECT_EQ(dialogs.boxes().size(), 1);
}

TEST(ManejaError, LogFolderComesFromTmpWhenTempIsSetElseTheWorkstation)
{
    ScopedErrorLog log;
    const QString workstation = UtilCadenas().NormalizarRuta(InfoEquipo().CarpetaTemporal());
    struct Case {
        const char* temp;
        const char* tmp;
        QString expected;
    } cases[] = {
        {"x", "/var/tmp/a", "/var/tmp/a/QLERR.LOG"},
        {"x", "  /var/tmp/b  ", "/var/tmp/b/QLERR.LOG"},
        {"x", "", workstation + "QLERR.LOG"},
        {"", "/var/tmp/c", workstation + "QLERR.LOG"},
    };
    for (const Case& c : cases) {
        qputenv("TEMP", c.temp);
        qputenv("TMP", c.tmp);
        EXPECT_EQ(rutaErrorLog(), c.expected) << c.temp << " / " << c.tmp;
    }
}

TEST(ManejaError, DrivesRetryIgnoreAndLeave)
{
    ScopedErrorLog log;
    ScriptedDialogs dialogs;
    const OnError onError([](const VbError& e) { return ManejaError(e, QVariant(), "Prueba"); });

    // Retry runs the failing statement again; ignore goes on with the next; abort leaves.
    int attempts = 0;
    QStringList ran;
    dialogs.queueAnswer(vb::vbRetry);
    dialogs.queueAnswer(vb::vbIgnore);
    dialogs.queueAnswer(vb::vbAbort);
    const bool completed = onError([&] {
                               if (++attempts < 2) throw VbError(11, "Division by zero");
                               ran << "first";
                           }) &&
                           onError([&] { throw VbError(6, "Overflow"); }) && onError([&] { ran << "third"; }) &&
                           onError([&] { throw VbError(9, "Subscript out of range"); }) &&
                           onError([&] { ran << "never"; });
    EXPECT_FALSE(completed);
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(ran, QStringList({"first", "third"}));
    EXPECT_EQ(log.lines().size(), 3);
}
