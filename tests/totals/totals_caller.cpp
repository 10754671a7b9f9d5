// Stands in for an ERP program that closes a voucher through the pricing engine: it connects like the
// program, puts a demo voucher's lines into the engine's line grids, calls Totalizar with the sales totals
// dialog shown, and prints what the engine read back, then every payment row the program reads back from the
// dialog with its card data.
//
// usage: totals_caller [--compras] [--comprobante IDCOMPROBANTE] [--fecha DD/MM/AAAA] [--total-manual]
//                      [--contado] [--sin-medios-de-pago] [--cotizacion R] "<the program's parameter string>"
//   without --compras:     the sales order IDCOMPROBANTE (default 000100000001X) for its customer;
//   with --compras:        the purchase order IDCOMPROBANTE (default 000100000012X) of its supplier;
//   --fecha:               the voucher date (cheque due dates may not precede it);
//   --total-manual:        the total is typed by hand;
//   --contado:             a cash invoice;
//   --sin-medios-de-pago:  the payment tab disabled;
//   --cotizacion:          the voucher is in a foreign currency at that exchange rate.

#include <cstdio>

#include <QApplication>
#include <QStringList>

#include "TotalsCaller.h"
#include "core/Startup.h"
#include "erplib/UtilCadenas.h"
#include "platform/DesktopLanguage.h"
#include "platform/Vb.h"
#include "totals/FrmMvVentasTotales.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tornavel"));
    workstation::installSpanishTexts();
    installSalesTotalsDialog();

    CallerOptions options;
    QString parametros;
    const QStringList args = QApplication::arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const bool conValor = i + 1 < args.size();
        if (args[i] == QLatin1String("--compras"))
            options.compras = true;
        else if (args[i] == QLatin1String("--comprobante") && conValor)
            options.comprobante = args[++i];
        else if (args[i] == QLatin1String("--fecha") && conValor && vb::IsDate(args[i + 1]))
            options.fecha = args[++i];
        else if (args[i] == QLatin1String("--total-manual"))
            options.totalManual = true;
        else if (args[i] == QLatin1String("--contado"))
            options.contado = true;
        else if (args[i] == QLatin1String("--sin-medios-de-pago"))
            options.sinMediosDePago = true;
        else if (args[i] == QLatin1String("--cotizacion") && conValor && amountFits(args[i + 1]) &&
                 UtilCadenas().EsNumero(args[i + 1]))
            options.cotizacion = UtilCadenas().TextoACurrency(args[++i]);
        else if (args[i].startsWith(QLatin1Char('@')))
            parametros = args[i];
        else {
            std::fprintf(stderr, "usage: totals_caller [--compras] [--comprobante IDCOMPROBANTE] [--fecha DD/MM/AAAA] "
                                 "[--total-manual] [--contado] [--sin-medios-de-pago] [--cotizacion R] "
                                 "\"@Server=...;@DbName=...;\"\n");
            return 2;
        }
    }

    // As the program starts: the parameter string, the connection, the configuration.
    QString cadena;
    IniciaSistema(false, parametros, cadena, 0);

    QString error;
    const QStringList lines = totalizeVoucher(options, error);
    if (lines.isEmpty()) {
        std::fprintf(stderr, "totals_caller: %s\n", qPrintable(error));
        return 1;
    }
    for (const QString& line : lines)
        std::printf("%s\n", qPrintable(line));
    return 0;
}
