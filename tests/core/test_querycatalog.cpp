/*
 * Exercises a catalogue of fixed-width records that maps a table name to its column list and an
 * optional condition. The Catalogue helper points the shared lookup window at a file in its own
 * folder; tests then either let CreaArchivoConsultas fill it or write records by hand, and read it
 * back through CamposConsulta and catalogueCondition. Records are searched in file order, so their
 * position can decide the answer.
 */
#include <QFile>

#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "core/QueryCatalog.h"
#include "core/RunValues.h"
#include "erplib/SharedObjects.h"
#include "erplib/VentanaConsulta.h"

namespace
{

// One record as an installation's editor would leave it.
QByteArray record(const QByteArray& descripcion, const QByteArray& tabla, const QByteArray& campos,
                  const QByteArray& campos2 = QByteArray())
{
    // The last argument cuts longer text, so a field keeps its width whatever it is given. A
    // record is therefore 100 + 100 + 500 + 500 + 2 = 1202 bytes.
    const auto field = [](QByteArray text, int width) { return text.leftJustified(width, ' ', true); };
    return field(descripcion, 100) + field(tabla, 100) + field(campos, 500) + field(campos2, 500) + "\r\n";
}

// A catalogue file in a program folder of its own, given to the lookup window as start-up gives it.
struct Catalogue {
    Catalogue()
    {
        // The reset comes first, since the path set next lives in a shared object and would be
        // lost with it. The members are already built when this body runs, so path() can use the
        // folder.
        resetSharedObjects();
        VentanaConsulta().ArchivoConsultas = path();
    }
    ~Catalogue() { resetSharedObjects(); }
    QString path() const { return folder.filePath("consultas.qlr"); }
    // Opening with WriteOnly empties an existing file, so a second call replaces the catalogue.
    // The file is closed when f leaves scope, before a lookup reads it.
    void write(const QByteArray& bytes) const
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that can't be opened gives an empty array, the same as an empty file.
    QByteArray bytes() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    std::pair<QString, QString> lookup(const QString& tabla, const QString& campos = QString()) const
    {
        QString c = campos;
        // The seed makes an untouched output visible: a lookup that finds nothing must set it to
        // an empty text, not leave "previous".
        QString first = "previous";
        CamposConsulta(tabla, c, first);
        return {c, first};
    }
    ScopedProgramFolder folder;
};

// The order is part of the expectation, because the whole file is compared as one block.
const QByteArray defaultRecords =
    record("ARTICULOS", "V_MA_ARTICULOS", "|DESCRIPCION|IDARTICULO|") +
    record("CLIENTES", "VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|CONTACTO|") +
    record("PROVEEDORES", "VT_PROVEEDORES", "|RAZON_SOCIAL|CODIGO|") +
    record("CONTACTOS", "MA_CONTACTOS", "|Nombre_y_Apellido|Domicilio|Localidad|Telefono|") +
    record("VENDEDORES", "V_TA_VENDEDORES", "|NOMBRE|IDVENDEDOR|") +
    record("TECNICOS", "V_TA_TECNICOS", "|NOMBRE|IDTECNICO|") +
    record("MANTENIMIENTOS", "V_MA_MANTENIMIENTOS", "|DESCRIPCION|CODIGO|") +
    record("CUENTAS", "MA_CUENTAS", "|DESCRIPCION|CODIGO|") + record("TAREAS", "V_TA_Tareas", "|Descripcion|IdTarea|") +
    record("UnidadNegocio", "V_TA_UnidadNegocio", "|Descripcion|Codigo|") +
    record("DEPOSITO", "V_TA_DEPOSITO", "|Descripcion|IdDeposito|");

} // namespace

TEST(QueryCatalog, NewFileHoldsTheElevenDefaultRecordsByteForByte)
{
    Catalogue catalogue;
    CreaArchivoConsultas();
    const QByteArray bytes = catalogue.bytes();
    // Eleven records of 1202 bytes each.
    ASSERT_EQ(bytes.size(), 13222);
    EXPECT_EQ(bytes, defaultRecords);
    EXPECT_TRUE(bytes.startsWith("ARTICULOS" + QByteArray(91, ' ') + "V_MA_ARTICULOS"));
    // Offset 700 is where the second column field starts, after 100 + 100 + 500. It is blank in
    // the default records, and the line end follows at 1200.
    EXPECT_EQ(bytes.mid(700, 500), QByteArray(500, ' '));
    EXPECT_EQ(bytes.mid(1200, 2), "\r\n");
}

// The file has 1202 + 12 bytes, which is one whole record and a remainder. Writing starts at byte
// 1202, so the tail is overwritten and later records stay aligned.
TEST(QueryCatalog, RecordsGoAfterTheLastWholeRecord)
{
    Catalogue catalogue;
    const QByteArray own = record("PROPIO", "MI_VISTA", "|A|B|");
    catalogue.write(own + "partial tail");
    CreaArchivoConsultas();
    EXPECT_EQ(catalogue.bytes(), own + defaultRecords);
}

