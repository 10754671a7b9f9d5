// Voucher numbering and article lookup on a generated ERP database of 100,000 articles and 10,000
// vouchers, timed against the same calls on a database of 1,000 articles and 100 vouchers. Every column
// these calls probe is indexed, so the times should not grow with the tables. Before timing, each call
// runs once on the large database with its statements traced, and every statement's query plan is
// printed when it reads a table (or a whole index) from end to end. The last line prints the largest
// ratio large / small over all cases.

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/RunValues.h"
#include "erplib/ConexionDatos.h"
#include "erplib/Recordset.h"
#include "erplib/SharedObjects.h"
#include "platform/Dialogs.h"
#include "vouchers/ArticleLookup.h"
#include "vouchers/VoucherNumbering.h"

#include "BenchSupport.h"

namespace
{

using bench::fail;
using bench::RatioReporter;
using bench::run;
using bench::series;

struct Size {
    const char* name;
    int articles;
    int vouchers;
};

const Size kSmall{"small", 1000, 100};
const Size kLarge{"large", 100000, 10000};

// The schema from db/ and the generated rows. A tenth of the vouchers goes to each of trips, stock
// vouchers, purchase orders and cash receipts, the rest to orders; receipts of both kinds have their
// accounting entries, and a tenth of the numbers of another type have their control rows.
QString build(const QString& folder, const Size& size)
{
    const QString path = folder + QStringLiteral("/bench_%1.db").arg(QLatin1String(size.name));
    sqlite3* db = bench::openDatabase(path);
    run(db, bench::readSource("db/schema.sql"));

    const int a = size.articles;
    const int tenth = size.vouchers / 10;
    const int orders = size.vouchers - 4 * tenth;
    run(db, QStringLiteral("BEGIN"));
    run(db, series(a) + QStringLiteral(
                            "INSERT INTO MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, UD_TTE, CODIGOBARRA, "
                            "CODIGOBARRADUN, CODIGOBARRA1, CODIGOBARRA2, CODIGOBARRA3, CODIGOBARRA4, "
                            "CODIGOARTPROVEEDOR, CUENTAPROVEEDOR) SELECT printf('%25d', i), 'ARTICULO ' || i, '  UN', "
                            "'  CJ', '779' || printf('%010d', i), '1779' || printf('%010d', i), '2' || printf('%012d', "
                            "i), '3' || printf('%012d', i), '4' || printf('%012d', i), '5' || printf('%012d', i), "
                            "'P-' || i, '211010001' FROM s"));
    run(db, QStringLiteral("INSERT INTO TA_LISTAS (IDLISTA, TIPOLISTA, DESCRIPCION) VALUES ('0001', 'V', 'VENTA'), "
                           "('0005', 'C', 'COMPRAS')"));
    run(db, QStringLiteral("INSERT INTO MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, PRECIO1) SELECT '0001', 'V', "
                           "IDARTICULO, 100 FROM MA_ARTICULOS"));
    run(db, QStringLiteral("INSERT INTO MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, IDARTICULOPROVEEDOR) SELECT "
                           "'0005', 'C', IDARTICULO, 'L-' || CAST(IDARTICULO AS INTEGER) FROM MA_ARTICULOS"));

    run(db, series(orders) + QStringLiteral("INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, SUCURSAL, NUMERO, LETRA) "
                                            "SELECT '0001' || printf('%08d', i) || 'X', '  NP', '0001', "
                                            "printf('%08d', i), 'X' FROM s"));
    run(db, series(tenth) + QStringLiteral("INSERT INTO MV_VIAJES (TC, IDCOMPROBANTE) SELECT '  VJ', '0001' || "
                                           "printf('%08d', i) || 'X' FROM s"));
    run(db, series(tenth) + QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, SECUENCIA) SELECT ' AJP', "
                                           "'0001' || printf('%08d', i) || 'X', 1 FROM s"));
    run(db, series(tenth) + QStringLiteral("INSERT INTO C_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, SUCURSAL, NUMERO, "
                                           "LETRA) SELECT '0001' || printf('%08d', i) || 'X', '  OC', '211010001', "
                                           "'0001', printf('%08d', i), 'X' FROM s"));
    run(db, series(tenth) + QStringLiteral("INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, SUCURSAL, NUMERO, LETRA) "
                                           "SELECT '0001' || printf('%08d', i) || 'X', 'CBFP', '0001', "
                                           "printf('%08d', i), 'X' FROM s"));
    run(db, series(2 * tenth) + QStringLiteral("INSERT INTO MV_ASIENTOS (Tipo_Reg, Mes_Operativo, [Numero Asiento], "
                                               "RENGLON, TC, SUCURSAL, NUMERO, LETRA, [DEBE-HABER]) SELECT 'C', 11, i, "
                                               "1, CASE WHEN i % 2 = 0 THEN '  CB' ELSE 'CBFP' END, '0001', "
                                               "printf('%08d', (i + 1) / 2), 'X', 'D' FROM s"));
    run(db, series(tenth) + QStringLiteral("INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA) SELECT '  RC', "
                                           "'0001', printf('%08d', i), 'X' FROM s"));
    // The invoicing user's branch and letter.
    run(db, QStringLiteral("INSERT INTO TA_USUARIOS (Nombre, Grupo, sucot, letot) VALUES ('BENCH', 'VENTAS', "
                           "'0001', 'X')"));
    // Every chequebook's last number is already stored, so each check finds it taken.
    run(db, QStringLiteral("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, UNEGOCIO, LETRAS, A_SUC_DEFAULT, X_SUC_DEFAULT, "
                           "X_ULTIMO_NRO) VALUES ('  NP', 1, '', 'X', NULL, '0001', %1), "
                           "('  VJ', 1, '', 'X', NULL, '0001', %2), (' AJP', 1, '', 'X', NULL, '0001', %2), "
                           "('  OC', 1, '', 'X', NULL, '0001', %2), ('  CB', 1, '', 'X', NULL, '0001', %2), "
                           "('CBFP', 1, '', 'X', NULL, '0001', %2), ('  RC', 1, '', 'X', NULL, '0001', %2), "
                           "('  FC', 1, '', 'X', '0001', '0001', %2)")
                .arg(orders)
                .arg(tenth / 2));
    run(db, QStringLiteral("COMMIT"));
    run(db, QStringLiteral("ANALYZE"));
    sqlite3_close(db);
    return path;
}

