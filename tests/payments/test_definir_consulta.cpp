/*
 * Checks how DefinirConsulta turns a table name into its description, code and extra columns, and
 * when it also opens a list to choose from. The strings go in and come back through the same
 * variables. Whether a list opens depends on the list flag, on consultas.qlr in the program folder
 * and on the programs the INI excludes, so the fixture swaps in a temporary program folder and the
 * tests write the files they need there. The modal operator reads `pick` and adds to `shown`, so
 * both must be set or cleared before the call under test.
 */
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>

#include "platform/ModalSeam.h"
#include "PaymentMeansFixture.h"
#include "core/Startup.h"
#include "erplib/VentanaConsulta.h"
#include "payments/Def_QConsulta.h"

namespace
{

// A program folder of the test's own, with or without the query catalogue and an INI naming the programs
// that keep their own lookups. The lookup window is played through its test hook: each list shown is
// recorded (its columns) and the row holding `pick` in any column is chosen; none: the window is closed.
class DefinirConsultaTest : public PaymentMeansTest
{
protected:
    void SetUp() override
    {
        PaymentMeansTest::SetUp();
        setApplicationPath(m_folder.path());
        // The operator captures this fixture, so it must be taken out again before the fixture is
        // destroyed; TearDown does that.
        workstation::setModalOperator([this](QDialog& dialog) {
            auto* lista = dialog.findChild<QTableView*>(QStringLiteral("Lista"));
            ASSERT_TRUE(lista);
            const QAbstractItemModel* model = lista->model();
            QStringList columns;
            for (int c = 0; c < model->columnCount(); ++c)
                columns << model->headerData(c, Qt::Horizontal).toString();
            // One string per dialog, such as "DESCRIPCION,CODIGO", so the size of `shown` is also
            // the number of lists opened.
            shown << columns.join(',');
            // Rows are searched from the top and the first cell whose whole text equals `pick`
            // wins; "TREBOL" does not match "SUPERMERCADO EL TREBOL S.R.L.".
            for (int r = 0; r < model->rowCount(); ++r) {
                for (int c = 0; c < model->columnCount(); ++c) {
                    // An empty `pick` has to be ruled out first, or a blank cell would count as
                    // the chosen one.
                    if (!pick.isEmpty() && model->index(r, c).data().toString() == pick) {
                        lista->setCurrentIndex(model->index(r, c));
                        dialog.accept();
                        return;
                    }
                }
            }
            // Reached when no cell matched: without it the modal dialog would be left open with
            // nobody to close it.
            dialog.reject();
        });
    }

    // Runs before m_folder is destroyed, so the application path no longer names the folder when
    // it is deleted.
    void TearDown() override
    {
        workstation::setModalOperator(nullptr);
        setApplicationPath(QString());
        PaymentMeansTest::TearDown();
    }

