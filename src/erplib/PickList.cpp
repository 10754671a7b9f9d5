#include "PickList.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/ModalSeam.h"

namespace
{

PickListHook& hook()
{
    static PickListHook installed;
    return installed;
}

int showPickList(const QStringList& captions, const QList<QStringList>& rows)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ||
        QGuiApplication::platformName() == QLatin1String("offscreen"))
        return -1; // nobody could answer a modal list here
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Consulta"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* filter = new QLineEdit(&dialog);
    auto* view = new QTableView(&dialog);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(filter);
    layout->addWidget(view);
    layout->addWidget(buttons);
    QStandardItemModel model(int(rows.size()), int(captions.size()));
    model.setHorizontalHeaderLabels(captions);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < captions.size(); ++c)
            model.setItem(r, c, new QStandardItem(rows[r].value(c)));
    }
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy.setFilterKeyColumn(-1);
    view->setModel(&proxy);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->horizontalHeader()->setStretchLastSection(true);
    QObject::connect(filter, &QLineEdit::textChanged, &proxy, &QSortFilterProxyModel::setFilterFixedString);
    QObject::connect(view, &QTableView::doubleClicked, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (proxy.rowCount() > 0) view->selectRow(0);
    dialog.resize(640, 420);
    workstation::execModal(dialog);
    if (dialog.result() != QDialog::Accepted || !view->currentIndex().isValid()) return -1;
    return proxy.mapToSource(view->currentIndex()).row();
}

} // namespace

void setPickListHook(PickListHook installed)
{
    hook() = std::move(installed);
}

int pickFromList(const QStringList& captions, const QList<QStringList>& rows)
{
    return hook() ? hook()(captions, rows) : showPickList(captions, rows);
}
