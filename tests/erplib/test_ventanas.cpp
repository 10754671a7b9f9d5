/*
 * Checks the lookup window in which a user picks a row, and the waiting window shown during long
 * work. MostrarLista blocks until its dialog closes, so the lookup tests first install an operator
 * that types, selects and accepts or rejects inside it, then read ValorSeleccionado and
 * ValoresRetorno. CampoClave has to name the key column before the call. The fixture gives each
 * test a new database object and removes the operator afterwards. VentanaEspera is not modal and
 * is inspected directly between Abrir and Cerrar.
 */
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "erplib/ConexionDatos.h"
#include "erplib/VentanaConsulta.h"
#include "erplib/VentanaEspera.h"
#include "platform/VbError.h"
#include "platform/ModalSeam.h"

namespace
{

// The keys are padded on the left to four characters, and the lookup must give them back with the
// blanks. Castro has no Zona, for the cases that filter on NULL.
const QStringList kVendedores = {
    QStringLiteral("CREATE TABLE T_VENDEDORES (IDVENDEDOR varchar(4), NOMBRE varchar(50), Zona varchar(10))"),
    QStringLiteral("INSERT INTO T_VENDEDORES VALUES ('   1', 'Acosta Ruben', 'NORTE')"),
    QStringLiteral("INSERT INTO T_VENDEDORES VALUES ('   2', 'Benitez Laura', 'SUR')"),
    QStringLiteral("INSERT INTO T_VENDEDORES VALUES ('  12', 'Castro Ines', NULL)"),
};

// Everything the hook saw of the lookup window.
struct Seen {
    // Starts at -1 so that a window never shown differs from one shown with no rows.
    int rows = -1;
    int columns = -1;
    bool called = false;
};

// Picks, in the window the list shows, the row that holds `text` after typing `filter` in its filter
// box; an empty `text` closes the window without a choice.
std::function<void(QDialog&)> pick(const QString& filter, const QString& text, Seen* seen)
{
    // Copies filter and text, because the function runs after pick has returned. Of seen only the
    // pointer is copied, so the object must outlive the call to MostrarLista.
    return [=](QDialog& dialog) {
        auto* lista = dialog.findChild<QTableView*>(QStringLiteral("Lista"));
        auto* filtro = dialog.findChild<QLineEdit*>(QStringLiteral("Filtro"));
        ASSERT_TRUE(lista && filtro);
        seen->called = true;
        filtro->setText(filter);
        // Counted after the filter is typed, so this is the number of rows left in the list and
        // not the size of the table.
        seen->rows = lista->model()->rowCount();
        seen->columns = lista->model()->columnCount();
        if (text.isEmpty()) {
            dialog.reject();
            return;
        }
        for (int row = 0; row < lista->model()->rowCount(); ++row) {
            for (int column = 0; column < lista->model()->columnCount(); ++column) {
                if (lista->model()->index(row, column).data().toString() == text) {
                    lista->selectRow(row);
                    dialog.accept();
                    return;
                }
            }
        }
        // No cell holds the text; the dialog must still be closed, or MostrarLista would go on
        // waiting.
        dialog.reject();
    };
}

class VentanaConsultaTest : public ::testing::Test
{
protected:
    // The operators point to or capture local variables of a test, so one left installed would
    // reach into variables that are gone.
    void TearDown() override { workstation::setModalOperator({}); }
    TestDatabase db{false, kVendedores};
};

TEST_F(VentanaConsultaTest, APickedRowGivesItsKeyAndReturnColumns)
{
    Seen seen;
    workstation::setModalOperator(pick(QStringLiteral("benitez"), QStringLiteral("Benitez Laura"), &seen));
    auto& consulta = VentanaConsulta();
    // The column is created as IDVENDEDOR, so the key name has to match without regard to case.
    consulta.CampoClave = QStringLiteral("idvendedor");
    consulta.CamposRetorno << QStringLiteral("Zona") << QStringLiteral("NOMBRE");
    EXPECT_TRUE(consulta.MostrarLista(QStringLiteral("T_VENDEDORES"), &consulta.CamposRetorno, "", "", "", "", 0, ""));

    EXPECT_EQ(seen.rows, 1); // the filter matches any column without regard to case
    EXPECT_EQ(seen.columns, 3);
    EXPECT_EQ(consulta.ValorSeleccionado(), QStringLiteral("   2"));
    // Values come in the order the columns were asked for, Zona before NOMBRE, and not in table
    // order. The call also empties CamposRetorno, so the next list starts without return columns.
    EXPECT_EQ(consulta.ValoresRetorno(), QStringList({QStringLiteral("SUR"), QStringLiteral("Benitez Laura")}));
    EXPECT_TRUE(consulta.CamposRetorno.isEmpty());

    // The next list, without return columns, closed without a choice.
    workstation::setModalOperator(pick(QString(), QString(), &seen));
    EXPECT_FALSE(consulta.MostrarLista(QStringLiteral("T_VENDEDORES")));
    // The earlier key must be gone after a list closed without a choice, or a caller would take it
    // for the new answer.
    EXPECT_EQ(consulta.ValorSeleccionado(), QString());
    EXPECT_TRUE(consulta.ValoresRetorno().isEmpty());
}

TEST_F(VentanaConsultaTest, TheListShowsTheRowsOfTheSourceFilterOrStatement)
{
    auto& consulta = VentanaConsulta();
    consulta.CampoClave = QStringLiteral("IDVENDEDOR");
    // A filter works with or without a leading "where", and origen may itself be a SELECT. A
    // statement in sentencia wins over both: the last case has the filter for SUR, which would
    // leave one row, yet it shows three rows and the two columns the statement selects.
    const struct {
        QString origen, filtro, sentencia;
        int rows, columns;
    } cases[] = {
        {"T_VENDEDORES", "", "", 3, 3},
        {"T_VENDEDORES", "Zona = 'SUR'", "", 1, 3},
        {"T_VENDEDORES", " where Zona IS NULL", "", 1, 3},
        {"SELECT NOMBRE, IDVENDEDOR FROM T_VENDEDORES WHERE Zona IS NOT NULL", "", "", 2, 2},
        {"T_VENDEDORES", "Zona = 'SUR'", "select NOMBRE,IDVENDEDOR from T_VENDEDORES ", 3, 2},
    };
    for (const auto& c : cases) {
        Seen seen;
        // Castro is not among the rows of the second and fourth cases, so pick rejects there and
        // the key must be empty; the other cases give "  12".
        workstation::setModalOperator(pick(QString(), QStringLiteral("Castro Ines"), &seen));
        const bool chosen = consulta.MostrarLista(c.origen, nullptr, "", "", c.filtro, c.sentencia, 0, "");
        EXPECT_EQ(seen.rows, c.rows) << c.origen.toStdString() << " / " << c.filtro.toStdString();
        EXPECT_EQ(seen.columns, c.columns) << c.origen.toStdString();
        EXPECT_EQ(consulta.ValorSeleccionado(), chosen ? QStringLiteral("  12") : QString());
    }
}

TEST_F(VentanaConsultaTest, AColumnTheRowsLackIsAnErrorBeforeTheWindowShows)
{
    Seen seen;
    workstation::setModalOperator(pick(QString(), QStringLiteral("Acosta Ruben"), &seen));
    auto& consulta = VentanaConsulta();
    // The first pair names a key column the table lacks, the second a valid key with an unknown
    // return column, so both checks are reached separately.
    for (const auto& [clave, retorno] : {std::pair{QStringLiteral("CODIGO"), QStringList()},
                                         std::pair{QStringLiteral("IDVENDEDOR"), QStringList{"Banco"}}}) {
        consulta.CampoClave = clave;
        consulta.CamposRetorno = retorno;
        try {
            consulta.MostrarLista(QStringLiteral("T_VENDEDORES"), &consulta.CamposRetorno);
            ADD_FAILURE() << "no error for " << clave.toStdString();
        } catch (const VbError& e) {
            EXPECT_EQ(e.Number(), VbError::ItemNotFound);
        }
    }
    EXPECT_FALSE(seen.called);
    EXPECT_EQ(consulta.ValorSeleccionado(), QString());

    consulta.CampoClave = QStringLiteral("IDVENDEDOR");
    EXPECT_THROW(consulta.MostrarLista(QStringLiteral("NO_EXISTE")), VbError);
    EXPECT_FALSE(seen.called);
}

TEST_F(VentanaConsultaTest, TheKeysOfTheSearchBoxMoveTheHighlightAndEnterTakesIt)
{
    // Typed into the search box, where the focus stays: a search text, then the keys.
    const struct {
        QString search;
        QList<int> keys;
        QString taken;
    } cases[] = {
        {"", {}, "   1"},
        {"", {Qt::Key_Down}, "   2"},
        {"", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}, "  12"}, // stops at the last row
        {"", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}, "   2"},
        {"", {Qt::Key_Up}, "   1"},
        {"", {Qt::Key_PageDown}, "  12"},
        {"", {Qt::Key_PageDown, Qt::Key_PageUp}, "   1"},
        {"u", {Qt::Key_Down}, "   2"},               // Acosta Ruben and Benitez Laura
        {"u", {Qt::Key_Down, Qt::Key_Down}, "   2"}, // the last of the two
        {"castro", {Qt::Key_Down}, "  12"},
        {"nadie", {Qt::Key_Down}, ""}, // nothing to take
    };
    auto& consulta = VentanaConsulta();
    // The first row is highlighted from the start, so Enter alone takes it. The highlight stays
    // within the rows the search leaves: after "u" a second Down remains on Benitez. With no row
    // left, the call gives false and an empty key.
    for (const auto& c : cases) {
        QString typedText;
        workstation::setModalOperator([&](QDialog& dialog) {
            auto* filtro = dialog.findChild<QLineEdit*>(QStringLiteral("Filtro"));
            ASSERT_TRUE(filtro);
            QTest::keyClicks(filtro, c.search);
            for (int key : c.keys)
                QTest::keyClick(filtro, Qt::Key(key));
            // Read before Enter is sent, while the dialog is still open.
            typedText = filtro->text();
            QTest::keyClick(filtro, Qt::Key_Return);
        });
        consulta.CampoClave = QStringLiteral("IDVENDEDOR");
        EXPECT_EQ(consulta.MostrarLista(QStringLiteral("T_VENDEDORES")), !c.taken.isEmpty()) << c.search.toStdString();
        EXPECT_EQ(consulta.ValorSeleccionado(), c.taken) << c.search.toStdString() << " " << c.keys.size() << " keys";
        EXPECT_EQ(typedText, c.search); // the keys typed nothing into the search
    }
}

