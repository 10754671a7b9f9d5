/*
 * Covers the window that shows one order's detail, opened from either list of the console by
 * double-click or Enter. The selected row's text becomes the key, the window writes a page to the
 * file named in mArchivo, and the tests read the title and that page. One window is shared by all
 * orders through existingInstance(), so it outlives a single click, and DetailWindowGone removes
 * it when a test ends. The later tests deal with minimising, a missing selection, and closing the
 * console before the detail.
 */
#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

#include "SyncTestSupport.h"
#include "erplib/UtilCadenas.h"
#include "platform/AnsiFile.h"
#include "report/FrmConsCpteVtasDetalle.h"
#include "sync/FrmTornavel.h"

namespace
{

// The shared detail window goes with the test.
struct DetailWindowGone {
    // Declared after the ConsoleFixture and before the console, it is destroyed between them: the
    // console goes first, then the window, then the fixture. Deleting a null pointer does nothing,
    // so a test may end with no window open.
    ~DetailWindowGone() { delete FrmConsCpteVtasDetalle::existingInstance(); }
};

// Selects the one row of `list` that shows `text`.
QTreeWidgetItem* showRow(QTreeWidget& list, const QString& text)
{
    // Clearing deletes the earlier items, so an item returned by a previous call on the same list
    // must not be used again.
    list.clear();
    auto* item = new QTreeWidgetItem(QStringList{text});
    list.addTopLevelItem(item);
    list.setCurrentItem(item);
    return item;
}

} // namespace

TEST(OrderDetail, ADoubleClickOnEitherListShowsTheOrderInTheSharedWindow)
{
    ConsoleFixture f;
    DetailWindowGone gone;
    FrmTornavel console;
    // The caption is the trimmed row's first 12 characters plus its last one, and the link cuts it
    // into 4 for the branch, up to 8 for the number, and the last for the letter. Short keys show
    // this: "12" gives "12" + "2" = "122", an empty number and the letter 2; "0001000005X" has 11
    // characters, so its X appears twice.
    struct Case {
        QTreeWidget* list;
        const char* row;
        const char* caption; // after "Detalle del Comprobante "
        const char* entryLink;
    } cases[] = {
        {console.LstPedidos, "000100000002X", "NP 000100000002X", "_NP_SUCURSAL_0001_NUMERO_00000002_LETRA_X"},
        {console.LstUltimaSincro, "  000100000003X  ", "NP 000100000003X", "_NP_SUCURSAL_0001_NUMERO_00000003_LETRA_X"},
        {console.LstPedidos, "0001000005X", "NP 0001000005XX", "_NP_SUCURSAL_0001_NUMERO_000005X_LETRA_X"},
        {console.LstUltimaSincro, "12", "NP 122", "_NP_SUCURSAL_12_NUMERO__LETRA_2"},
    };
    FrmConsCpteVtasDetalle* window = nullptr;
    for (const Case& c : cases) {
        QTreeWidgetItem* item = showRow(*c.list, QString::fromLatin1(c.row));
        // Through the list's own signal, as the operator's double-click arrives.
        Q_EMIT c.list->itemDoubleClicked(item, 0);
        ASSERT_NE(FrmConsCpteVtasDetalle::existingInstance(), nullptr) << c.row;
        // The first case sets the pointer and the later ones must find the same window.
        if (!window) window = FrmConsCpteVtasDetalle::existingInstance();
        EXPECT_EQ(FrmConsCpteVtasDetalle::existingInstance(), window) << "one shared window";
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Detalle del Comprobante ") + QLatin1String(c.caption));
        const QStringList page = readAnsiLines(window->mArchivo);
        // The link is looked for in the last line but one, so the page needs at least two lines
        // before at() may be called.
        ASSERT_GE(page.size(), 2) << c.row;
        EXPECT_TRUE(page.at(page.size() - 2).contains(QStringLiteral("_VER_ASIENTOTC") + QLatin1String(c.entryLink)))
            << c.row << ": " << qPrintable(page.at(page.size() - 2));
    }
    EXPECT_TRUE(f.dialogs.boxes().isEmpty());

    // The demo order's page, with its labour in hours.
    showRow(*console.LstPedidos, QStringLiteral("000100000002X"));
    console.LstPedidos_DblClick();
    const QString page = readAnsiLines(window->mArchivo).join(QLatin1Char('\n'));
    EXPECT_TRUE(page.contains(QStringLiteral("<U>NOTA DE PEDIDO - 000100000002 X</U>")));
    EXPECT_TRUE(page.contains(QStringLiteral("NOWRAP>1.50</TD>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<B>OBSERVACIONES</B>")));
    // The first order: the delivery note it applies (no amount), the invoice that applies to it, its history.
    showRow(*console.LstPedidos, QStringLiteral("000100000001X"));
    console.LstPedidos_DblClick();
    const QString first = readAnsiLines(window->mArchivo).join(QLatin1Char('\n'));
    EXPECT_TRUE(first.contains(QStringLiteral("<A HREF=_TC_RM_SUCURSAL_0001_NUMERO_00000210_LETRA_R>RM</TD>")));
    EXPECT_TRUE(first.contains(QStringLiteral("NOWRAP> -- </TD>")));
    EXPECT_TRUE(first.contains(QStringLiteral("COMPROBANTES QUE APLICAN A NP 000100000001 X")));
    // The two blanks before FC are part of the type and are written as %20 in the link.
    EXPECT_TRUE(first.contains(QStringLiteral("<A HREF=_TC_%20%20FC_SUCURSAL_0001_NUMERO_00000105_LETRA_B>")));
    EXPECT_TRUE(first.contains(QStringLiteral("<TD CLASS=TableRowDetalle>MODIFICACION</TD>")));

    // Once closed, the next double-click builds a new window.
    QPointer<FrmConsCpteVtasDetalle> closed = window;
    window->close();
    // Deferred deletions are carried out by an event loop, and none is running here, so they are
    // delivered by hand. From here on `window` points to a deleted object; only existingInstance()
    // may be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(closed.isNull());
    console.LstPedidos_DblClick();
    ASSERT_NE(FrmConsCpteVtasDetalle::existingInstance(), nullptr);
    EXPECT_TRUE(FrmConsCpteVtasDetalle::existingInstance()->isVisible());
}

