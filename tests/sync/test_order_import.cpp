#include "ReceptionFixture.h"
#include "core/RunValues.h"
#include "platform/LocaleGuard.h"

namespace
{

// A header of the order `pedido` for the customer number `cliente`; `extra` sets other fields by index.
QStringList headerFields(const QString& pedido, const QString& cliente, const QMap<int, QString>& extra = {})
{
    QStringList f{pedido,   "PDA01",  "2", cliente,          "0001", "1", "1", "1", "100.00", "2024-11-08 09:05:00",
                  "-31.41", "-64.18", "3", "SIN COMENTARIOS"};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        f[it.key()] = it.value();
    return f;
}

QStringList itemFields(const QString& pedido, const QString& articulo, const QString& cantidad)
{
    return {pedido, "1", articulo, cantidad, "0", "0", "0", ""};
}

const char* const kVoucherOf = "select * from v_mv_cpte where tc='NP' and nrocomprobanteasociado='%1'";

} // namespace

class OrderImport : public ReceptionFixture
{
protected:
    void SetUp() override
    {
        ReceptionFixture::SetUp();
        state().mTransmision = 7;
    }
    QMap<QString, QString> voucher(const QString& pedido) { return row(QString(kVoucherOf).arg(pedido)); }
    QString lines(const QString& idComprobante)
    {
        return value("select count(*) from v_mv_cpteinsumos where tc='NP' and idcomprobante='" + idComprobante + "'");
    }
};

TEST_F(OrderImport, AHeaderBecomesOneVoucherRow)
{
    // A customer of our own: no province, no salesman of its own, quotes in its name.
    database.exec("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES ('112010077', 'ALMACEN O''HIGGINS')");
    database.exec("INSERT INTO MA_CUENTASADIC (CODIGO, CALLE, NUMERO, PISO, DEPARTAMENTO, LOCALIDAD, PROVINCIA, "
                  "CPOSTAL, TELEFONO, DOCUMENTO_TIPO, NUMERO_DOCUMENTO, IVA, ZONA, IdVendedor, CLASE, IDLISTA) VALUES "
                  "('112010077', 'SAN MARTIN', '12', '1', 'B', 'ALTA GRACIA', '', ' 5186 ', '351-1', '80', "
                  "'20-12345678-9', '3', 'NORTE', NULL, 2, '0002')");
    header(
        headerFields("900001", "77", {{2, "5"}, {6, "3"}, {8, "10.125"}, {13, "  PAGA 'EN' EFECTIVO, CON CAMBIO  "}}));

    const QMap<QString, QString> expected{
        {"IDCOMPROBANTE", "000100000007X"},
        {"IDCOMPLEMENTO", "0"},
        {"TC", "NP"},
        {"CUENTA", "112010077"},
        {"NOMBRE", "ALMACEN OHIGGINS"},
        {"DOMICILIO", "SAN MARTIN 12 1 B"},
        {"TELEFONO", "351-1"},
        {"LOCALIDAD", "ALTA GRACIA"},
        {"IDPROVINCIA", "<null>"},
        {"CODIGOPOSTAL", "5186"},
        {"DOCUMENTOTIPO", "  80"},
        {"DOCUMENTONUMERO", "20-12345678-9"},
        {"CONDICIONIVA", "   3"},
        {"IDPALM", "NORTE"},
        {"IDVENDEDOR", "   5"},
        {"FECHA", "08/11/2024"},
        {"IDCOND_CPRA_VTA", "   3"},
        {"NROCOMPROBANTEASOCIADO", "900001"},
        {"FECHAESTFIN", "08/11/2024"},
        {"FECHAESTINICIO", "08/11/2024 09:05:00"},
        {"COMENTARIOS", "PAGA EN EFECTIVO, CON CAMBIO"},
        {"SUCURSAL", "0001"},
        {"NUMERO", "00000007"},
        {"LETRA", "X"},
        {"MONEDA", "   1"},
        {"COTIZACION", "1"},
        {"TRANSMISION", "7"},
        {"UNEGOCIO", runValues().UnidadNegocio},
        {"CLASEPRECIO", "2"},
        {"IDLISTA", "0002"},
        {"ALICIVA", "0"},
        {"IMPORTE_S_IVA", "10.12"},
        {"IMPORTE", "10.12"},
        {"IMPORTEIVA", "0"},
        {"NETOGRAVADO", "0"},
        {"IMPORTEINSUMOS", "10.12"},
    };
    const QMap<QString, QString> stored = voucher("900001");
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(stored.value(it.key(), "<missing>"), it.value()) << it.key().toStdString();

    EXPECT_EQ(state().mNuevos, 1);
    EXPECT_EQ(state().mNuevosPedidos, ",000100000007X5");
    EXPECT_EQ(state().mErrores, 0);
    EXPECT_TRUE(dialogs.boxes().isEmpty());
    EXPECT_TRUE(log().last().endsWith(" | demo | Pedido WEB 900001  |||  Pedido Interno 000100000007X"))
        << log().last().toStdString();
}

