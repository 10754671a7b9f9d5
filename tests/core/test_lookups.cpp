/*
 * Checks the lookups that screens build on: filter text from a list of values, digit widths of the
 * chart of accounts, searches for accounts and records, the server's clock, and the customer
 * lookup window. The functions work on the shared connection that TestDatabase sets up, and some
 * leave their results in the shared run values or in VentanaConsulta. The window is modal, so a
 * LookupOperator must be in place before SubConsultaLike is called; it notes the listed rows and
 * then picks one or closes.
 */
#include <QAbstractItemModel>
#include <QDialog>
#include <QTableView>

#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "common/TestSupport.h"
#include "core/Lookups.h"
#include "core/QueryCatalog.h"
#include "core/RunValues.h"
#include "erplib/ConexionDatos.h"
#include "erplib/Recordset.h"
#include "erplib/SharedObjects.h"
#include "erplib/VentanaConsulta.h"
#include "platform/Dialogs.h"
#include "platform/ModalSeam.h"

TEST(ArmaFiltroLista, BuildsTheConditionFromTheArray)
{
    // The blank in front belongs to the field name and is kept, which is why two blanks follow
    // each OR in the expected texts.
    const QString f = " mv_asientos.estado";
    // The lower bound is the index of the first value, and the condition starts at index 0. With
    // -1, "a" has index -1 and is left out, so b and c remain. With 1 or -2 there is no index 0,
    // and the result is 1=1, a condition that holds for each row. Skipping empty values also drops
    // blank ones, but not the first: "", " " and "4" leave two terms.
    const struct {
        const char* name;
        QStringList values;
        QString quote;
        QVariant withNull;
        bool skipEmpty;
        int lowerBound;
        QString expected;
    } cases[] = {
        {"viewer's states",
         {"1", "2", "3"},
         "",
         false,
         false,
         0,
         " mv_asientos.estado=1 OR  mv_asientos.estado=2 OR  mv_asientos.estado=3"},
        {"one element", {"7"}, "", false, false, 0, " mv_asientos.estado=7"},
        {"quoted, quote doubled inside",
         {"A", "O'X"},
         "'",
         false,
         false,
         0,
         " mv_asientos.estado='A' OR  mv_asientos.estado='O''X'"},
        {"empty ones kept",
         {"1", "", "4"},
         "",
         false,
         false,
         0,
         " mv_asientos.estado=1 OR  mv_asientos.estado= OR  mv_asientos.estado=4"},
        {"empty ones skipped, the first always kept",
         {"", " ", "4"},
         "",
         false,
         true,
         0,
         " mv_asientos.estado= OR  mv_asientos.estado=4"},
        {"with nulls", {"1"}, "", true, false, 0, " mv_asientos.estado=1 OR  mv_asientos.estado is null "},
        {"include-null left out", {"1"}, "", QVariant(), false, 0, " mv_asientos.estado=1"},
        {"no elements", {}, "", false, false, 0, "1=1"},
        {"lower bound above 0", {"1", "2"}, "", false, false, 1, "1=1"},
        {"negative lower bound starts at element 0",
         {"a", "b", "c"},
         "",
         false,
         false,
         -1,
         " mv_asientos.estado=b OR  mv_asientos.estado=c"},
        {"no element 0", {"a", "b"}, "", false, false, -2, "1=1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ArmaFiltroLista(f, "=", c.values, " OR ", c.quote, c.withNull, c.skipEmpty, c.lowerBound), c.expected)
            << c.name;
}

TEST(PlanCuentas, DigitsAndLevelEnds)
{
    TestDatabase db;
    CargaDigitosPlanCuentas();
    CargaNivelesPlanCuentas();
    // A reference, so the later loads are seen through it without fetching the run values again.
    const RunValues& rv = runValues();
    EXPECT_EQ(QList<short>({rv.DigitosCapitulo, rv.DigitosSubCapitulo, rv.DigitosRubro, rv.DigitosSubRubro,
                            rv.DigitosCuenta, rv.DigitosSubCuenta, rv.DigitosTotal}),
              QList<short>({1, 1, 2, 2, 3, 3, 12}));
    // Each level ends at the running sum of the widths: 1, 1+1=2, 2+2=4, 4+2=6, 6+3=9 and 9+3=12,
    // which is also the length of a full account code.
    EXPECT_EQ(QList<short>({rv.NivelCapitulo, rv.NivelSubCapitulo, rv.NivelRubro, rv.NivelSubRubro, rv.NivelCuenta,
                            rv.NivelSubCuenta, rv.LargoCuenta}),
              QList<short>({1, 2, 4, 6, 9, 12, 12}));

    // Missing and non-numeric widths count 0.
    db.exec("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'Digitos_Rubro'");
    db.exec("UPDATE TA_CONFIGURACION SET VALOR = 'x' WHERE CLAVE = 'Digitos_Cuenta'");
    CargaDigitosPlanCuentas();
    CargaNivelesPlanCuentas();
    // With the Rubro and Cuenta widths at 0 the sum is 1+1+0+2+0+3 = 7. A level of width 0 ends
    // where the one before it ends, which gives the 2, 4, 4 and 7 below.
    EXPECT_EQ(rv.DigitosTotal, 7);
    EXPECT_EQ(QList<short>({rv.NivelRubro, rv.NivelSubRubro, rv.NivelCuenta, rv.NivelSubCuenta}),
              QList<short>({2, 4, 4, 7}));
}

TEST(PlanCuentas, ASumBeyondTheIntegerRangeRaisesOverflow)
{
    TestDatabase db;
    // 32767 still fits a short by itself; it is the sum with the other widths, 9 + 32767 = 32776,
    // that goes past the limit.
    db.exec("UPDATE TA_CONFIGURACION SET VALOR = '32767' WHERE CLAVE = 'Digitos_SubCuenta'");
    for (auto* load : {&CargaDigitosPlanCuentas, &CargaNivelesPlanCuentas}) {
        try {
            load();
            // Reached only if the load returns normally, which would mean that the sum wrapped
            // round or was cut without notice.
            ADD_FAILURE() << "no overflow";
        } catch (const VbError& e) {
            EXPECT_EQ(e.Number(), VbError::Overflow);
        }
    }
    // 40000 is already too large for a short on its own, so this fails without regard to the other
    // widths.
    db.exec("UPDATE TA_CONFIGURACION SET VALOR = '40000' WHERE CLAVE = 'Digitos_SubCuenta'");
    EXPECT_THROW(CargaDigitosPlanCuentas(), VbError);
}

TEST(BuscaCuenta, ByCodeOrOptionalCode)
{
    // Adds an account whose code is the word CAJA, which is also the optional code of account
    // 111010001. The same text then leads to two different accounts depending on which column is
    // tried first.
    TestDatabase db(true, {"INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, CODIGOOPCIONAL, IMPUTABLE, Dada_De_Baja) "
                           "VALUES ('CAJA', 'CUENTA LLAMADA CAJA', NULL, 1, 0)"});
    ScopedErrorLog log;
    ScriptedDialogs dialogs;
    // The flag goes in as the column to try first and comes out as the column that matched.
    // DONPEPE fails as a code, matches as an optional code, and the caller's text is replaced by
    // 112010001. If neither column matches, the text and the flag stay as they were.
    const struct {
        QString code;
        bool optionalFirst;
        bool found;
        QString codeAfter;
        bool byOptional;
    } cases[] = {
        {"CAJA", false, true, "CAJA", false},          {"CAJA", true, true, "111010001", true},
        {"DONPEPE", false, true, "112010001", true},   {"112010003", true, true, "112010003", false},
        {"NOEXISTE", false, false, "NOEXISTE", false}, {"O'X", true, false, "O'X", true},
    };
    for (const auto& c : cases) {
        QString code = c.code;
        bool byOptional = c.optionalFirst;
        Recordset rs;
        EXPECT_EQ(BuscaCuenta(code, rs, true, byOptional), c.found) << c.code.toStdString();
        EXPECT_EQ(code, c.codeAfter) << c.code.toStdString();
        EXPECT_EQ(byOptional, c.byOptional) << c.code.toStdString();
        if (c.found) {
            EXPECT_EQ(rs.Fields("CODIGO").toString(), c.codeAfter);
        }
    }
    EXPECT_TRUE(dialogs.boxes().isEmpty());
}

TEST(BuscaRegistro, KeysComparedTrimmed)
{
    TestDatabase db;
    ScopedErrorLog log;
    ScriptedDialogs dialogs;
    Recordset rs;
    EXPECT_TRUE(BuscaRegistro("TA_USUARIOS", " demo ", "Nombre", &rs));
    // The recordset passed in is left on the row found, so its other fields can be read without a
    // second query.
    EXPECT_EQ(rs.Fields("UNEGOCIO").toString(), "   1");
    EXPECT_TRUE(BuscaRegistro("TA_UNIDADNEGOCIO", "2", "CODIGO"));
    EXPECT_FALSE(BuscaRegistro("TA_USUARIOS", "nadie", "Nombre", &rs));
    // The apostrophes must be treated as part of the value; if they ended the literal, the OR
    // would match a user and the result would be true.
    EXPECT_FALSE(BuscaRegistro("TA_USUARIOS", "x' OR '1'='1", "Nombre"));
    EXPECT_TRUE(BuscaRegistro("MA_CUENTAS", "112010025", "CODIGO"));
    // The same account was found one line earlier; the extra condition is what rules it out, since
    // the account is closed.
    EXPECT_FALSE(BuscaRegistro("MA_CUENTAS", "112010025", "CODIGO", nullptr, 8, "Dada_De_Baja = 0"));
    EXPECT_TRUE(BuscaRegistro("MA_CUENTAS", 1, "Dada_De_Baja", nullptr, 3));
    EXPECT_TRUE(dialogs.boxes().isEmpty());

    // A database error shows the Abort, Retry, Ignore box.
    dialogs.queueAnswer(vb::vbAbort);
    // The missing table raises the error, and Abort ends the search as "not found", so a caller
    // cannot tell this from an absent key by the result alone.
    EXPECT_FALSE(BuscaRegistro("NO_TABLA", "1", "CODIGO"));
    ASSERT_EQ(dialogs.boxes().size(), 1);
    EXPECT_EQ(dialogs.boxes()[0].buttons, vb::vbAbortRetryIgnore | vb::vbCritical);
    EXPECT_TRUE(dialogs.boxes()[0].title.contains("BuscaRegistro"));
}

TEST(FechaServidor, ReadsTheServersClock)
{
    TestDatabase db;
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const QDateTime fecha = FechaServidor();
    EXPECT_TRUE(fecha.isValid());
    // Together with the second taken off above, this allows two seconds, so a server time without
    // fractions of a second still passes.
    EXPECT_GE(fecha, before.addSecs(-1));
}

namespace
{

// The lookup window as the operator uses it: the rows it lists, and the row picked (-1: closed).
struct LookupOperator {
    explicit LookupOperator(int pick)
    {
        // The lambda writes to this object's list, so the object must outlive the modal call; the
        // destructor removes the lambda. Use one at a time, each in its own block, as there is a
        // single operator slot.
        workstation::setModalOperator([this, pick](QDialog& dialog) {
            auto* lista = dialog.findChild<QTableView*>("Lista");
            ASSERT_NE(lista, nullptr);
            QAbstractItemModel* model = lista->model();
            // The rows are noted before the dialog is accepted or rejected, while the model still
            // belongs to an open window.
            for (int r = 0; r < model->rowCount(); ++r)
                listed << model->index(r, 0).data().toString();
            if (pick < 0) {
                dialog.reject();
                return;
            }
            // The row must be selected before accepting, because the choice is taken from the
            // selection.
            lista->selectRow(pick);
            dialog.accept();
        });
    }
    ~LookupOperator() { workstation::setModalOperator({}); }
    QStringList listed;
};

} // namespace

TEST(SubConsultaLike, CustomersMatchingTheTextWithoutTheClosedOnes)
{
    TestDatabase db;
    ScopedErrorLog log;
    ScopedProgramFolder program;
    ScriptedDialogs dialogs;
    // Set before the catalogue is created, so that it is written to the temporary program folder.
    VentanaConsulta().ArchivoConsultas = program.filePath("consultas.qlr");
    CreaArchivoConsultas();

    QString result = "previous";
    {
        LookupOperator op(0);
        SubConsultaLike("VT_CLIENTES", "almacen", result);
        EXPECT_FALSE(op.listed.isEmpty());
        // The name contains the text searched for, so it is missing because the customer is closed
        // and not because the text fails to match.
        EXPECT_FALSE(op.listed.contains("ALMACEN CERRADO"));
        EXPECT_TRUE(op.listed.contains("ALMACEN DON PEPE"));
        for (const QString& name : op.listed)
            EXPECT_TRUE(name.contains("ALMACEN")) << name.toStdString();
    }
    EXPECT_EQ(result, VentanaConsulta().ValorSeleccionado().trimmed());
    EXPECT_TRUE(result.startsWith("11201")) << result.toStdString();

    {
        LookupOperator op(0);
        SubConsultaLike("VT_CLIENTES", "trigal", result);
        EXPECT_EQ(op.listed, QStringList({"PANADERIA EL TRIGAL"}));
    }
    EXPECT_EQ(result, "112010007");

    // A text with an apostrophe, a row limit, and closing without a choice.
    db.exec("UPDATE TA_CONFIGURACION SET VALOR = '2' WHERE CLAVE = 'TopConsArt'");
    {
        LookupOperator op(-1);
        SubConsultaLike("VT_CLIENTES", "", result);
        // The empty text does not narrow the list, so the 2 rows come from the limit set in
        // TopConsArt.
        EXPECT_EQ(op.listed.size(), 2);
    }
    // Closing without a choice clears the result; the 112010007 of the previous search must not
    // survive.
    EXPECT_EQ(result, "");
    {
        LookupOperator op(-1);
        // The apostrophe must reach the query doubled. Left as it is, it would end the literal and
        // raise an error box, which the check at the end would catch.
        SubConsultaLike("VT_CLIENTES", "O'HIGGINS", result);
        EXPECT_TRUE(op.listed.isEmpty());
    }
    EXPECT_TRUE(dialogs.boxes().isEmpty());
}

TEST(SubConsultaLike, TheTextNarrowsTheCustomersWhetherOrNotTheCatalogueListsThem)
{
    TestDatabase db;
    ScopedErrorLog log;
    ScopedProgramFolder program;
    ScriptedDialogs dialogs;
    const QString catalogue = program.filePath("consultas.qlr");
    VentanaConsulta().ArchivoConsultas = catalogue;
    // The customers whose name, code or contact holds the text, as the default catalogue searches them.
    const auto matching = [&](const QString& text) {
        const QString like = "'%" + QString(text).replace("'", "''") + "%'";
        return db
            .scalar("SELECT COUNT(*) FROM VT_CLIENTES WHERE Dada_De_Baja = 0 AND (RAZON_SOCIAL LIKE " + like +
                    " OR CODIGO LIKE " + like + " OR CONTACTO LIKE " + like + ")")
            .toInt();
    };
    // Each entry puts the catalogue file into one state. The search must give the same rows in
    // each of them, so the lookup cannot depend on the file holding the customers' query.
    const struct {
        const char* name;
        std::function<void()> make;
    } catalogues[] = {
        {"the default catalogue", [] { CreaArchivoConsultas(); }},
        {"no catalogue (it could not be written)", [&] { QFile::remove(catalogue); }},
        {"a catalogue without the customers' record",
         [&] {
             // Removed and written again because the entry before this one leaves no file, and
             // cutting it short needs a complete one.
             QFile::remove(catalogue);
             CreaArchivoConsultas();
             QFile file(catalogue);
             ASSERT_TRUE(file.resize(1202)); // the articles' record alone
         }},
    };
    for (const auto& c : catalogues) {
        SCOPED_TRACE(c.name);
        c.make();
        for (const QString text : {"PANA", "trigal", "almacen", "1120100", "zzz", "D'ANGELO", "%"}) {
            SCOPED_TRACE(text.toStdString());
            QString result;
            // Only "PANA" picks the first row, to check the code returned; the other texts close
            // the window and check just the number of rows.
            LookupOperator op(text == "PANA" ? 0 : -1);
            SubConsultaLike("VT_CLIENTES", text, result);
            EXPECT_EQ(op.listed.size(), matching(text));
            if (text == "PANA") {
                EXPECT_EQ(result, "112010007");
            }
        }
    }
    EXPECT_TRUE(dialogs.boxes().isEmpty());
}