TEST(OrderDetail, AMinimisedDetailWindowComesBackAndEnterOpensTheSelectedOrderAsADoubleClick)
{
    ConsoleFixture f;
    DetailWindowGone gone;
    FrmTornavel console;
    console.show();
    QTreeWidgetItem* item = showRow(*console.LstPedidos, QStringLiteral("000100000002X"));
    Q_EMIT console.LstPedidos->itemDoubleClicked(item, 0);
    FrmConsCpteVtasDetalle* window = FrmConsCpteVtasDetalle::existingInstance();
    ASSERT_NE(window, nullptr);

    // Minimised (maximised before), then another order double-clicked: it comes back, maximised, with that order.
    window->setWindowState(Qt::WindowMaximized);
    // Adds the minimised flag and keeps the maximised one, so coming back must clear just the
    // first for the window to be maximised again.
    window->setWindowState(window->windowState() | Qt::WindowMinimized);
    ASSERT_TRUE(window->isMinimized());
    // The item is taken anew because showRow has deleted the one used before.
    item = showRow(*console.LstPedidos, QStringLiteral("000100000003X"));
    Q_EMIT console.LstPedidos->itemDoubleClicked(item, 0);
    EXPECT_FALSE(window->isMinimized());
    EXPECT_TRUE(window->isMaximized());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle().toStdString(), "Detalle del Comprobante NP 000100000003X");

    // Enter on a selected order of either list opens it, minimised window or not; without a selected row it
    // opens nothing.
    window->setWindowState(Qt::WindowMinimized);
    const struct {
        QTreeWidget* list;
        const char* row;
    } lists[] = {{console.LstPedidos, "000100000001X"}, {console.LstUltimaSincro, "000100000004X"}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.row);
        showRow(*l.list, QString::fromLatin1(l.row));
        QTest::keyClick(l.list, Qt::Key_Return);
        EXPECT_FALSE(window->isMinimized());
        EXPECT_EQ(window->windowTitle().toStdString(), std::string("Detalle del Comprobante NP ") + l.row);
    }
    // Clearing the selection leaves the current item in place, so this tells a handler that asks
    // for the selection from one that asks for the current row.
    console.LstPedidos->clearSelection();
    QTest::keyClick(console.LstPedidos, Qt::Key_Enter);
    // Still the order from the last pass of the loop above.
    EXPECT_EQ(window->windowTitle().toStdString(), "Detalle del Comprobante NP 000100000004X");
    EXPECT_TRUE(f.dialogs.boxes().isEmpty()) << f.dialogs.prompts().join("\n").toStdString();
}