// Table names match without regard to case or outer blanks. STK_MA_ARTICULOS has no default
// record: it borrows the columns of V_MA_ARTICULOS under its own prefix and gains Deposito, plus
// Stock and PuntoPedido when the run value asks for them.
TEST(QueryCatalog, ColumnListsOfTheDefaultFile)
{
    Catalogue catalogue;
    CreaArchivoConsultas();
    const struct {
        QString tabla;
        bool stock;
        QString campos, first;
    } cases[] = {
        {"VT_CLIENTES", false, "RAZON_SOCIAL,CODIGO,CONTACTO", "RAZON_SOCIAL"},
        {" vt_clientes ", false, "RAZON_SOCIAL,CODIGO,CONTACTO", "RAZON_SOCIAL"},
        {"V_MA_ARTICULOS", false, "V_MA_ARTICULOS.DESCRIPCION,V_MA_ARTICULOS.IDARTICULO", "V_MA_ARTICULOS.DESCRIPCION"},
        {"STK_MA_ARTICULOS", false, "STK_MA_ARTICULOS.DESCRIPCION,STK_MA_ARTICULOS.IDARTICULO,Deposito",
         "STK_MA_ARTICULOS.DESCRIPCION"},
        {"STK_MA_ARTICULOS", true,
         "STK_MA_ARTICULOS.DESCRIPCION,STK_MA_ARTICULOS.IDARTICULO,Deposito,Stock,PuntoPedido",
         "STK_MA_ARTICULOS.DESCRIPCION"},
        {"MA_CONTACTOS", false, "Nombre_y_Apellido,Domicilio,Localidad,Telefono", "Nombre_y_Apellido"},
        {"NO_HAY", false, "*", ""},
    };
    for (const auto& c : cases) {
        runValues().MostrarStockenConsultas = c.stock;
        const auto [campos, first] = catalogue.lookup(c.tabla);
        EXPECT_EQ(campos, c.campos) << c.tabla.toStdString();
        EXPECT_EQ(first, c.first) << c.tabla.toStdString();
    }
    // Without a record the caller's list stays.
    EXPECT_EQ(catalogue.lookup("NO_HAY", "A,B").first, "A,B");
}

TEST(QueryCatalog, EditedRecords)
{
    Catalogue catalogue;
    const QByteArray stockOwn = record("STOCK PROPIO", "STK_MA_ARTICULOS", "|IDARTICULO|DESCRIPCION|");
    const QByteArray articles = record("ARTICULOS", "V_MA_ARTICULOS", "|DESCRIPCION|IDARTICULO|");
    // Characters 0 and 255 around a table name, as a hand edit may leave them.
    const QByteArray marked = QByteArray("\xFF") + "VT_PROVEEDORES" + '\0' + '\xFF';
    catalogue.write(record("EDITADO", marked, "|CODIGO|RAZON_SOCIAL|", "Dada_De_Baja = 0") + articles + stockOwn +
                    record("UNA", "SOLA", "|CODIGO|"));

    EXPECT_EQ(catalogue.lookup("vt_proveedores"), std::make_pair(QString("CODIGO,RAZON_SOCIAL"), QString("CODIGO")));
    // The condition is read from the record's fourth field. A table without a record yields an
    // empty text.
    EXPECT_EQ(catalogueCondition(" VT_Proveedores"), "Dada_De_Baja = 0");
    EXPECT_EQ(catalogueCondition("VT_CLIENTES"), "");
    // The article record comes first, so the stock lookup borrows it.
    runValues().MostrarStockenConsultas = false;
    EXPECT_EQ(catalogue.lookup("STK_MA_ARTICULOS").first,
              "STK_MA_ARTICULOS.DESCRIPCION,STK_MA_ARTICULOS.IDARTICULO,Deposito");
    // A single column is its own first column.
    EXPECT_EQ(catalogue.lookup("SOLA"), std::make_pair(QString("CODIGO"), QString("CODIGO")));

    // The stock lookup's own record placed first wins, without the depot columns.
    catalogue.write(stockOwn + articles);
    // The same object sees the rewritten file at once, so the lookup reads the file each time.
    // This record is used as it stands, in its own column order.
    EXPECT_EQ(catalogue.lookup("STK_MA_ARTICULOS"),
              std::make_pair(QString("STK_MA_ARTICULOS.IDARTICULO,STK_MA_ARTICULOS.DESCRIPCION"),
                             QString("STK_MA_ARTICULOS.IDARTICULO")));
}

// A missing file behaves like a missing record. The last check shows that looking something up
// does not create the file.
TEST(QueryCatalog, MissingFileLeavesTheCallersList)
{
    Catalogue catalogue;
    EXPECT_EQ(catalogue.lookup("VT_CLIENTES"), std::make_pair(QString("*"), QString("")));
    EXPECT_EQ(catalogue.lookup("VT_CLIENTES", "A,B").first, "A,B");
    EXPECT_EQ(catalogueCondition("VT_CLIENTES"), "");
    EXPECT_FALSE(catalogueFileExists(catalogue.path()));
}
