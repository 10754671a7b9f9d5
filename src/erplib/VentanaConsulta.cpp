#include "VentanaConsulta.h"

#include <memory>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "ConexionDatos.h"
#include "Recordset.h"
#include "SharedObjects.h"
#include "platform/ModalSeam.h"
#include "platform/VbError.h"

namespace
{

bool beginsWithWord(const QString& text, const QString& word)
{
    return text.startsWith(word, Qt::CaseInsensitive) && (text.size() == word.size() || text.at(word.size()).isSpace());
}

int columnOf(const QStringList& names, const QString& name)
{
    for (int i = 0; i < names.size(); ++i) {
        if (QString::compare(names[i].trimmed(), name.trimmed(), Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

} // namespace

QString clsVentanaConsulta::listStatement(const QString& Origen, const QString& Filtro, const QString& Sentencia)
{
    if (!Sentencia.trimmed().isEmpty()) return Sentencia;
    const QString origen = Origen.trimmed();
    if (beginsWithWord(origen, QStringLiteral("SELECT"))) return origen;
    QString sql = QStringLiteral("SELECT * FROM ") + origen;
    const QString filtro = Filtro.trimmed();
    if (!filtro.isEmpty())
        sql += (beginsWithWord(filtro, QStringLiteral("WHERE")) ? QStringLiteral(" ") : QStringLiteral(" WHERE ")) +
               filtro;
    return sql;
}

bool clsVentanaConsulta::MostrarLista(const QString& Origen, const QStringList* Campos, const QString& Texto1,
                                      const QString& Texto2, const QString& Filtro, const QString& Sentencia,
                                      int Opcion, const QString& Texto3)
{
    Q_UNUSED(Texto1);
    Q_UNUSED(Texto2);
    Q_UNUSED(Opcion);
    Q_UNUSED(Texto3);
    m_valorSeleccionado.clear();
    m_valoresRetorno.clear();
    const QStringList retorno = Campos ? *Campos : QStringList();
    CamposRetorno.clear();

    const QString source = QStringLiteral("VentanaConsulta");
    Recordset rs;
    ConexionDatos().AbrirRecordset(listStatement(Origen, Filtro, Sentencia), rs);
    const QStringList names = rs.FieldNames();
    const int keyColumn = CampoClave.trimmed().isEmpty() ? 0 : columnOf(names, CampoClave);
    if (keyColumn < 0 || keyColumn >= names.size())
        throw VbError(VbError::ItemNotFound, QStringLiteral("La consulta no tiene la columna ") + CampoClave, source);
    QList<int> returnColumns;
    for (const QString& name : retorno) {
        const int column = columnOf(names, name);
        if (column < 0)
            throw VbError(VbError::ItemNotFound, QStringLiteral("La consulta no tiene la columna ") + name, source);
        returnColumns << column;
    }

    QStandardItemModel model(0, int(names.size()));
    model.setHorizontalHeaderLabels(names);
    while (!rs.EOF()) {
        QList<QStandardItem*> row;
        for (int i = 0; i < names.size(); ++i) {
            auto* item = new QStandardItem(rs.Fields(i).toString());
            item->setEditable(false);
            row << item;
        }
        model.appendRow(row);
        rs.MoveNext();
    }
    rs.Close();

    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy.setFilterKeyColumn(-1);

    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(QStringLiteral("Consulta"));
    dialog.resize(640, 420);
    auto* layout = new QVBoxLayout(&dialog);
    auto* filtro = new QLineEdit(&dialog);
    filtro->setObjectName(QStringLiteral("Filtro"));
    filtro->setPlaceholderText(QStringLiteral("Buscar"));
    layout->addWidget(filtro);
    auto* lista = new QTableView(&dialog);
    lista->setObjectName(QStringLiteral("Lista"));
    lista->setModel(&proxy);
    lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista->verticalHeader()->hide();
    lista->horizontalHeader()->setStretchLastSection(true);
    lista->resizeColumnsToContents();
    layout->addWidget(lista);
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(botones);

    // The first row that the filter lets through is the current one, so Enter takes it.
    auto selectFirst = [lista, &proxy] {
        if (proxy.rowCount() > 0)
            lista->selectRow(0);
        else
            lista->setCurrentIndex(QModelIndex());
    };
    QObject::connect(filtro, &QLineEdit::textChanged, &dialog, [&proxy, selectFirst](const QString& text) {
        proxy.setFilterFixedString(text);
        selectFirst();
    });
    QObject::connect(lista, &QAbstractItemView::activated, &dialog, &QDialog::accept);
    QObject::connect(botones, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(botones, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    selectFirst();
    filtro->setFocus();

    workstation::execModal(dialog);

    const QModelIndex current = lista->currentIndex();
    if (dialog.result() != QDialog::Accepted || !current.isValid()) return false;
    const int row = proxy.mapToSource(current).row();
    m_valorSeleccionado = model.item(row, keyColumn)->text();
    for (int column : returnColumns)
        m_valoresRetorno << model.item(row, column)->text();
    return true;
}

clsVentanaConsulta& VentanaConsulta()
{
    return sharedObject<clsVentanaConsulta>();
}