TEST(OrderDetail, WithoutASelectedRowTheOperatorDecides)
{
    ConsoleFixture f;
    DetailWindowGone gone;
    FrmTornavel console;
    console.LstPedidos->clear();

    f.dialogs.queueAnswer(vb::vbAbort);
    // Abort ends the action inside the handler: no exception comes out and no window is built.
    console.LstPedidos_DblClick();
    ASSERT_EQ(f.dialogs.boxes().size(), 1);
    EXPECT_TRUE(f.dialogs.boxes().first().prompt.contains(QStringLiteral("Rutina: ValidaTCRegistraciones")));
    EXPECT_EQ(FrmConsCpteVtasDetalle::existingInstance(), nullptr);

    // Ignored, the window shows a page for an empty key all the same.
    f.dialogs.queueAnswer(vb::vbIgnore);
    console.LstUltimaSincro_DblClick();
    ASSERT_EQ(f.dialogs.boxes().size(), 2);
    ASSERT_NE(FrmConsCpteVtasDetalle::existingInstance(), nullptr);
    EXPECT_TRUE(FrmConsCpteVtasDetalle::existingInstance()->isVisible());
    EXPECT_EQ(FrmConsCpteVtasDetalle::existingInstance()->windowTitle(), QStringLiteral("Detalle del Comprobante NP "));
}

TEST(OrderDetail, ClosingTheConsoleLeavesTheProgramRunningUntilTheDetailWindowCloses)
{
    ConsoleFixture f;
    DetailWindowGone gone;
    // On the heap because WA_DeleteOnClose makes Qt delete it; the QPointer turns null when that
    // happens.
    QPointer<FrmTornavel> console = new FrmTornavel;
    console->setAttribute(Qt::WA_DeleteOnClose);
    console->show();
    showRow(*console->LstPedidos, QStringLiteral("000100000002X"));
    console->LstPedidos_DblClick();

    // The program's own loop: the console closes first, a moment later the detail window; the loop ends on the
    // last window closed (or, should that never come, at the deadline).
    bool runningAfterTheConsole = false;
    QTimer closeConsole, closeDetail, deadline;
    closeConsole.setSingleShot(true);
    closeDetail.setSingleShot(true);
    deadline.setSingleShot(true);
    QObject::connect(&closeConsole, &QTimer::timeout, [&] {
        console->close();
        // Started only after the console has closed. If that close ended the loop, this timer
        // would never fire and runningAfterTheConsole would stay false.
        closeDetail.start(200);
    });
    QObject::connect(&closeDetail, &QTimer::timeout, [&] {
        runningAfterTheConsole = true;
        FrmConsCpteVtasDetalle::existingInstance()->close();
    });
    QObject::connect(&deadline, &QTimer::timeout, qApp, &QCoreApplication::quit);
    closeConsole.start(0);
    deadline.start(30000);
    QApplication::exec();
    EXPECT_TRUE(runningAfterTheConsole);
    // A single-shot timer is inactive once it has fired, so one still active shows that it was not
    // the deadline that ended the loop.
    EXPECT_TRUE(deadline.isActive()) << "the loop ended on the last window closed";
    // Delivers deletions still pending now that the loop has ended, so that both windows are gone
    // before they are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(console.isNull());
    EXPECT_EQ(FrmConsCpteVtasDetalle::existingInstance(), nullptr);
}