TEST_F(OrderImport, HeaderFieldRules)
{
    const struct {
        const char* pedido;
        const char* cliente;
        const char* condicion;
        const char* importe;
        const char* cuenta;
        const char* vendedor;
        const char* condicionGuardada;
        const char* importeGuardado;
    } cases[] = {
        {"900011", "0001", "null", "10.375", "112010001", "   1", "   1", "10.38"},
        {"900012", "1", "NULL", "12.50", "112010001", "   1", "   1", "12.5"},
        {"900013", "14", "", "99.995", "112010014", "   2", "   1", "100"}, // no own salesman: the device's
        {"900014", "4", "2", "0.005", "112010004", "   2", "   2", "0"},
        // An unknown customer: the final-consumer account.
        {"900015", "0031", "1", "1", "112019999", "   2", "   1", "1"},
    };
    for (const auto& c : cases)
        header(headerFields(c.pedido, c.cliente, {{6, c.condicion}, {8, c.importe}}));

    for (const auto& c : cases) {
        const QMap<QString, QString> v = voucher(c.pedido);
        EXPECT_EQ(v["CUENTA"], c.cuenta) << c.pedido;
        EXPECT_EQ(v["IDVENDEDOR"], c.vendedor) << c.pedido;
        EXPECT_EQ(v["IDCOND_CPRA_VTA"], c.condicionGuardada) << c.pedido;
        EXPECT_EQ(v["IMPORTE_S_IVA"], c.importeGuardado) << c.pedido;
    }
    EXPECT_EQ(state().mClientesInexistentes, "," + voucher("900015")["IDCOMPROBANTE"]);
    EXPECT_EQ(state().mNuevos, 5);
    EXPECT_EQ(state().mErrores, 0);
}

TEST_F(OrderImport, DatesWrittenYearFirstAreStoredAsTheClientsUsualDates)
{
    // The client writes "2024-11-08 09:05:00"; the same day written otherwise is stored the same way.
    const struct {
        const char* pedido;
        const char* fecha;
        const char* inicio; // FECHAESTINICIO as the database holds it
    } cases[] = {
        {"900111", "2024-11-08 09:05:00", "2024-11-08 09:05:00"},
        {"900112", "2024-11-08T09:05:00", "2024-11-08 09:05:00"},
        {"900113", "2024-11-08", "2024-11-08 00:00:00"},
        {"900114", "08/11/2024 09:05", "2024-11-08 09:05:00"},
    };
    for (const auto& c : cases)
        header(headerFields(c.pedido, "1", {{9, c.fecha}}));
    for (const auto& c : cases) {
        const QString where = QString(" from v_mv_cpte where nrocomprobanteasociado = '%1'").arg(c.pedido);
        EXPECT_EQ(database.scalar("select fechaestinicio" + where).toString(), c.inicio) << c.fecha;
        EXPECT_EQ(database.scalar("select fecha || '|' || fechaestfin" + where).toString(),
                  "2024-11-08 00:00:00|2024-11-08 00:00:00")
            << c.fecha;
    }
    EXPECT_EQ(state().mErrores, 0);
    EXPECT_TRUE(dialogs.boxes().isEmpty());
}

TEST_F(OrderImport, TheNumberFollowsTheChequebookTheNumberingUsed)
{
    // The first chequebook is used up; the second one of the unit numbers from its own branch and counter.
    database.exec("UPDATE V_TA_CPTE SET X_ULTIMO_NRO = X_NRO_HASTA WHERE CODIGO = '  NP'");
    database.exec("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, LETRAS, X_SUC_DEFAULT, X_ULTIMO_NRO, "
                  "X_NRO_HASTA) VALUES ('  NP', 2, 'PEDIDOS MOVILES', 'X', '0002', 40, 99999999)");
    header(headerFields("900021", "1"));
    header(headerFields("900022", "1"));
    EXPECT_EQ(voucher("900021")["IDCOMPROBANTE"], "000200000041X");
    EXPECT_EQ(voucher("900022")["IDCOMPROBANTE"], "000200000042X");
    EXPECT_EQ(value("select X_ULTIMO_NRO from V_TA_CPTE where CODIGO = 'NP' and TALONARIO = 2"), "42");
    EXPECT_EQ(value("select X_ULTIMO_NRO from V_TA_CPTE where CODIGO = 'NP' and TALONARIO = 1"), "99999999");

    // A fresh series: its first voucher is number 2 and the next one 3.
    database.exec("DELETE FROM V_TA_CPTE WHERE CODIGO = '  NP' AND TALONARIO = 2");
    database.exec("UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 0, X_SUC_DEFAULT = '0005' WHERE CODIGO = '  NP'");
    header(headerFields("900023", "1"));
    header(headerFields("900024", "1"));
    EXPECT_EQ(voucher("900023")["IDCOMPROBANTE"], "000500000002X");
    EXPECT_EQ(voucher("900024")["IDCOMPROBANTE"], "000500000003X");
    EXPECT_EQ(state().mNuevos, 4);
    EXPECT_EQ(state().mErrores, 0);
}

