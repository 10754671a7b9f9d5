/*
 * Checks the SQL conditions that narrow a list of ledger entries, and the HTML page written from
 * them. The condition builders are called directly and their text compared exactly, blanks
 * included. The page is written through the list's own class into a temporary folder and compared
 * byte for byte with expected pages, with the clock pinned and message boxes answered by script.
 */
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ViewerTestSupport.h"
#include "common/PinnedClock.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"
#include "platform/VbError.h"
#include "viewers/DifferenceList.h"
#include "viewers/clsCtrlDiff_HTM.h"

namespace
{

// Every expected condition starts with this text, even when no filter is set, so a case states
// only what its filter adds.
const QString Base = QStringLiteral(" where mv_asientos.tc='NCPE' AND mv_asientos.SECUENCIA=1 and (conciliado = 0)");

// Members are built in the order declared: `path` is worked out from `dir`, so it must stay below
// it.
struct ListFixture {
    TestDatabase db;
    PinnedClock clock{PinnedViewerDay};
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("lista.htm"));
    ScriptedDialogs dialogs;

    QByteArray list(const StringArray& estados, const QString& nombre = QString())
    {
        // The arguments go by position: the name filter is the eighth and the states are the last.
        // The title holds an accent and angle brackets, so the comparison also covers how those
        // are written.
        clsCtrlDiff_HTM().writeHTML(path, QStringLiteral("Notas de crédito <pendientes>"), QStringLiteral("no se usa"),
                                    QString(), QString(), QString(), QString(), nombre, QString(), QString(), QString(),
                                    QString(), estados);
        return fileBytes(path);
    }
};

// An array that has been dimensioned, even with no values. `StringArray{false, 0, {}}` is a
// different input: the empty one adds no condition, the other raises an error.
StringArray states(const QStringList& values, int lowerBound = 0)
{
    return {true, lowerBound, values};
}

} // namespace

