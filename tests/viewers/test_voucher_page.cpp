#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ViewerTestSupport.h"
#include "common/PinnedClock.h"
#include "erplib/ConexionDatos.h"
#include "platform/Dialogs.h"
#include "platform/LocaleGuard.h"
#include "platform/Vb.h"
#include "viewers/VoucherPage.h"
#include "viewers/clsCtrlDiff_HTM.h"

namespace
{

VoucherKey key(const char* type, const char* branch, const char* number, const char* letter)
{
    return {QString::fromUtf8(type), QString::fromUtf8(branch), QString::fromUtf8(number), QString::fromUtf8(letter)};
}

struct PageFixture {
    TestDatabase db{true, TicketFixture};
    PinnedClock clock{PinnedViewerDay};
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("FrmControlDiferenciasCBTEDetalle.htm"));
    ScriptedDialogs dialogs;

    QByteArray write(const VoucherKey& k, bool esVenta, const QString& cuenta = QString())
    {
        GenerarDetalleCpte(path, k, esVenta, cuenta, clsCtrlDiff_HTM());
        return fileBytes(path);
    }
};

} // namespace

TEST(VoucherPage, PagesAsTheDescriptionWritesThem)
{
    struct Case {
        const char* name;
        VoucherKey key;
        bool esVenta;
        QString cuenta;
        bool comma;
        const char* expected;
    } cases[] = {
        // The demo invoice: every section of a sales voucher.
        {"sales voucher", key("FC", "0001", "00000105", "B"), true, QString(), false, "voucher_sales_fc.htm"},
        // A purchase order in lower case, opened without its supplier: receptions, both application lists.
        {"purchase order", key("oc", "0001", "00000012", "X"), false, QString(), false, "voucher_purchase_oc.htm"},
        {"not found", key("FC", "0001", "00009999", "B"), true, QString(), false, "voucher_not_found.htm"},
        // A type without description, markup and blanks, Null discount, tasks in minutes, the four actions.
        {"ticket, decimal point", key("TK", "0002", "00000077", "T"), true, QString(), false,
         "voucher_ticket_point.htm"},
        {"ticket, decimal comma", key("TK", "0002", "00000077", "T"), true, QString(), true,
         "voucher_ticket_comma.htm"},
    };
    PageFixture f;
    for (const Case& c : cases) {
        const LocaleGuard locale(c.comma ? LocaleGuard::spanishArgentina() : QLocale(QLocale::English));
        EXPECT_EQ(f.write(c.key, c.esVenta, c.cuenta), expectedPage(QString::fromLatin1(c.expected))) << c.name;
    }
    EXPECT_TRUE(f.dialogs.boxes().isEmpty()) << qPrintable(f.dialogs.prompts().join(QLatin1Char('\n')));
}