TEST_F(OrderImport, AFailedHeaderIsReportedOnceAndStillUsesItsNumber)
{
    header(headerFields("900031", "1"));
    // Number 8 was taken meanwhile by a voucher entered in the ERP.
    database.exec("INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, NROCOMPROBANTEASOCIADO) VALUES ('000100000008X', 'NP', "
                  "'MANUAL')");
    header(headerFields("900032", "1"));
    header(headerFields("900033", "1"));

    EXPECT_EQ(voucher("900031")["IDCOMPROBANTE"], "000100000007X");
    EXPECT_TRUE(voucher("900032").isEmpty());
    EXPECT_EQ(voucher("900033")["IDCOMPROBANTE"], "000100000009X");
    EXPECT_EQ(value("select X_ULTIMO_NRO from V_TA_CPTE where CODIGO = 'NP'"), "9");
    EXPECT_EQ(state().mErrores, 1);
    EXPECT_EQ(state().mNuevos, 2);
    // The new-order list starts again after a failure.
    EXPECT_EQ(state().mNuevosPedidos, ",000100000009X1");

    // One box: the batch's own, with the database's words; no second error from reading them again.
    ASSERT_EQ(dialogs.boxes().size(), 1);
    EXPECT_EQ(dialogs.boxes()[0].title, "Aviso al Operador!");
    // The log names the order as not stored, never under the number it could not take, and keeps the number the
    // chequebook used up for it.
    const QStringList entries = log();
    const qsizetype failed = entries.indexOf(
        QRegularExpression(".* \\| demo \\| Pedido WEB 900032  \\|\\|\\|  NO GRABADO  \\|\\|\\|  Numero usado "
                           "000100000008X"));
    ASSERT_GE(failed, 0);
    EXPECT_TRUE(entries.filter("Pedido Interno 000100000008X").isEmpty());
    EXPECT_EQ(state().report.named(),
              QStringList{"Pedido WEB 900032: no grabado (" +
                          entries[failed + 1].mid(entries[failed + 1].indexOf("UNIQUE")) + ")"});
    EXPECT_TRUE(entries[failed + 1].contains(QRegularExpression(" \\| Errores: 1 demo \\| \\(LINEA 1\\) \\| .*UNIQUE")))
        << entries[failed + 1].toStdString();
    EXPECT_EQ(value("select count(*) from AUX_ERR"), "1");
}