    // A failed ASSERT leaves only this helper, not the test that called it. The file is closed on
    // return, so its bytes are there for the next DefinirConsulta.
    void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(QDir(m_folder.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Nothing removes the catalogue again within a test, so a case that needs it absent has to run
    // before this call.
    void withCatalogue() { writeFile("consultas.qlr", QByteArray(1202, ' ')); }
    // Opening for writing empties the file, so each call replaces the earlier list of programs
    // instead of adding to it.
    void excluding(const QString& programs)
    {
        writeFile("CN000pr.INI", "[Consultas]\r\nProgramasSinListaDeConsultas=" + programs.toLatin1() + "\r\n");
    }
    // Read from the running binary, so the exclusion cases hold under whatever name the tests are
    // built.
    static QString thisProgram() { return QFileInfo(QCoreApplication::applicationFilePath()).fileName(); }

    QStringList shown;
    QString pick;

private:
    QTemporaryDir m_folder;
};

} // namespace

// The columns each rule gives, with no list shown (no catalogue, no list flag). The caller's columns come in
// as "D", "C" and "E".
TEST_F(DefinirConsultaTest, TheRulesByNameAndFamily)
{
    // The comparisons below are case-sensitive, so "codigo" and "CODIGO" are different
    // expectations. An empty extra means the rule blanks the caller's "E"; the last four rows
    // match no rule and keep "D", "C" and "E". Only the first two rows change the table name.
    const struct {
        const char *tabla, *tablaFinal, *descripcion, *codigo, *extra;
    } cases[] = {
        {"TA_COMPROBANTES", "VT_TA_Cpte", "Descripcion", "Codigo", ""},
        {"v_ta_cpte", "VT_TA_Cpte", "Descripcion", "Codigo", ""},
        {"V_TA_PERCEPCION", "V_TA_PERCEPCION", "DESCRIPCION", "IDPERCEPCION", ""},
        {"V_TA_RETENCIONES", "V_TA_RETENCIONES", "DESCRIPCION", "IDRETENCION", ""},
        {"V_TA_UnidadNegocio", "V_TA_UnidadNegocio", "DESCRIPCION", "CODIGO", ""},
        {"V_TA_POLITICAPRECIOS", "V_TA_POLITICAPRECIOS", "Descripcion", "codigo", ""},
        {"V_TA_CATEGORIAARTICULO", "V_TA_CATEGORIAARTICULO", "DESCRIPCION", "idcategoria", ""},
        {"v_ta_bancos", "v_ta_bancos", "DESCRIPCION", "IDbanco", ""},
        {"V_TA_Unidad", "V_TA_Unidad", "DESCRIPCION", "IDUnidad", ""},
        {"V_TA_Tareas", "V_TA_Tareas", "DESCRIPCION", "IDTarea", ""},
        {"V_TA_Tecnicos", "V_TA_Tecnicos", "NOMBRE", "IDTecnico", ""},
        {"V_TA_CPRA_VTA", "V_TA_CPRA_VTA", "DESCRIPCION", "IDCOND_CPRA_VTA", ""},
        {"V_TA_TipoArticulo", "V_TA_TipoArticulo", "DESCRIPCION", "IDTIPO", ""},
        {"V_TA_Cajas", "V_TA_Cajas", "DESCRIPCION", "IDCajas", ""},
        {"P_MA_Empresas", "P_MA_Empresas", "NombreEmpresa", "IDEmpresa", ""},
        {"P_TA_TITULOs", "P_TA_TITULOs", "Descripcion", "IDTITULO", ""},
        {"P_TA_Areas", "P_TA_Areas", "Descripcion", "IDAreas", ""},
        {"P_SINDICATOS", "P_SINDICATOS", "Descripcion", "IdSindicato", ""},
        {"P_TA_Funciones", "P_TA_Funciones", "DESCRIPCION", "IDFunciones", ""},
        {"TA_Rubros", "TA_Rubros", "DESCRIPCION", "IDRubro", ""},
        {"TA_TipoArticulo", "TA_TipoArticulo", "DESCRIPCION", "IDTIPO", ""},
        {"P_MA_Clientes", "P_MA_Clientes", "RAZON_SOCIAL", "IDCLIENTE", ""},
        {"TA_Cpte", "TA_Cpte", "DESCRIPCION", "CODIGO", "DESCRIPCION"},
        {"V_TA_VENDEDORES", "V_TA_VENDEDORES", "NOMBRE", "idvendedor", "NOMBRE"},
        {"V_MA_ARTICULOS", "V_MA_ARTICULOS", "DESCRIPCION", "IDARTICULO", "DESCRIPCION"},
        {"V_MV_COTIZAR", "V_MV_COTIZAR", "COT_OBSERVACIONES", "IDARTICULO", "COT_OBSERVACIONES"},
        {"MA_MODELOS", "MA_MODELOS", "NOMBRE", "NOMBRE", "NOMBRE"},
        {"MA_CHOFERES", "MA_CHOFERES", "APELLIDO", "CODIGO", "NOMBRES"},
        {"MA_DESTINATARIOS", "MA_DESTINATARIOS", "NOMBRE", "CODIGO", "NOMBRE"},
        {"MA_VEHICULOS", "MA_VEHICULOS", "PATENTE", "PATENTE", "MODELO"},
        {"MV_EJERCICIOS", "MV_EJERCICIOS", "DESCRIPCION", "PERIODO", "DESCRIPCION"},
        {"TA_USUARIOS", "TA_USUARIOS", "NOMBRE", "NOMBRE", ""},
        {"TA_MONEDAS", "TA_MONEDAS", "DESCRIPCION", "CODIGO", "DESCRIPCION"},
        {"MA_CLIENTES", "MA_CLIENTES", "Razon_Social", "Codigo", "Codigo_sucursal"},
        {"ma_proveedores", "ma_proveedores", "Razon_Social", "Codigo", "Razon_Social"},
        {"MA_CONTACTOS", "MA_CONTACTOS", "Razon_Social", "Codigo", "Razon_Social"},
        {"MA_CUENTAS", "MA_CUENTAS", "Descripcion", "Codigo", "Descripcion"},
        {"[MA_CAMPOS]", "[MA_CAMPOS]", "nombre", "Codigo", "nombre"},
        {"MV_PROYECTOS", "MV_PROYECTOS", "ASUNTO", "ID", "ASUNTO"},
        {"V_TA_MONEDAS", "V_TA_MONEDAS", "D", "C", "E"},
        {"[MA_OTRA]", "[MA_OTRA]", "D", "C", "E"},
        {"MV_STOCK", "MV_STOCK", "D", "C", "E"},
        {"FECHA", "FECHA", "D", "C", "E"},
    };
    for (const auto& c : cases) {
        // Fresh strings for each row: reused ones would bring in the columns the previous rule
        // wrote.
        QString tabla = c.tabla, descripcion = "D", codigo = "C", extra = "E";
        DefinirConsulta(tabla, descripcion, codigo, extra, false, "WHERE 1 = 1");
        EXPECT_EQ(tabla, c.tablaFinal) << c.tabla;
        EXPECT_EQ(descripcion, c.descripcion) << c.tabla;
        EXPECT_EQ(codigo, c.codigo) << c.tabla;
        EXPECT_EQ(extra, c.extra) << c.tabla;
    }
    EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
}

// With the catalogue in the program folder the lookup shows its own list and hands back the chosen code.
TEST_F(DefinirConsultaTest, WithTheCatalogueTheListIsShownHere)
{
    withCatalogue();
    // The list opens although the flag is false. An empty expected code means the window was
    // closed: the pick is outside the condition, is blank, or is only part of a cell's text. The
    // bank's code comes back with its leading blanks, "   7".
    const struct {
        const char *tabla, *descripcion, *pick, *condicion;
        QString list, codigo;
    } cases[] = {
        {"MA_CUENTAS", "", "CAJA CENTRAL", "WHERE CODIGO LIKE '1110%'", "DESCRIPCION,CODIGO", "111010001"},
        {"MA_CUENTAS", "", "ALMACEN DON PEPE", "WHERE CODIGO LIKE '1110%'", "DESCRIPCION,CODIGO", ""},
        {"MA_CUENTAS", "", "", "", "DESCRIPCION,CODIGO", ""},
        {"vt_clientes", "RAZON_SOCIAL", "TREBOL", "", "RAZON_SOCIAL,CODIGO", ""},
        {"VT_CLIENTES", "RAZON_SOCIAL", "SUPERMERCADO EL TREBOL S.R.L.", "", "RAZON_SOCIAL,CODIGO", "112010002"},
        {"v_ta_bancos", "", "BANCO PROVINCIAL", "", "DESCRIPCION,IdBanco", "   7"},
    };
    for (const auto& c : cases) {
        shown.clear();
        pick = c.pick;
        // The code goes in as "NOMBRE", so an empty result proves that closing the window clears
        // it rather than leaving it untouched.
        QString tabla = c.tabla, descripcion = c.descripcion, codigo = "NOMBRE", extra;
        DefinirConsulta(tabla, descripcion, codigo, extra, false, c.condicion);
        EXPECT_EQ(shown, QStringList{c.list}) << c.tabla << " " << c.pick;
        EXPECT_EQ(codigo, c.codigo) << c.tabla << " " << c.pick;
    }

    // A table no rule knows, given no columns (the payment grid's due date, "FECHA"), has nothing to list.
    {
        shown.clear();
        QString tabla = "FECHA", descripcion, codigo, extra;
        // The list flag is on and the catalogue is present, and still no window opens.
        DefinirConsulta(tabla, descripcion, codigo, extra, true, "");
        EXPECT_TRUE(shown.isEmpty());
        EXPECT_EQ(codigo, "");
    }

    // The ERP's programs that keep their own lookups: no list, only the columns.
    excluding("OTRO.EXE; " + thisProgram().toUpper() + ".exe");
    // The program stands second in the INI, in capitals and with ".exe" added, so the match has to
    // overlook case, the suffix and the blank after the semicolon.
    shown.clear();
    QString tabla = "MA_CUENTAS", descripcion, codigo, extra;
    DefinirConsulta(tabla, descripcion, codigo, extra, false, "");
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(codigo, "Codigo");
    // Only the INI changes between the two calls, so the list that now opens shows that the
    // exclusion is not remembered from the call before.
    excluding("OTRO.EXE");
    DefinirConsulta(tabla, descripcion, codigo, extra, false, "");
    EXPECT_EQ(shown.size(), 1);
}

// Without the catalogue (or in an excluded program) the list flag shows the list of the statement itself.
TEST_F(DefinirConsultaTest, TheListFlagShowsTheStatement)
{
    // The order matters: the catalogue written in the second turn stays in the folder, so the turn
    // without it comes first.
    for (const bool catalogue : {false, true}) {
        if (catalogue) {
            withCatalogue();
            excluding(thisProgram());
        }
        shown.clear();
        pick = "BANCO DE LA NACION";
        QString tabla = "V_TA_BANCOS", descripcion, codigo, extra;
        DefinirConsulta(tabla, descripcion, codigo, extra, true, "");
        EXPECT_EQ(shown, QStringList{"DESCRIPCION,IdBanco"}) << catalogue;
        // The code as stored, right-aligned in 4 characters: "11" comes back as "  11".
        EXPECT_EQ(codigo, "  11") << catalogue;

        // A table without a rule and a blank description column: " * ".
        shown.clear();
        // An account code that the supplier list does not hold, so the operator finds no row and
        // closes the window.
        pick = "112010001";
        tabla = "VT_PROVEEDORES", descripcion = " ", codigo = "CODIGO";
        DefinirConsulta(tabla, descripcion, codigo, extra, true, "");
        EXPECT_EQ(descripcion, " * ");
        ASSERT_EQ(shown.size(), 1);
        // " * " brings every column of the table, so only the first ones are checked; the code
        // column leads.
        EXPECT_TRUE(shown[0].startsWith("CODIGO,CTACODIGO,RAZON_SOCIAL,")) << shown[0].toStdString();
        EXPECT_EQ(codigo, "") << "no supplier has that code";
    }
}
