#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "erplib/ConexionDatos.h"
#include "platform/Vb.h"

namespace
{

// Runs `sql` through the program's connection; the native number of its first error, 0 when it ran.
long nativeErrorOf(const QString& sql)
{
    clsConexionDatos& db = ConexionDatos();
    db.EjecutarSQL(sql);
    AdoErrors& errors = db.Conexion().Errors();
    return errors.Count() == 0 ? 0 : errors.Item(0).NativeError;
}

// The stored vouchers of every family, as type, branch, number and letter.
const char* const kStoredVouchers =
    "SELECT TC, SUCURSAL, NUMERO, LETRA FROM V_MV_CPTE "
    "UNION ALL SELECT TC, SUCURSAL, NUMERO, LETRA FROM C_MV_CPTE "
    "UNION ALL SELECT DISTINCT TC, substr(IDCOMPROBANTE, 1, 4), substr(IDCOMPROBANTE, 5, 8), "
    "substr(IDCOMPROBANTE, 13, 1) FROM V_MV_STOCK";

// The numbering-series column of the letter of the voucher V that ends in `suffix` ("A_ULTIMO_NRO", ...).
QString perLetter(const QString& suffix)
{
    QString sql = QStringLiteral("CASE V.LETRA");
    for (const char* letter : {"A", "B", "C", "E", "M", "R", "X"})
        sql += QStringLiteral(" WHEN '%1' THEN T.%1%2").arg(QLatin1String(letter), suffix);
    return sql + QStringLiteral(" END");
}

TEST(Schema, KeysRefuseDuplicatesWrittenWithOtherBlanksOrCase)
{
    TestDatabase db;
    const char* const duplicates[] = {
        // The order 0001-00000002-X is stored with the type "NP".
        "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE) VALUES ('  np', '000100000002X')",
        // The numbering series of "NP" is stored as "  NP".
        "INSERT INTO V_TA_CPTE (CODIGO, TALONARIO) VALUES ('NP', 1)",
        "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES (' piva', '0')",
        // Article ids are stored right-aligned in 25.
        "INSERT INTO MA_ARTICULOS (IDARTICULO) VALUES ('1001')",
        "INSERT INTO MA_CUENTAS (CODIGO) VALUES ('112010001 ')",
    };
    for (const char* sql : duplicates)
        EXPECT_EQ(nativeErrorOf(QString::fromLatin1(sql)), 2627) << sql;
}

TEST(Schema, RefusesValuesWiderThanTheirColumnAndLinesWithoutVoucher)
{
    TestDatabase db;
    const QString insert =
        QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, NOMBRE) VALUES ('NP', '000100000099X', '%1')");
    EXPECT_NE(nativeErrorOf(insert.arg(QString(51, QLatin1Char('N')))), 0);
    EXPECT_EQ(nativeErrorOf(insert.arg(QString(50, QLatin1Char('N')))), 0);

    EXPECT_EQ(nativeErrorOf(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, TOTAL) "
                                           "VALUES ('NP', '000100009999X', 1)")),
              547);
}

TEST(Schema, DeletingVoucherHeadersTakesTheirDetailAlong)
{
    TestDatabase db;
    // Reception 1 holds the orders 1 to 3; the invoice of order 1 keeps its own lines.
    ASSERT_EQ(nativeErrorOf(QStringLiteral("DELETE FROM V_MV_CPTE WHERE TRANSMISION=1")), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE IN "
                        "('000100000001X', '000100000002X', '000100000003X')")
                  .toInt(),
              0);
    EXPECT_GT(db.scalar("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS WHERE TC = 'NP'").toInt(), 0);
    EXPECT_GT(db.scalar("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS WHERE TC = 'FC'").toInt(), 0);
}

