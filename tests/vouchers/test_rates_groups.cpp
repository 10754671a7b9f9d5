/*
 * Runs the exchange-rate lookup and the payment-account rules of user groups against the fixture's
 * database, with scripted answers in place of an operator. The lookups rewrite the strings passed
 * to them, so the tests compare both the result and what is left in the argument. The group
 * functions take no user parameter: the logged-in user in runValues() must be set before each
 * call. Dialog answers and the modal callback must likewise be in place before the call that opens
 * the dialog.
 */
#include <QDateTime>
#include <QDialog>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTableView>

#include <gtest/gtest.h>

#include "VoucherFixture.h"
#include "core/RunValues.h"
#include "erplib/VentanaConsulta.h"
#include "platform/Vb.h"
#include "vouchers/ExchangeRates.h"
#include "vouchers/GroupAccounts.h"
#include "platform/ModalSeam.h"

using RateTest = VoucherTest;

TEST_F(RateTest, TheRateOfTheDayOrTheLatestEarlierOne)
{
    // A blank currency counts as the local one: "  " gives rate 1 and comes back as "". Dates are
    // accepted as day/month/year or year-month-day.
    const struct {
        const char *moneda, *fecha;
        Currency cotizacion;
        const char* monedaSale;
    } cases[] = {
        {"2", "07/11/2024", Currency::fromString("991"), "2"},
        {"2", "06/11/2024", Currency::fromString("988.25"), "2"}, // the day before has a rate at 10:30
        {"2", "05/11/2024", Currency::fromString("988.25"), "2"},
        {"2", "2024-11-04", Currency::fromString("985.5"), "2"},
        {" 3 ", "09/11/2024", Currency::fromString("1072.25"), "3"}, // the latest day that rates currency 3
        {"5", "01/11/2024", Currency(5), "5"},
        {"4", "07/11/2024", Currency(), "4"},  // no rate stored for the currency
        {"2", "31/10/2024", Currency(), "2"},  // nothing on or before the day
        {"9", "07/11/2024", Currency(), "9"},  // no rate column for the currency
        {"1", "07/11/2024", Currency(1), "1"}, // the local currency
        {"  ", "07/11/2024", Currency(1), ""},
    };
    // The currency comes back trimmed, but a date that was given keeps its text: "2024-11-04" is
    // not rewritten as 04/11/2024.
    for (const auto& c : cases) {
        QString moneda = c.moneda, fecha = c.fecha;
        EXPECT_EQ(ObtieneCotizacion(moneda, fecha), c.cotizacion) << c.moneda << " " << c.fecha;
        EXPECT_EQ(moneda, QString(c.monedaSale));
        EXPECT_EQ(fecha, QString(c.fecha));
    }
    EXPECT_TRUE(dialogs.boxes().isEmpty()) << dialogs.prompts().join('\n').toStdString();
}

TEST_F(RateTest, AnEmptyDateIsTodayAndAFailureIsReportedNotRaised)
{
    // Fixing the clock at noon on 6 November makes "today" repeatable; the empty date is filled in
    // as 06/11/2024.
    vb::setNowForTests(QDateTime(QDate(2024, 11, 6), QTime(12, 0)));
    QString moneda = "2", fecha;
    EXPECT_EQ(ObtieneCotizacion(moneda, fecha), Currency::fromString("988.25"));
    EXPECT_EQ(fecha, "06/11/2024");
    vb::setNowForTests(QDateTime());

    // The currency is still "2", so only the unreadable date can fail. The call then returns a
    // zero rate after one error box.
    fecha = "no es fecha";
    dialogs.queueAnswer(vb::vbAbort);
    EXPECT_EQ(ObtieneCotizacion(moneda, fecha), Currency());
    ASSERT_EQ(dialogs.boxes().size(), 1);
    EXPECT_TRUE(dialogs.boxes()[0].title.contains("ObtieneCotizacion")) << dialogs.boxes()[0].title.toStdString();
}

using GroupAccountsTest = VoucherTest;

TEST_F(GroupAccountsTest, AnAccountIsAllowedWhenListedForTheGroupOrTheGroupIsUnrestricted)
{
    // The short code is replaced by its account number even when the answer is no: " BCO " is
    // refused for ANA yet becomes 111020001. An unknown code stays as typed. The apostrophe in
    // O'HARA must not break the lookup, hence the check for no dialogs at the end.
    const struct {
        const char *usuario, *cuenta;
        bool habilitada;
        const char* cuentaSale;
    } cases[] = {
        {"ANA", "CAJA", true, "111010001"},
        {"ANA", " BCO ", false, "111020001"},
        {"ADMIN", "cheques", true, "111040001"},
        {"EVA", "BCO", true, "111020001"},
        {"NADIE", "BCO", true, "111020001"},
        {"ANA", "", false, ""},
        {"ANA", "   ", false, ""},
        {"ANA", "OTRA", false, "OTRA"},
        {"EVA", "OTRA", true, "OTRA"},
        {"ANA", "O'HARA", false, "O'HARA"},
    };
    for (const auto& c : cases) {
        runValues().UsuarioLogeado = c.usuario;
        QString cuenta = c.cuenta;
        EXPECT_EQ(CuentaHabilitadaGrupo(cuenta), c.habilitada) << c.usuario << " " << c.cuenta;
        EXPECT_EQ(cuenta, QString(c.cuentaSale));
    }
    EXPECT_TRUE(dialogs.boxes().isEmpty());
}

TEST_F(GroupAccountsTest, TheLookupListsTheGroupsPaymentAccounts)
{
    // The last case picks "", which matches no row, so the list is cancelled and the result must
    // be empty.
    const struct {
        const char* usuario;
        QStringList shown;
        const char* pick;
    } cases[] = {
        {"ANA", {"CAJA"}, "CAJA"},
        {"ADMIN", {"CAJA", "CHEQUES"}, "CHEQUES"},
        {"EVA", {"BCO", "CAJA", "CHEQUES"}, "BCO"},
        {"EVA", {"BCO", "CAJA", "CHEQUES"}, ""},
    };
    for (const auto& c : cases) {
        runValues().UsuarioLogeado = c.usuario;
        QStringList shown;
        const QString pick = c.pick;
        // Runs while SQLCuentasGrupo has its dialog open, so the rows read are complete only once
        // that call returns.
        workstation::setModalOperator([&shown, pick](QDialog& dialog) {
            auto* lista = dialog.findChild<QTableView*>(QStringLiteral("Lista"));
            ASSERT_TRUE(lista);
            int elegida = -1;
            for (int row = 0; row < lista->model()->rowCount(); ++row) {
                shown << lista->model()->index(row, 0).data().toString();
                if (shown.last() == pick) elegida = row;
            }
            if (elegida < 0) {
                dialog.reject();
                return;
            }
            lista->selectRow(elegida);
            lista->setCurrentIndex(lista->model()->index(elegida, 0));
            dialog.accept();
        });
        EXPECT_EQ(SQLCuentasGrupo(), pick) << c.usuario;
        EXPECT_EQ(shown, c.shown) << c.usuario;
    }
    // The callback refers to a list local to the loop body, so it must not outlive the loop.
    workstation::setModalOperator({});
}