TEST_F(OrderImport, BadHeaderLinesAreCountedLoggedAndReported)
{
    // Each is one error the operator is asked about, logged with its line; the default answer leaves the line.
    const QString hugeAmount = "1" + QString(400, u'0');
    const struct {
        const char* what;
        QString line;
        const char* said;
    } cases[] = {
        {"too few fields", orderLine({"900041", "PDA01", "2", "0001"}), "campos"},
        {"a blank line", "    ", "campos"},
        {"an amount that is no number", orderLine(headerFields("900042", "1", {{8, "CIEN"}})), "CIEN"},
        // Amounts that are not wholly a number: read up to where the number stops, they would be another amount.
        {"an amount with a decimal comma", orderLine(headerFields("900052", "1", {{8, "12,50"}})),
         "el importe del pedido 900052 \"12,50\" tiene coma decimal"},
        {"an amount followed by letters", orderLine(headerFields("900053", "1", {{8, "12abc"}})),
         "el importe del pedido 900053 \"12abc\""},
        {"an amount with an empty exponent", orderLine(headerFields("900054", "1", {{8, "1e"}})),
         "el importe del pedido 900054 \"1e\""},
        {"an amount beyond any amount", orderLine(headerFields("900043", "1", {{8, hugeAmount}})), "no es un numero"},
        {"a date that is no date", orderLine(headerFields("900044", "1", {{9, "AYER"}})), "AYER"},
        // Values that would be stored as something the order does not say: a day of 1999, an amount of 0.
        {"a time without its day", orderLine(headerFields("900046", "1", {{9, "10:00"}})),
         "la fecha del pedido 900046 (\"10:00\")"},
        {"a year that the short date cannot hold", orderLine(headerFields("900047", "1", {{9, "2060-01-01"}})),
         "la fecha del pedido 900047 (\"2060-01-01\")"},
        {"an amount written in hexadecimal", orderLine(headerFields("900048", "1", {{8, "0x10"}})),
         "el importe del pedido 900048 \"0x10\""},
        {"an amount too small to be kept", orderLine(headerFields("900049", "1", {{8, "1e-400"}})),
         "el importe del pedido 900049 \"1e-400\""},
        // Codes longer than the ERP's four characters (customer 14 has no salesman of its own).
        {"a salesman code of five characters", orderLine(headerFields("900050", "14", {{2, "12345"}})),
         "el codigo de vendedor \"12345\" del pedido 900050"},
        {"a sale condition of five characters", orderLine(headerFields("900051", "1", {{6, "12345"}})),
         "la condicion de venta \"12345\" del pedido 900051"},
        // An order without a number could never be found again: it would be stored on every reception.
        {"no order number", orderLine(headerFields("", "1")), "Null"},
        {"the Null keyword", orderLine(headerFields("NULL", "1")), "Null"},
        {"the null keyword", orderLine(headerFields(" null ", "1")), "Null"},
    };
    int errors = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.clear();
        ProcesaRegistro(state(), c.line, true);
        EXPECT_EQ(state().mErrores, ++errors);
        ASSERT_EQ(dialogs.boxes().size(), 1);
        EXPECT_EQ(dialogs.boxes()[0].buttons & 7, vb::vbAbortRetryIgnore);
        EXPECT_TRUE(dialogs.boxes()[0].prompt.contains(c.said)) << dialogs.boxes()[0].prompt.left(200).toStdString();
        EXPECT_TRUE(log().last().contains(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d \\|  \\| ")));
        EXPECT_TRUE(log().last().contains(c.said)) << log().last().left(200).toStdString();
        EXPECT_TRUE(log().last().endsWith("| " + c.line)) << log().last().left(200).toStdString();
    }
    EXPECT_EQ(state().mNuevos, 0);
    EXPECT_EQ(value("select count(*) from v_mv_cpte where transmision = 7"), "0");
    // Nothing was numbered for them.
    EXPECT_EQ(value("select X_ULTIMO_NRO from V_TA_CPTE where CODIGO = 'NP'"), "6");

    // Ignore never stores a value the line did not hold: after one box the order is not stored, as with any
    // other answer, and it is named with why.
    dialogs.clear();
    state().report.clear();
    dialogs.queueAnswer(vb::vbIgnore);
    header(headerFields("900045", "1", {{8, "CIEN"}}));
    EXPECT_TRUE(voucher("900045").isEmpty());
    dialogs.queueAnswer(vb::vbIgnore);
    header(headerFields("900055", "1", {{9, "10:00"}}));
    EXPECT_TRUE(voucher("900055").isEmpty());
    EXPECT_EQ(dialogs.boxes().size(), 2);
    dialogs.queueAnswer(vb::vbIgnore);
    header(headerFields("NULL", "1"));
    EXPECT_EQ(value("select count(*) from v_mv_cpte where transmision = 7"), "0");
    const QStringList named = state().report.named();
    ASSERT_EQ(named.size(), 3) << named.join("\n").toStdString();
    EXPECT_TRUE(named[0].startsWith("Pedido WEB 900045: no grabado (Type mismatch: el importe del pedido 900045"))
        << named[0].toStdString();
    EXPECT_TRUE(named[1].startsWith("Pedido WEB 900055: no grabado (Type mismatch: la fecha del pedido 900055"))
        << named[1].toStdString();
    EXPECT_TRUE(named[2].startsWith("Pedido WEB NULL: no grabado (Invalid use of Null")) << named[2].toStdString();
    EXPECT_EQ(value("select count(*) from v_mv_cpte where nrocomprobanteasociado is null or "
                    "nrocomprobanteasociado in ('', 'NULL')"),
              value("select count(*) from v_mv_cpte where nrocomprobanteasociado is null or "
                    "nrocomprobanteasociado in ('', 'NULL') and transmision <> 7"));
    EXPECT_EQ(state().mErrores, errors + 3);

    // Every one of them answered Ignore: none is stored, whatever step refused it.
    state().report.clear();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("ignored: ") + c.what);
        dialogs.queueAnswer(vb::vbIgnore);
        ProcesaRegistro(state(), c.line, true);
        EXPECT_EQ(value("select count(*) from v_mv_cpte where transmision = 7"), "0");
    }
    EXPECT_EQ(state().mNuevos, 0);
}