bench::Databases g_databases; // by size name

void connect(const Size& size)
{
    if (g_databases.connect(QLatin1String(size.name))) runValues().UsuarioLogeado = QStringLiteral("BENCH");
}

// The database handle under the shared connection.
sqlite3* connectionHandle()
{
    const QVariant handle = QSqlDatabase::database(ConexionDatos().connectionName(), false).driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) fail(QStringLiteral("no SQLite handle"));
    return *static_cast<sqlite3* const*>(handle.constData());
}

std::set<std::string> g_traced;

int traceStatement(unsigned type, void*, void* statement, void*)
{
    if (type != SQLITE_TRACE_STMT) return 0;
    if (char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement))) {
        g_traced.insert(sql);
        sqlite3_free(sql);
    }
    return 0;
}

// Runs `calls` with every statement traced, then explains each statement: the plan steps that read a
// table or an index from end to end are printed. Returns the number of such statements.
int explainTraced(const std::function<void()>& calls, int& statements)
{
    sqlite3* db = connectionHandle();
    g_traced.clear();
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, traceStatement, nullptr);
    calls();
    sqlite3_trace_v2(db, 0, nullptr, nullptr);

    int scanning = 0;
    statements = 0;
    for (const std::string& sql : g_traced) {
        sqlite3_stmt* plan = nullptr;
        if (sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &plan, nullptr) != SQLITE_OK) continue;
        ++statements;
        std::string scans;
        while (sqlite3_step(plan) == SQLITE_ROW) {
            const std::string detail = reinterpret_cast<const char*>(sqlite3_column_text(plan, 3));
            if (detail.rfind("SCAN", 0) == 0 && detail != "SCAN CONSTANT ROW") scans += "    " + detail + "\n";
        }
        sqlite3_finalize(plan);
        if (scans.empty()) continue;
        ++scanning;
        std::printf("scan in: %s\n%s", sql.c_str(), scans.c_str());
    }
    return scanning;
}

// One numbering call as the console makes it; the branch, number and letter handed back.
QString numberOnce(const QString& tc)
{
    QString sucursal, numero, letra = QStringLiteral("X");
    Obtener_Nro_Comprobante(tc, sucursal, numero, letra, nullptr, true, QString(), runValues().UnidadNegocio);
    return sucursal + numero + letra;
}

void numbering(benchmark::State& state, const Size& size, QString tc)
{
    connect(size);
    QString key;
    for (auto _ : state) {
        key = numberOnce(tc);
        benchmark::DoNotOptimize(key);
    }
    state.SetLabel(qPrintable(key));
}

// One lookup of `typed`; `codigo` receives the code as the lookup leaves it.
bool lookupOnce(const QString& typed, const QString& supplier, const QString& list, QString& codigo)
{
    codigo = typed;
    QString descripcion, unidad, lote;
    bool porBarra = false;
    double cantidad = 0;
    Currency importe;
    int aviso = 0;
    Recordset rs;
    return BuscaArticulo(codigo, rs, true, porBarra, descripcion, supplier, unidad, list, cantidad, importe, lote,
                         QString(), aviso);
}