TEST(DifferenceList, EachFilterAddsItsCondition)
{
    TestDatabase db;
    // A lone lower account gets fifteen nines as its upper end, while a lone upper account adds
    // nothing. A `*` or `%` in the name turns the equality into a `like`, with `*` written as `%`.
    const struct {
        const char* name;
        DifferenceListFilters filters;
        QString condition;
    } cases[] = {
        {"none", {}, QString()},
        {"from a date", {.Fecha_Desde = QStringLiteral("05/11/2024")},
         QStringLiteral(" AND mv_asientos.FECHA>='05/11/2024'")},
        {"up to a date", {.Fecha_Hasta = QStringLiteral("06/11/2024")},
         QStringLiteral(" AND mv_asientos.FECHA<='06/11/2024'")},
        {"from an account", {.Cuenta_Desde = QStringLiteral("112010003")},
         QStringLiteral(" AND ((mv_asientos.cabCUENTA>='112010003' AND mv_asientos.cabCUENTA<='999999999999999') OR "
                        "(mv_asientos.CUENTA>='112010003' AND mv_asientos.CUENTA<='999999999999999'))")},
        {"an account range", {.Cuenta_Desde = QStringLiteral("112010003"), .Cuenta_Hasta = QStringLiteral("112010007")},
         QStringLiteral(" AND ((mv_asientos.cabCUENTA>='112010003' AND mv_asientos.cabCUENTA<='112010007') OR "
                        "(mv_asientos.CUENTA>='112010003' AND mv_asientos.CUENTA<='112010007'))")},
        {"only up to an account", {.Cuenta_Hasta = QStringLiteral("112010007")}, QString()},
        {"a name", {.NombreLike = QStringLiteral("KIOSCO LA ESQUINA")},
         QStringLiteral(" AND mv_asientos.cabnombre = 'KIOSCO LA ESQUINA'")},
        {"a name with *", {.NombreLike = QStringLiteral("*ESQUINA*")},
         QStringLiteral(" AND mv_asientos.cabnombre like '%ESQUINA%'")},
        {"a name with %", {.NombreLike = QStringLiteral("ALMACEN%")},
         QStringLiteral(" AND mv_asientos.cabnombre like 'ALMACEN%'")},
        {"a name with a quote", {.NombreLike = QStringLiteral("D'ANGELO")},
         QStringLiteral(" AND mv_asientos.cabnombre = 'D''ANGELO'")},
        {"an origin type", {.Tc_Origen = QStringLiteral("FC")}, QStringLiteral(" AND  mv_asientos.tc_origen='FC'")},
        {"an origin branch", {.Suc_Origen = QStringLiteral("0001")},
         QStringLiteral(" AND  substring(mv_asientos.cpte_origen,1,4)='0001'")},
        {"an origin number", {.Numero_Origen = QStringLiteral("00000105")},
         QStringLiteral(" AND  substring(mv_asientos.cpte_origen,5,8)='00000105'")},
        {"an origin letter", {.Letra_Origen = QStringLiteral("B")},
         QStringLiteral(" AND  substring(mv_asientos.cpte_origen,13,1)='B'")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(differenceListCondition(c.filters), Base + c.condition) << c.name;

    // The states stand bare, as numbers.
    EXPECT_EQ(differenceListStates(states({})), QString());
    // Blanks around a state are dropped: " 2 " becomes `estado=2`.
    EXPECT_EQ(differenceListStates(states({QStringLiteral("1"), QStringLiteral(" 2 ")})),
              QStringLiteral(" AND ( mv_asientos.estado=1 OR  mv_asientos.estado=2)"));
    // With a lower bound of 1 the state 1 is ignored and the condition is true for every row.
    EXPECT_EQ(differenceListStates(states({QStringLiteral("1")}, 1)), QStringLiteral(" AND (1=1)"));
    for (const StringArray& bad : {states({QStringLiteral("1"), QStringLiteral("1) OR (1=1")}), states({QString()}),
                                   StringArray{false, 0, {}}})
        EXPECT_THROW(differenceListStates(bad), VbError);
}

TEST(DifferenceList, PagesAsTheDescriptionWritesThem)
{
    ListFixture f;
    EXPECT_EQ(f.list(states({})), expectedPage(QStringLiteral("list_all.htm")));
    EXPECT_EQ(f.list(states({QStringLiteral("9")})), expectedPage(QStringLiteral("list_empty.htm")));
    // A lower bound above 0 lists every state.
    EXPECT_EQ(f.list(states({QStringLiteral("9")}, 1)), expectedPage(QStringLiteral("list_all.htm")));
    // State 0 selects the stored 0, not the entry without a state that shows as 0.
    const QString zero = QString::fromLatin1(f.list(states({QStringLiteral("0")})));
    // The markers searched for are plain ASCII, so reading the Windows-1252 page as Latin-1 cannot
    // alter them.
    EXPECT_TRUE(zero.contains(QStringLiteral("NUMERO_00000001_")));
    EXPECT_FALSE(zero.contains(QStringLiteral("NUMERO_00000003_")));
    // A name with a quote is a value: nothing matches and nothing fails.
    EXPECT_EQ(f.list(states({}), QStringLiteral("D'ANGELO")), expectedPage(QStringLiteral("list_empty.htm")));
    EXPECT_TRUE(f.dialogs.boxes().isEmpty()) << qPrintable(f.dialogs.prompts().join(QLatin1Char('\n')));
}

TEST(DifferenceList, StatesThatCannotBeJoinedAreReportedAndLeftOut)
{
    ListFixture f;
    for (const StringArray& bad : {states({QStringLiteral("1) OR (1=1")}), StringArray{false, 0, {}}}) {
        // The answer is queued before the list is written, because the box comes up during that
        // call. Ignoring the error leaves the states out, so the full list is expected.
        f.dialogs.queueAnswer(vb::vbIgnore);
        EXPECT_EQ(f.list(bad), expectedPage(QStringLiteral("list_all.htm")));
    }
    // An assertion that stops the test, since the lines below index both boxes.
    ASSERT_EQ(f.dialogs.boxes().size(), 2);
    EXPECT_TRUE(f.dialogs.boxes().at(0).prompt.contains(QStringLiteral("Rutina: Generar")));
    // Error 9 is Visual Basic's "subscript out of range", raised here for the array that was never
    // dimensioned.
    EXPECT_TRUE(f.dialogs.boxes().at(1).prompt.contains(QStringLiteral("Error 9")));
}