TEST_F(OrderImport, AnOrderNumberLongerThanTheColumnIsRefusedNeverCut)
{
    // 60 characters; the voucher keeps 50. Cut, the number could be another order's.
    const QString pedido = "P" + QString(59, u'7');
    dialogs.queueAnswer(vb::vbIgnore);
    header(headerFields(pedido, "1"));
    item(itemFields(pedido, "1001", "2"));
    EXPECT_EQ(value("select count(*) from v_mv_cpte where nrocomprobanteasociado like 'P777%'"), "0");
    EXPECT_EQ(value("select count(*) from v_mv_cpteinsumos where trim(idarticulo) = '1001' and cantidad = 2"), "0");
    EXPECT_EQ(state().mNuevos, 0);
    EXPECT_EQ(state().report.named(), QStringList{"Pedido WEB " + pedido +
                                                  ": no grabado, ni su item (Invalid procedure call or argument: el "
                                                  "numero del pedido " +
                                                  pedido + " tiene 60 caracteres; el ERP guarda 50)"});
}

TEST_F(OrderImport, AnOrderStoredWithoutLinesTakesItsLinesFromALaterReception)
{
    // A reception stored two headers and was interrupted before their lines.
    header(headerFields("900101", "1"));
    header(headerFields("900102", "1"));
    const QString first = voucher("900101")["IDCOMPROBANTE"];
    const QString second = voucher("900102")["IDCOMPROBANTE"];

    // The next reception: the first order comes with its header, the second only with its lines; both get
    // their lines and totals, in the vouchers stored before, and the log says they were completed.
    state().storedOrders.clear();
    state().mTransmision = 8;
    header(headerFields("900101", "1"));
    item(itemFields("900101", "1001", "1"));
    item(itemFields("900102", "1003", "2"));
    EXPECT_EQ(value("select count(*) from v_mv_cpte where nrocomprobanteasociado in ('900101', '900102')"), "2");
    EXPECT_EQ(lines(first), "1");
    EXPECT_EQ(lines(second), "1");
    EXPECT_EQ(voucher("900101")["IMPORTE"], "4560");
    EXPECT_EQ(voucher("900102")["IMPORTE"], "3136");
    EXPECT_EQ(voucher("900101")["TRANSMISION"], "7");
    EXPECT_EQ(state().mNuevos, 2); // the first reception's
    EXPECT_EQ(state().completedOrders, 2);
    EXPECT_EQ(state().mErrores, 0);
    EXPECT_EQ(log().filter("COMPLETADO").size(), 2);
    EXPECT_TRUE(log().last().endsWith(" | demo | Pedido WEB 900102  |||  Pedido Interno " + second +
                                      "  |||  COMPLETADO: SU RECEPCION SE HABIA INTERRUMPIDO"))
        << log().last().toStdString();

    // An interrupted order none of whose lines could be stored is not completed.
    header(headerFields("900103", "1"));
    state().storedOrders.clear();
    item(itemFields("900103", "9999", "1"));
    EXPECT_EQ(state().completedOrders, 2);
    EXPECT_TRUE(log().filter("Pedido WEB 900103  |||").filter("COMPLETADO").isEmpty());

    // Completed, they are like any other: their lines are not imported again.
    state().storedOrders.clear();
    state().mYaRecibidos = QStringList{QString()};
    header(headerFields("900101", "1"));
    item(itemFields("900101", "1001", "1"));
    EXPECT_EQ(lines(first), "1");
    EXPECT_EQ(state().completedOrders, 2);
}

TEST_F(OrderImport, ItemsArePricedByTheVouchersLetter)
{
    // An article of three characters priced at 1.125 in the general list.
    database.exec("INSERT INTO MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, TASAIVA, EXENTO, COSTO) VALUES "
                  "('                      101', 'CARAMELOS', '  UN', 21, 0, 0.5)");
    database.exec("INSERT INTO MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, PRECIO1) VALUES ('0001', 'V', "
                  "'                      101', 1.125)");
    header(headerFields("900051", "1")); // condition 1: letter A
    header(headerFields("900052", "3")); // condition 5: letter B

    const struct {
        const char* condivaEmpresa;
        const char* pedido;
        const char* articulo;
        const char* cantidad;
        const char* alicuota;
        const char* importe;
        const char* sinIva;
        const char* total;
    } cases[] = {
        {"1", "900051", "1001", "3", "10.5", "4560", "4560", "13680"},
        {"1", "900051", "101", "3", "21", "1.12", "1.12", "3.36"},
        // B adds the line's own rate, the one it stores: none for an exempt article.
        {"1", "900052", "1001", "2", "10.5", "5038.8", "4560", "10077.6"},
        {"1", "900052", "1018", "2.5", "0", "1424", "1424", "3560"},
        {"1", "900052", "101", "3", "21", "1.36", "1.12", "4.08"},
        // A company that does not discriminate VAT sells with C.
        {"4", "900052", "1001", "1", "10.5", "4560", "4560", "4560"},
    };
    for (const auto& c : cases) {
        state().mCONDIVA = c.condivaEmpresa;
        item(itemFields(c.pedido, c.articulo, c.cantidad));
        const QMap<QString, QString> line = row("select * from v_mv_cpteinsumos order by id desc limit 1");
        const QString where = QString(c.pedido) + " " + c.articulo + " with CONDIVA " + c.condivaEmpresa;
        EXPECT_EQ(line["IDARTICULO"], QString(c.articulo).rightJustified(25)) << where.toStdString();
        EXPECT_EQ(line["ALICIVA"], c.alicuota) << where.toStdString();
        EXPECT_EQ(line["IMPORTE"], c.importe) << where.toStdString();
        EXPECT_EQ(line["IMPORTE_S_IVA"], c.sinIva) << where.toStdString();
        EXPECT_EQ(line["TOTAL"], c.total) << where.toStdString();
    }
    const QMap<QString, QString> exempt =
        row("select * from v_mv_cpteinsumos where trim(idarticulo) = '1018' order by id desc limit 1");
    EXPECT_EQ(exempt["CANTIDAD"], "2.5");
    EXPECT_EQ(exempt["EXENTO"], "1");
    EXPECT_EQ(exempt["IDUNIDAD"], "  LT");
    EXPECT_EQ(exempt["IDUNIDADBASE"], "LT");
    EXPECT_EQ(exempt["COSTO"], "890");
    EXPECT_EQ(exempt["IDCAJA"], "   1");
    EXPECT_EQ(exempt["DESCRIPCION"], "LECHE ENTERA SACHET 1L");
    EXPECT_EQ(state().mErrores, 0);
    EXPECT_TRUE(dialogs.boxes().isEmpty());
}