TEST(Schema, PaddedCodesMeetPlainOnesThroughTheirIndexes)
{
    TestDatabase db;
    // INDEXED BY fails the statement unless the index serves it.
    const struct {
        const char* sql;
        const char* expected;
    } cases[] = {
        {"SELECT X_ULTIMO_NRO FROM V_TA_CPTE INDEXED BY sqlite_autoindex_V_TA_CPTE_1 WHERE CODIGO = 'np'", "6"},
        {"SELECT DESCRIPCION FROM MA_ARTICULOS INDEXED BY sqlite_autoindex_MA_ARTICULOS_1 WHERE IDARTICULO = '1001'",
         "YERBA MATE DON ANSELMO 1KG"},
        // The article lookup pads a scanned code to 25 before comparing it with the stored barcode.
        {"SELECT TRIM(IDARTICULO) FROM MA_ARTICULOS INDEXED BY IX_MA_ARTICULOS_CodigoBarra "
         "WHERE CODIGOBARRA = '            7791234010011'",
         "1001"},
        {"SELECT COUNT(*) FROM V_MV_CPTE INDEXED BY sqlite_autoindex_V_MV_CPTE_1 "
         "WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000105B'",
         "1"},
        {"SELECT NOMBRE FROM TA_VENDEDORES INDEXED BY sqlite_autoindex_TA_VENDEDORES_1 WHERE IDVENDEDOR = '3'",
         "CARLOS RUIZ"},
        {"SELECT IDCOMPROBANTE FROM V_MV_CPTE INDEXED BY IX_V_MV_CPTE_NroAsociado "
         "WHERE TC = 'NP' AND NROCOMPROBANTEASOCIADO = '100240'",
         "000100000004X"},
        // Reception reports name their purchase order with the letter right-aligned in 4.
        {"SELECT COUNT(*) FROM V_MV_STOCK INDEXED BY IX_V_MV_STOCK_Origen "
         "WHERE TC_ORIGEN = 'OC' AND IDCOMPROBANTE_ORIGEN = '000100000012   X' AND SECUENCIA = 1",
         "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db.scalar(QString::fromLatin1(c.sql)).toString(), QString::fromLatin1(c.expected)) << c.sql;
}

TEST(Schema, EveryViewAnswers)
{
    TestDatabase db;
    const QStringList views =
        db.scalar("SELECT group_concat(name, ',') FROM sqlite_master WHERE type = 'view'").toString().split(',');
    ASSERT_GE(views.size(), 10);
    for (const QString& view : views)
        EXPECT_TRUE(db.scalar("SELECT COUNT(*) FROM " + view).isValid()) << view.toStdString();

    const struct {
        const char* sql;
        const char* expected;
    } cases[] = {
        {"SELECT RAZON_SOCIAL FROM VT_CLIENTES WHERE CTACODIGO = '112019999'", "CONSUMIDOR FINAL"},
        {"SELECT COUNT(*) FROM VT_CLIENTES WHERE Dada_De_Baja = 0", "25"},
        {"SELECT COUNT(*) FROM VT_PROVEEDORES", "3"},
        {"SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE PRECIO4 > COSTO", "40"},
        {"SELECT TRIM(IDARTICULO) FROM V_MA_ARTICULOS WHERE CODIGOBARRA2 = '7791000000024'", "2003"},
        {"SELECT COUNT(*) FROM STK_MA_ARTICULOS WHERE deposito = '' or deposito is null or deposito = '   1'", "40"},
        {"SELECT COUNT(*) FROM V_MA_Precios WHERE idlista = '0001' and tipolista = 'v'", "40"},
        {"SELECT TRIM(IDARTICULO) FROM V_MA_PRECIOS WHERE IDARTICULOPROVEEDOR = 'AP-01004' AND IDLISTA = '0003' "
         "AND TIPOLISTA = 'C'",
         "1004"},
        {"SELECT COUNT(*) FROM VT_MA_PRECIOS_ARTICULOS WHERE IDLISTA = '0002' AND fhofertadesde IS NOT NULL", "4"},
        {"SELECT Nombre FROM V_TA_VENDEDORES WHERE IDVENDEDOR = '4'", "LAURA MU\xc3\x91OZ"},
        {"SELECT Descripcion FROM V_TA_CPRA_VTA WHERE IdCond_Cpra_Vta = '2'", "CTA. CTE. 30 DIAS"},
        {"SELECT Descripcion FROM V_TA_UnidadNegocio WHERE Codigo = '1'", "CASA CENTRAL"},
        // The invoiced customer owes the invoice less the receipt.
        {"SELECT ABS((SELECT SALDO FROM VE_SALDOSCTA WHERE CUENTA = '112010007') - "
         "((SELECT IMPORTE FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000105B') - "
         "(SELECT IMPORTE FROM V_MV_CPTE WHERE TC = 'CB' AND IDCOMPROBANTE = '000100000045X'))) < 0.005",
         "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db.scalar(QString::fromUtf8(c.sql)).toString(), QString::fromUtf8(c.expected)) << c.sql;
}

TEST(DemoData, TotalsAndEntriesAddUp)
{
    TestDatabase db;
    const char* const mismatches[] = {
        // Sales vouchers with lines: the total is the sum of the lines and tasks less the discounts; an order's
        // counts its lines only, as the console's total update does.
        "SELECT COUNT(*) FROM V_MV_CPTE C WHERE EXISTS (SELECT 1 FROM V_MV_CPTEINSUMOS L WHERE L.TC = C.TC AND "
        "L.IDCOMPROBANTE = C.IDCOMPROBANTE) AND ABS(C.IMPORTE - ((SELECT SUM(L.TOTAL) FROM V_MV_CPTEINSUMOS L "
        "WHERE L.TC = C.TC AND L.IDCOMPROBANTE = C.IDCOMPROBANTE) + (SELECT COALESCE(SUM(T.TOTAL), 0) FROM "
        "V_MV_CPTETAREAS T WHERE T.TC = C.TC AND T.IDCOMPROBANTE = C.IDCOMPROBANTE AND C.TC <> 'NP')) * "
        "(1 - C.PORCDESCUENTO1 / 100) "
        "* (1 - C.PORCDESCUENTO2 / 100) * (1 - C.PORCDESCUENTO3 / 100) * (1 - C.PORCDESCUENTO4 / 100)) >= 0.005",
        // Purchase vouchers: the lines (without VAT) and the VAT.
        "SELECT COUNT(*) FROM C_MV_CPTE C WHERE ABS(C.IMPORTE - C.IMPORTEIVA - C.IMPORTEIVA2 - (SELECT SUM(L.TOTAL) "
        "FROM C_MV_CPTEINSUMOS L WHERE L.TC = C.TC AND L.IDCOMPROBANTE = C.IDCOMPROBANTE AND L.CUENTA = C.CUENTA)) "
        ">= 0.005",
        // Lines: the total is the quantity times the unit price.
        "SELECT COUNT(*) FROM V_MV_CPTEINSUMOS WHERE ABS(TOTAL - ROUND(CANTIDAD * IMPORTE, 2)) >= 0.005",
        // Invoices: the total is the net plus the VAT.
        "SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'FC' AND ABS(IMPORTE - IMPORTE_S_IVA - IMPORTEIVA - IMPORTEIVA2) "
        ">= 0.005",
        // Every accounting entry balances.
        "SELECT COUNT(*) FROM (SELECT SUM(CASE [DEBE-HABER] WHEN 'D' THEN IMPORTE ELSE -IMPORTE END) AS S "
        "FROM MV_ASIENTOS GROUP BY Tipo_Reg, Mes_Operativo, [Numero Asiento]) WHERE ABS(S) >= 0.005",
    };
    for (const char* sql : mismatches)
        EXPECT_EQ(db.scalar(QString::fromLatin1(sql)).toInt(), 0) << sql;
    EXPECT_EQ(db.scalar("SELECT COUNT(DISTINCT IDCOMPROBANTE) FROM V_MV_CPTEINSUMOS WHERE TC = 'NP'").toInt(), 5);
}

TEST(DemoData, NumberingSeriesAreAheadOfTheStoredVouchers)
{
    TestDatabase db;
    // Otherwise the next voucher numbered from the series would take a stored key.
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM (%1) V WHERE NOT EXISTS (SELECT 1 FROM V_TA_CPTE T "
                                       "WHERE T.CODIGO = V.TC AND %2 = V.SUCURSAL AND %3 >= CAST(V.NUMERO AS INTEGER))")
                            .arg(QLatin1String(kStoredVouchers), perLetter(QStringLiteral("_SUC_DEFAULT")),
                                 perLetter(QStringLiteral("_ULTIMO_NRO")));
    EXPECT_EQ(db.scalar(sql).toInt(), 0);
    EXPECT_GE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(QLatin1String(kStoredVouchers))).toInt(), 10);
}

// Every row of a table, in storage order, as the program reads it (each value as its text). A whole text
// literal in the program's date form ('31/12/2030') goes in through the adapter as an ISO date, so it is
// compared as the program reads it back.
QStringList contents(clsConexionDatos& cn, const QString& table)
{
    QStringList rows;
    Recordset rs;
    cn.AbrirRecordset(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table), rs);
    for (; !rs.EOF(); rs.MoveNext()) {
        QStringList cells;
        for (int c = 0; c < rs.FieldCount(); ++c)
            cells.append(vb::CStr(rs.Fields(c).Value()));
        rows.append(cells.join(QLatin1Char('|')));
    }
    return rows;
}

QStringList objects(clsConexionDatos& cn)
{
    QStringList names;
    Recordset rs;
    cn.AbrirRecordset(QStringLiteral("SELECT type || ' ' || name FROM sqlite_master ORDER BY type, name"), rs);
    for (; !rs.EOF(); rs.MoveNext())
        names.append(rs.Fields(0).toString());
    return names;
}

TEST(Schema, LoadsThroughTheDataAccessObjectAsThroughTheSqliteTool)
{
    TestDatabase built; // the files run as they are, as the sqlite3 tool reads them
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("loaded.db"));
    QFile empty(path);
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    clsConexionDatos loaded(QStringLiteral("loaded"));
    loaded.Servidor = QStringLiteral("sqlite");
    loaded.BaseDeDatos = path;
    loaded.Conectar(false, 3, QString(), true, true);
    ASSERT_TRUE(loaded.Conectado());
    for (const char* file : {"db/schema.sql", "db/demo.sql"}) {
        QFile script(sourcePath(QString::fromLatin1(file)));
        ASSERT_TRUE(script.open(QIODevice::ReadOnly)) << file;
        loaded.EjecutarSQL(QString::fromUtf8(script.readAll()));
        AdoErrors& errors = loaded.Conexion().Errors();
        ASSERT_EQ(errors.Count(), 0) << file << ": " << errors.Item(0).Description.toStdString();
    }

    clsConexionDatos& reference = ConexionDatos();
    const QStringList names = objects(reference);
    ASSERT_EQ(objects(loaded), names);
    for (const QString& name : names) {
        if (!name.startsWith(QLatin1String("table ")) || name.contains(QLatin1String("sqlite_"))) continue;
        const QString table = name.mid(6);
        const QStringList rows = contents(reference, table);
        const QStringList loadedRows = contents(loaded, table);
        ASSERT_EQ(loadedRows.size(), rows.size()) << table.toStdString();
        for (int r = 0; r < rows.size(); ++r)
            EXPECT_EQ(loadedRows[r].toStdString(), rows[r].toStdString()) << table.toStdString();
    }
}

} // namespace