// The code of the article in the middle of the table, as `codeOf` writes it.
void lookup(benchmark::State& state, const Size& size, QString (*codeOf)(int), QString supplier, QString list)
{
    connect(size);
    const QString typed = codeOf(size.articles / 2);
    bool found = false;
    QString codigo;
    for (auto _ : state) {
        found = lookupOnce(typed, supplier, list, codigo);
        benchmark::DoNotOptimize(found);
    }
    state.SetLabel(found ? qPrintable(QStringLiteral("found ") + codigo.trimmed()) : "not found");
}

QString byId(int n)
{
    return QString::number(n);
}
QString byQuantityAndId(int n)
{
    return QStringLiteral("3*%1").arg(n);
}
QString byBarcode(int n)
{
    return QStringLiteral("779%1").arg(n, 10, 10, QLatin1Char('0'));
}
QString byFourthBarcode(int n)
{
    return QStringLiteral("5%1").arg(n, 12, 10, QLatin1Char('0'));
}
QString bySupplierList(int n)
{
    return QStringLiteral("L-%1").arg(n);
}
QString bySupplierCode(int n)
{
    return QStringLiteral("P-%1").arg(n);
}
QString missing(int)
{
    return QStringLiteral("NO-EXISTE");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ScriptedDialogs dialogs; // a box would be a fault here: it is counted, never waited for
    benchmark::Initialize(&argc, argv);

    QTemporaryDir folder;
    if (!folder.isValid()) fail(QStringLiteral("no temporary folder"));
    for (const Size& size : {kSmall, kLarge})
        g_databases.add(QLatin1String(size.name), build(folder.path(), size));

    // Orders, trips, stock vouchers, purchase orders, receipts with entries, cash receipts, a type whose
    // control row is dropped, and invoices from the user's branch.
    const char* const types[] = {"NP", "VJ", "AJP", "OC", "CB", "CBFP", "RC", "FC"};
    const struct {
        const char* name;
        QString (*code)(int);
        const char *supplier, *list;
    } lookups[] = {
        {"id", byId, "", ""},
        {"quantity*id", byQuantityAndId, "", ""},
        {"barcode", byBarcode, "", ""},
        {"barcode4", byFourthBarcode, "", ""},
        {"supplier-list", bySupplierList, "211010001", "0005"},
        {"supplier-code", bySupplierCode, "211010001", ""},
        {"miss", missing, "211010001", ""},
    };

    // Every statement the calls run, explained on the large database.
    connect(kLarge);
    int explained = 0;
    const int scanning = explainTraced(
        [&] {
            for (const char* tc : types)
                numberOnce(QString::fromLatin1(tc));
            QString codigo;
            for (const auto& l : lookups)
                lookupOnce(l.code(kLarge.articles / 2), QString::fromLatin1(l.supplier), QString::fromLatin1(l.list),
                           codigo);
        },
        explained);

    for (const Size& size : {kSmall, kLarge}) {
        for (const char* tc : types) {
            const std::string name = std::string("numbering/") + tc + "/" + size.name;
            benchmark::RegisterBenchmark(name.c_str(), numbering, size, QString::fromLatin1(tc));
        }
        for (const auto& l : lookups) {
            const std::string name = std::string("BuscaArticulo/") + l.name + "/" + size.name;
            benchmark::RegisterBenchmark(name.c_str(), lookup, size, l.code, QString::fromLatin1(l.supplier),
                                         QString::fromLatin1(l.list));
        }
    }

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    resetSharedObjects();
    const std::map<std::string, double> times = reporter.medians();

    double worst = 0;
    std::string worstName;
    for (const auto& [name, time] : times) {
        const auto cut = name.rfind("/large");
        if (cut == std::string::npos || cut + 6 != name.size()) continue;
        const auto small = times.find(name.substr(0, cut) + "/small");
        if (small == times.end() || small->second <= 0) continue;
        const double ratio = time / small->second;
        std::printf("%-36s large / small: %.2f\n", name.substr(0, cut).c_str(), ratio);
        if (ratio > worst) {
            worst = ratio;
            worstName = name.substr(0, cut);
        }
    }
    const bool clean = bench::noBoxes(dialogs);
    std::printf("statements explained: %d, reading a whole table or index: %d\n", explained, scanning);
    std::printf("largest: %s\n", worstName.c_str());
    std::printf("ratio: %.2f\n", worst);
    return clean ? 0 : 1;
}