TEST_F(OrderImport, TheVoucherTotalFollowsItsLines)
{
    header(headerFields("900061", "1", {{8, "999"}}));
    const QString id = voucher("900061")["IDCOMPROBANTE"];
    const struct {
        const char* articulo;
        const char* cantidad;
        const char* total;
    } steps[] = {
        {"1001", "1", "4560"},
        {"1003", "2", "7696"},   // + 2 x 1568
        {"9999", "1", "7696"},   // no such article
        {"1018", "10", "21936"}, // + 10 x 1424
    };
    for (const auto& s : steps) {
        item(itemFields("900061", s.articulo, s.cantidad));
        EXPECT_EQ(voucher("900061")["IMPORTE"], s.total) << s.articulo;
    }
    EXPECT_EQ(lines(id), "3");
    EXPECT_EQ(state().mErrores, 1);
    ASSERT_EQ(dialogs.boxes().size(), 1);
    EXPECT_EQ(dialogs.boxes()[0].prompt, "El Articulo 9999 no Existe!");
    EXPECT_EQ(dialogs.boxes()[0].title, "Aviso al Operador");
    EXPECT_TRUE(
        log().last().contains(QRegularExpression("^\\t\\d\\d:\\d\\d:\\d\\d \\| demo \\| IDARTICULO 9999 NO EXISTE$")))
        << log().last().toStdString();

    // An item whose order has no voucher, and items whose quantity is none or would be stored as 0: one box,
    // one error and one log line each, naming the order and the field.
    dialogs.clear();
    item(itemFields("555555", "1001", "1"));
    const QStringList quantities{"UNO", "0x10", "1e-400"};
    for (const QString& cantidad : quantities)
        item(itemFields("900061", "1001", cantidad));
    EXPECT_EQ(state().mErrores, 5);
    ASSERT_EQ(dialogs.boxes().size(), 4);
    EXPECT_EQ(dialogs.boxes()[0].prompt, "Error en archivo detalle, no existe el comprobante 555555");
    EXPECT_EQ(dialogs.boxes()[0].buttons, vb::vbOKOnly);
    const QStringList entries = log();
    for (qsizetype i = 0; i < quantities.size(); ++i) {
        const QString said = "la cantidad del item 1 del pedido 900061 \"" + quantities[i] + "\"";
        EXPECT_TRUE(dialogs.boxes()[i + 1].prompt.contains(said)) << dialogs.boxes()[i + 1].prompt.toStdString();
        EXPECT_EQ(entries.filter(said + " ").filter("\t1001\t" + quantities[i] + "\t").size(), 1)
            << entries.join("\n").toStdString();
    }
    EXPECT_EQ(lines(id), "3");
    EXPECT_TRUE(log().filter(QRegularExpression("^\\t.* \\| demo \\| comprobante cabecera 555555 NO EXISTE$")).size() ==
                1);
}

