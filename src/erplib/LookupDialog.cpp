/*
 * Shows rows in a filtered list and reports which one the operator took. addRows puts them in
 * m_rows, m_shown lets through those that match the search text, and m_list displays m_shown. The
 * list's indexes therefore count filtered rows, and choose translates them back. Each change of
 * the rows or of the filter ends in highlightFirst, so Enter has a row to take whenever one is
 * shown.
 */
#include "LookupDialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/ModalSeam.h"

LookupDialog::LookupDialog(const QStringList& captions, QWidget* parent)
    : QDialog(parent), m_rows(0, int(captions.size())), m_search(new QLineEdit(this)), m_list(new QTableView(this))
{
    setWindowTitle(QStringLiteral("Consulta"));
    resize(640, 420);
    m_rows.setHorizontalHeaderLabels(captions);
    m_shown.setSourceModel(&m_rows);
    m_shown.setFilterCaseSensitivity(Qt::CaseInsensitive);
    // Column -1 makes the filter look in every column.
    m_shown.setFilterKeyColumn(-1);

    auto* layout = new QVBoxLayout(this);
    m_search->setObjectName(QStringLiteral("Filtro"));
    m_search->setPlaceholderText(QStringLiteral("Buscar"));
    m_search->installEventFilter(this);
    layout->addWidget(m_search);
    m_list->setObjectName(QStringLiteral("Lista"));
    m_list->setModel(&m_shown);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    layout->addWidget(buttons);

    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The text is matched literally, so a typed "." or "*" finds that character. The highlight
        // is set again because the filter may have hidden the highlighted row.
        m_shown.setFilterFixedString(text);
        highlightFirst();
    });
    connect(m_list, &QAbstractItemView::activated, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_search->setFocus();
}

void LookupDialog::addRows(const QList<QStringList>& rows)
{
    const int columns = m_rows.columnCount();
    for (const QStringList& values : rows) {
        QList<QStandardItem*> row;
        for (int c = 0; c < columns; ++c) {
            // A row shorter than the captions gets empty cells, and values beyond the last caption
            // are dropped.
            auto* item = new QStandardItem(values.value(c));
            item->setEditable(false);
            row << item;
        }
        m_rows.appendRow(row);
    }
    highlightFirst();
}

void LookupDialog::fitColumns()
{
    m_list->resizeColumnsToContents();
}

int LookupDialog::choose()
{
    workstation::execModal(*this);
    const QModelIndex current = m_list->currentIndex();
    // Accepting while the search lets no row through leaves no current index, which also counts as
    // no choice.
    if (result() != QDialog::Accepted || !current.isValid()) return -1;
    // If the filter leaves rows 4 and 9, taking the second one shown returns 9, not 1.
    return m_shown.mapToSource(current).row();
}

void LookupDialog::highlightFirst()
{
    if (m_shown.rowCount() > 0)
        m_list->selectRow(0);
    else
        m_list->setCurrentIndex(QModelIndex());
}

bool LookupDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_search || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Keys with Shift, Ctrl or Alt stay with the search box; the keypad flag is ignored so that
    // the keypad's Enter works too.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    switch (key->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_PageDown:
    case Qt::Key_PageUp: {
        // The list moves its highlight as if it had the focus; the typing goes on in the search box.
        QKeyEvent moved(QEvent::KeyPress, key->key(), Qt::NoModifier);
        QCoreApplication::sendEvent(m_list, &moved);
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        accept();
        // Returning true ends the key here, so neither the search box nor the default button
        // handles it again.
        return true;
    default:
        return false;
    }
}