TEST(VentanaEspera, ShowsCaptionAndLinesUntilClosed)
{
    auto& espera = VentanaEspera();
    espera.Cerrar(); // harmless when none is shown
    // A null window() is how a caller can tell that nothing is shown, before Abrir as well as
    // after Cerrar.
    EXPECT_EQ(espera.window(), nullptr);

    espera.Abrir(QStringLiteral("Procesando"), 0);
    espera.MostrarMensaje(0, QStringLiteral("Leyendo Pedidos"), QStringLiteral("..."),
                          QStringLiteral("Espere por favor"));
    QWidget* window = espera.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // Not modal, so Abrir returns at once and the work it reports on can go on.
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Procesando"));
    auto line = [&](int n) { return window->findChild<QLabel*>(QStringLiteral("Linea%1").arg(n))->text(); };
    EXPECT_EQ(line(1), QStringLiteral("Leyendo Pedidos"));
    EXPECT_EQ(line(3), QStringLiteral("Espere por favor"));
    espera.MostrarMensaje(0, QStringLiteral("Ejecutando"), QStringLiteral("..."), QStringLiteral("Espere por favor"));
    EXPECT_EQ(espera.window(), window); // the same window, new lines
    EXPECT_EQ(line(1), QStringLiteral("Ejecutando"));

    espera.Cerrar();
    EXPECT_EQ(espera.window(), nullptr);
    espera.Cerrar();
}

} // namespace