TEST_F(OrderImport, AQuantityThatIsNotWhatTheLineSaysIsRefusedAndNoTotalIsStoredWrong)
{
    header(headerFields("900111", "1"));
    item(itemFields("900111", "1001", "1"));
    const QString id = voucher("900111")["IDCOMPROBANTE"];
    const struct {
        const char* cantidad;
        const char* said;
    } cases[] = {
        // A decimal comma, whatever its digits: the quantity would be read up to the comma.
        {"1,5", "la cantidad del item 1 del pedido 900111 \"1,5\" tiene coma decimal"},
        {"0,5", "la cantidad del item 1 del pedido 900111 \"0,5\" tiene coma decimal"},
        {"12,250", "la cantidad del item 1 del pedido 900111 \"12,250\" tiene coma decimal"},
        // A line total beyond what an amount holds (4560 each).
        {"8e12", "Overflow: el total del item 1 del pedido 900111 (8e12 x 4560.00) no cabe en un importe"},
    };
    int errors = 0;
    for (const auto& c : cases) {
        for (const int answer : {0, int(vb::vbIgnore)}) {
            SCOPED_TRACE(std::string(c.cantidad) + (answer ? " ignored" : ""));
            dialogs.clear();
            if (answer) dialogs.queueAnswer(answer);
            item(itemFields("900111", "1001", c.cantidad));

            // One box naming the order and the field, counted and logged with the line.
            EXPECT_EQ(state().mErrores, ++errors);
            ASSERT_EQ(dialogs.boxes().size(), 1);
            EXPECT_EQ(dialogs.boxes()[0].buttons & 7, vb::vbAbortRetryIgnore);
            EXPECT_TRUE(dialogs.boxes()[0].prompt.contains(c.said)) << dialogs.boxes()[0].prompt.toStdString();
            // Logged with the line, and the order's lines are left for a later reception.
            const QString entry = log().last(2).first();
            EXPECT_TRUE(entry.contains(c.said)) << entry.toStdString();
            EXPECT_TRUE(entry.endsWith(QString("| 900111\t1\t1001\t") + c.cantidad + "\t0\t0\t0\t\t"))
                << entry.toStdString();
            EXPECT_TRUE(log().last().contains("No se grabaron los items del pedido 900111: ") &&
                        log().last().contains(c.said))
                << log().last().toStdString();
        }
    }
    // Every line stored holds its quantity times its price, and the order's total is theirs: a refused quantity
    // that is ignored goes on as none, and a total that cannot be held is never stored.
    EXPECT_EQ(value("select count(*) from v_mv_cpteinsumos where idcomprobante = '" + id +
                    "' and round(total - cantidad * importe, 2) <> 0"),
              "0");
    EXPECT_EQ(value("select count(*) from v_mv_cpteinsumos where idcomprobante = '" + id + "' and cantidad > 1"), "0");
    EXPECT_EQ(voucher("900111")["IMPORTE"], "4560");
}

TEST_F(OrderImport, ItemsOfOrdersSkippedByTheHeadersAreSkipped)
{
    // Order 100231 was stored by reception 1 and comes again in this download: its header and a line it stored
    // are passed over without a word. Items without an order number are passed over too.
    header(headerFields("100231", "7"));
    item(itemFields("100231", "1008", "6"));
    item(itemFields("", "1001", "5"));
    EXPECT_EQ(state().mYaRecibidos, (QStringList{"", "100231"}));
    EXPECT_EQ(lines("000100000001X"), "4");
    EXPECT_EQ(state().mErrores, 0);
    EXPECT_TRUE(dialogs.boxes().isEmpty());

    // Its items without its header: the order was completed long ago and keeps its lines and total. A line it
    // stored is no fault; another is not stored, and the order is named for review.
    state().mYaRecibidos = QStringList{QString()};
    const QString total = voucher("100231")["IMPORTE"];
    item(itemFields("100231", "1012", "10"));
    EXPECT_EQ(state().mErrores, 0);
    EXPECT_TRUE(log().last().endsWith(" | demo | comprobante cabecera 100231 RECIBIDO EN UNA SINCRONIZACION ANTERIOR"))
        << log().last().toStdString();
    item(itemFields("100231", "1001", "5"));
    EXPECT_EQ(lines("000100000001X"), "4");
    EXPECT_EQ(voucher("100231")["IMPORTE"], total);
    EXPECT_EQ(state().mErrores, 1);
    EXPECT_EQ(state().report.toReview(), 1);
}

