#pragma once

#include <QDialog>
#include <QList>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStringList>

class QLineEdit;
class QTableView;

// The window of the lookup lists (VentanaConsulta's and the data-access object's pick list): the rows under
// their column captions, a search box ("Filtro") over every column without regard to case, the list ("Lista"),
// OK and Cancel. One row is highlighted: the first that the search lets through. The operator works from the
// search box: Down, Up, PageDown and PageUp move the highlight, Enter takes the highlighted row; a double-click
// or OK take it too.
class LookupDialog : public QDialog
{
public:
    explicit LookupDialog(const QStringList& captions, QWidget* parent = nullptr);

    void addRows(const QList<QStringList>& rows);
    // Widens the columns to their contents (after the rows are in).
    void fitColumns();

    // Shows the window through the modal seam (workstation::execModal); the taken row's index among the rows
    // added, -1 when the window was closed without one.
    int choose();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void highlightFirst();

    QStandardItemModel m_rows;
    QSortFilterProxyModel m_shown;
    QLineEdit* m_search;
    QTableView* m_list;
};