TEST_F(OrderImport, AnOrderTwiceInOneDownloadIsStoredOnceWithItsLines)
{
    const struct {
        const char* pedido;
        QMap<int, QString> repeat; // what the second line says otherwise
        const char* said;
    } cases[] = {
        {"900071", {}, "Pedido WEB 900071 repetido en el archivo: se grabo una vez"},
        // Another customer or day is reported, not merged: the order is the first line's.
        {"900072",
         {{3, "3"}},
         "Pedido WEB 900072 repetido en el archivo con otros datos (cliente 3): se grabo una vez, con los datos de "
         "la primera linea"},
        {"900073",
         {{9, "2024-11-09 10:00:00"}, {13, "OTRO"}},
         "Pedido WEB 900073 repetido en el archivo con otros datos (fecha 2024-11-09 10:00:00, comentario OTRO): se "
         "grabo una vez, con los datos de la primera linea"},
    };
    int errors = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pedido);
        header(headerFields(c.pedido, "1"));
        header(headerFields(c.pedido, "1", c.repeat));
        item(itemFields(c.pedido, "1001", "1"));
        item(itemFields(c.pedido, "1003", "2"));

        EXPECT_EQ(value(QString("select count(*) from v_mv_cpte where nrocomprobanteasociado = '%1'").arg(c.pedido)),
                  "1");
        const QMap<QString, QString> stored = voucher(c.pedido);
        EXPECT_EQ(lines(stored["IDCOMPROBANTE"]), "2");
        EXPECT_EQ(stored["IMPORTE"], "7696"); // 4560 + 2 x 1568
        EXPECT_EQ(stored["CUENTA"], "112010001");
        EXPECT_EQ(stored["FECHAESTINICIO"], "08/11/2024 09:05:00");
        // The same line again is a note; one that says otherwise is an error.
        if (!c.repeat.isEmpty()) ++errors;
        EXPECT_EQ(state().mErrores, errors);
        EXPECT_EQ(
            log()
                .filter(QRegularExpression(QString("^\\t.* \\| demo \\| %1$").arg(QRegularExpression::escape(c.said))))
                .size(),
            1)
            << log().join("\n").toStdString();
    }
    EXPECT_EQ(state().mNuevos, 3);
    EXPECT_EQ(state().mYaRecibidos, QStringList{QString()});
    EXPECT_TRUE(dialogs.boxes().isEmpty());

    // A later reception of the same download: the order is done; nothing is stored twice, nothing reported.
    state().storedOrders.clear();
    state().mTransmision = 8;
    header(headerFields("900071", "1"));
    header(headerFields("900071", "1"));
    item(itemFields("900071", "1001", "1"));
    item(itemFields("900071", "1003", "2"));
    EXPECT_EQ(lines(voucher("900071")["IDCOMPROBANTE"]), "2");
    EXPECT_EQ(voucher("900071")["IMPORTE"], "7696");
    EXPECT_EQ(state().mErrores, errors);
    EXPECT_EQ(log().filter("repetido").size(), 3);
}

TEST_F(OrderImport, NumbersGoIntoTheDatabaseTheSameOnACommaLocale)
{
    LocaleGuard comma(LocaleGuard::spanishArgentina());
    header(headerFields("900081", "3", {{8, "1234.56"}}));
    item(itemFields("900081", "1019", "2.5"));
    item(itemFields("900081", "1001", "1"));
    const QMap<QString, QString> line = row(
        "select cantidad, importe, total from v_mv_cpteinsumos where trim(idarticulo) = '1019' and idcomprobante = '" +
        voucher("900081")["IDCOMPROBANTE"] + "'");
    EXPECT_EQ(line["CANTIDAD"], "2,5");
    EXPECT_EQ(line["IMPORTE"], "13358,4");
    EXPECT_EQ(line["TOTAL"], "33396");
    EXPECT_EQ(value("select cast(importe as text) from v_mv_cpte where nrocomprobanteasociado = '900081'"), "38434.8");
    EXPECT_EQ(state().mErrores, 0);
    EXPECT_TRUE(dialogs.boxes().isEmpty());
}

TEST_F(OrderImport, AnOrderWhoseTotalCannotBeWrittenKeepsNoLineAndIsNamed)
{
    header(headerFields("900091", "1"));
    database.exec("CREATE TRIGGER locked BEFORE UPDATE OF IMPORTE ON V_MV_CPTE WHEN "
                  "NEW.NROCOMPROBANTEASOCIADO = '900091' BEGIN SELECT RAISE(ABORT, 'comprobante bloqueado'); END");
    item(itemFields("900091", "1001", "1"));
    // Its lines would not add up to its amount: they are undone with the total, and a later reception gives them.
    EXPECT_EQ(lines(voucher("900091")["IDCOMPROBANTE"]), "0");
    EXPECT_EQ(voucher("900091")["IMPORTE"], "100");
    EXPECT_EQ(state().mErrores, 1);
    ASSERT_EQ(dialogs.boxes().size(), 1);
    EXPECT_TRUE(dialogs.boxes()[0].prompt.contains("comprobante bloqueado")) << dialogs.boxes()[0].prompt.toStdString();
    EXPECT_TRUE(log().last().contains("comprobante bloqueado")) << log().last().toStdString();
    EXPECT_EQ(state().report.named(), QStringList{"Pedido WEB 900091: 1 item no grabado (comprobante bloqueado)"});
}
