/*
 * Checks what the viewers do with the links in their pages, from the bare decision up to real
 * windows. A page with the different kinds of link is clicked through in four viewer forms, where
 * Watched notes the handler's answer and a recording opener notes the request. Links that name
 * nothing go straight to linkAction, and article links to dispatchViewerLink with a stand-by
 * program that records its arguments. The last two tests install a real ViewerWindows and go from
 * voucher to voucher by clicking. They have to take that opener out again before it goes out of
 * scope.
 */
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <optional>

#include "ViewerWindowFixture.h"
#include "common/RecordingViewerOpener.h"
#include "core/RunValues.h"
#include "platform/AnsiFile.h"
#include "platform/Workstation.h"
#include "platform/browser/WebBrowser.h"
#include "viewers/ViewerForms.h"
#include "viewers/ViewerLinks.h"
#include "viewers/ViewerWindows.h"

namespace
{

// A viewer form whose link handler is watched: every address it was asked about and its answer.
template <class Form> class Watched : public Form
{
public:
    QStringList urls;
    // Grows by one for each navigation the browser asks about, the form's own page loads included.
    // clickEveryLink counts on that to see that a click asked once.
    QList<bool> cancels;

protected:
    void wbExplorer_BeforeNavigate2(const QString& URL, bool& Cancel) override
    {
        // The form's handler has to run first: Cancel is passed by reference and holds the answer
        // once the handler returns.
        Form::wbExplorer_BeforeNavigate2(URL, Cancel);
        urls << URL;
        cancels << Cancel;
    }
};

// The texts are taken as given, with no change of letter case, so a key can be written as the link
// spells it, such as fc or pg.
VoucherKey key(const char* type, const char* branch, const char* number, const char* letter)
{
    return {QString::fromUtf8(type), QString::fromUtf8(branch), QString::fromUtf8(number), QString::fromUtf8(letter)};
}

// A page with every kind of link the viewers meet, each with its text in brackets.
const struct PageLink {
    // The brackets keep one text from being part of another: without them, fc would also be found
    // in fcc, and entry in three of the links.
    const char* text;
    // The addresses are relative, so the browser puts the page's folder in front before the
    // handler sees them. The %20 in the FCC link is an encoded blank, and the expected requests
    // name the type as plain FCC.
    const char* href;
} Links[] = {
    {"[ir]", "_TC_IR_SUCURSAL_0001_NUMERO_00000008_LETRA_X"},
    {"[fc]", "_TC_fc_SUCURSAL_0001_NUMERO_00000105_LETRA_B_CUENTA_"},
    {"[fcc]", "_TC_%20FCC_SUCURSAL_0001_NUMERO_00000031_LETRA_A_CUENTA_211010001"},
    {"[cb]", "_TC_CB_SUCURSAL_0001_NUMERO_00000045_LETRA_X"},
    {"[pg]", "_TC_pg_SUCURSAL_0001_NUMERO_00000003_LETRA_X"},
    {"[ncpe]", "_TC_NCPE_SUCURSAL_0001_NUMERO_00000004_LETRA_X"},
    {"[zz]", "_TC_ZZ_SUCURSAL_0001_NUMERO_00000001_LETRA_X"},
    {"[entry]", "_VER_ASIENTOTC_FC_SUCURSAL_0001_NUMERO_00000105_LETRA_B_CABCUENTA_"},
    {"[entry account]", "_VER_ASIENTOTC_FCC_SUCURSAL_0001_NUMERO_00000031_LETRA_A_CABCUENTA_211010001"},
    {"[bare entry]", "_VER_ASIENTOTC_"},
    {"[article]", "ARTICULO_1001"},
    {"[other]", "otra.htm"},
};

// Writes the links in the order of the table, so the position of an outcome in an expected list is
// the position of its link. Address and text go into the line in a single arg call, which keeps
// the %20 of an address from being read as a place marker.
QString writeLinkPage(const QString& folder)
{
    QStringList lines{QStringLiteral("<HTML><BODY>")};
    for (const PageLink& link : Links)
        lines << QStringLiteral("<A HREF=%1>%2</A><br>").arg(QLatin1String(link.href), QLatin1String(link.text));
    lines << QStringLiteral("</BODY></HTML>");
    const QString path = folder + QStringLiteral("/enlaces.htm");
    writeAnsiLines(path, lines);
    return path;
}

// What one click asks for: nothing (cancelled), a viewer, or an address the browser follows.
struct Outcome {
    // True keeps the browser on its page. That is also the answer when a viewer is requested,
    // because the new viewer takes the place of the navigation.
    bool cancel = true;
    std::optional<ViewerRequest> request;
};
Outcome follow()
{
    return {false, std::nullopt};
}
Outcome nothing()
{
    return {true, std::nullopt};
}
// Without an account and a window, this expects a request for the whole voucher in a window of its
// own.
Outcome opens(ViewerKind kind, const VoucherKey& k, const QString& account = QString(),
              ViewerWindow window = ViewerWindow::New)
{
    return {true, ViewerRequest{kind, k, account, window}};
}

// Clicks every link of the page in `form` and checks what each asked for.
template <class Form> void clickEveryLink(ViewerWindowFixture& f, const char* handler, const QList<Outcome>& expected)
{
    // Names the viewer in each failure. A failed ASSERT in here leaves this function alone, and
    // the calling test goes on with the next viewer.
    SCOPED_TRACE(handler);
    RecordingViewerOpener opener;
    Watched<Form> form;
    form.show();
    const QString page = writeLinkPage(f.reportDir);
    // The page itself loads, though its folder's name holds a marker.
    ASSERT_TRUE(browsertest::waitForLoad(*form.wbExplorer, [&] { form.NavegarHTML(page); }));
    // Loading the page is a navigation too and passes through the handler, which has to let it go.
    // The list therefore starts with one false before the first click.
    ASSERT_EQ(form.cancels, QList<bool>{false});
    // An outcome is needed for each link, or the indexing below would run past the shorter of the
    // two.
    ASSERT_EQ(expected.size(), int(std::size(Links)));
    for (int i = 0; i < expected.size(); ++i) {
        // Both counts are taken before the click, so the checks below see just what this click
        // added.
        const int asked = form.cancels.size();
        const int opened = opener.requests.size();
        int loads = 0;
        // Connected before the click so that a quick end of the load is not missed. The lambda
        // refers to loads, which lives for this pass of the loop, hence the disconnect at the end
        // of the pass.
        const QMetaObject::Connection counting =
            QObject::connect(form.wbExplorer, &QWebEngineView::loadFinished, [&] { ++loads; });
        ASSERT_TRUE(browsertest::clickLink(*form.wbExplorer, QLatin1String(Links[i].text))) << Links[i].text;
        // Exactly one question per click. With none, last() below would read the answer of the
        // click before.
        ASSERT_EQ(form.cancels.size(), asked + 1) << Links[i].text;
        EXPECT_EQ(form.cancels.last(), expected[i].cancel) << Links[i].text;
        // A request must add one entry to the opener's list. Without one the list must stay as it
        // was, whether the link was refused or followed.
        if (expected[i].request) {
            ASSERT_EQ(opener.requests.size(), opened + 1) << Links[i].text;
            EXPECT_EQ(opener.requests.last(), *expected[i].request) << Links[i].text;
        } else {
            EXPECT_EQ(opener.requests.size(), opened) << Links[i].text;
        }
        // A followed link leaves the page (for a file that is not there): once it has, back to the page.
        if (!form.cancels.last()) {
            // The failed load ends with loadFinished as well. Waiting for it first keeps that late
            // signal from being taken for the end of the page's own reload. The test goes by the
            // handler's real answer, not the expected one, so the links that follow still find
            // their page after a wrong answer.
            browsertest::waitUntil([&] { return loads > 0; }, 10000);
            ASSERT_TRUE(browsertest::waitForLoad(*form.wbExplorer, [&] { form.NavegarHTML(page); }));
        }
        QObject::disconnect(counting);
    }
}

} // namespace

TEST(ViewerLinks, EachHandlerOpensWhatItsLinksName)
{
    ViewerWindowFixture f(QStringLiteral("informes_tc_viewers"));
    // The four lists below follow the order of Links, so a link added there needs an outcome at
    // the same place in each of them.
    const VoucherKey ir = key("IR", "0001", "00000008", "X");
    const VoucherKey cb = key("CB", "0001", "00000045", "X");
    // The same address gives different keys in different viewers. From the FCC link the voucher
    // viewer reads letter A and account 211010001, while the other three read the letter
    // A_CUENTA_211010001 and no account.
    const VoucherKey pg = key("pg", "0001", "00000003", "X");
    const VoucherKey ncpe = key("NCPE", "0001", "00000004", "X");
    // Entry requests normally go to the one shared window. The entry viewer is the exception, as
    // it asks for new windows and so keeps the entry on its own screen.
    const auto shared = ViewerWindow::Shared;
    using K = ViewerKind;

    // The voucher viewer: the letter is one character, the account follows it.
    clickEveryLink<FrmControlDiferenciasCBTEDetalle>(
        f, "voucher viewer",
        {opens(K::Stock, ir), opens(K::SalesVoucher, key("fc", "0001", "00000105", "B")),
         opens(K::PurchaseVoucher, key("FCC", "0001", "00000031", "A"), QStringLiteral("211010001")),
         opens(K::Receipt, cb), opens(K::Receipt, pg), opens(K::Entry, ncpe, QString(), shared), nothing(),
         opens(K::Entry, key("FC", "0001", "00000105", "B"), QString(), shared),
         opens(K::Entry, key("FCC", "0001", "00000031", "A"), QStringLiteral("211010001"), shared), nothing(), follow(),
         follow()});
    // The stock viewer: the letter is the rest of the address; no reception reports.
    clickEveryLink<FrmControlDiferenciasTCSTOCK>(
        f, "stock viewer",
        {nothing(), opens(K::SalesVoucher, key("fc", "0001", "00000105", "B_CUENTA_")),
         opens(K::PurchaseVoucher, key("FCC", "0001", "00000031", "A_CUENTA_211010001")), opens(K::Receipt, cb),
         opens(K::Receipt, pg), opens(K::Entry, ncpe, QString(), shared), nothing(),
         opens(K::Entry, key("FC", "0001", "00000105", "B_CABCUENTA_"), QString(), shared),
         opens(K::Entry, key("FCC", "0001", "00000031", "A_CABCUENTA_211010001"), QString(), shared), nothing(),
         follow(), follow()});
    // The receipt viewer: no NCPE; article links are its own (the article program is not there).
    clickEveryLink<FrmControlDiferenciasRECIBODetalle>(
        f, "receipt viewer",
        {nothing(), opens(K::SalesVoucher, key("fc", "0001", "00000105", "B_CUENTA_")),
         opens(K::PurchaseVoucher, key("FCC", "0001", "00000031", "A_CUENTA_211010001")), opens(K::Receipt, cb),
         opens(K::Receipt, pg), nothing(), nothing(),
         opens(K::Entry, key("FC", "0001", "00000105", "B_CABCUENTA_"), QString(), shared),
         opens(K::Entry, key("FCC", "0001", "00000031", "A_CABCUENTA_211010001"), QString(), shared), nothing(),
         nothing(), follow()});
    // The entry viewer: receipts and payments as their entries in new windows; entry links are addresses.
    clickEveryLink<FrmControlDiferenciasCBTECTABLE>(
        f, "entry viewer",
        {nothing(), opens(K::SalesVoucher, key("fc", "0001", "00000105", "B_CUENTA_")),
         opens(K::PurchaseVoucher, key("FCC", "0001", "00000031", "A_CUENTA_211010001")), opens(K::Entry, cb),
         opens(K::Entry, pg), nothing(), nothing(), follow(), follow(), nothing(), nothing(), follow()});
    EXPECT_TRUE(f.dialogs.boxes().isEmpty());
}

TEST(ViewerLinks, ALinkNamingNothingIsRefused)
{
    for (const ViewerHandler handler :
         {ViewerHandler::Stock, ViewerHandler::Voucher, ViewerHandler::Receipt, ViewerHandler::Entry}) {
        // The addresses stop at different points: after the marker, after the type, or, for the
        // last one, after two encoded blanks, which must count as no article at all.
        for (const char* target : {"_VER_ASIENTOTC_", "_VER_ASIENTOTC_FC", "_tc_", "ARTICULO_", "ARTICULO_%20%20"}) {
            // Takes the decision without carrying it out, so its three parts can be checked:
            // whether to cancel, which viewer to ask for and which article to start.
            const LinkAction action =
                linkAction(handler, QStringLiteral("file:///C:/informes/") + QLatin1String(target));
            const bool article = QLatin1String(target).startsWith(QLatin1String("ARTICULO_"));
            // The stock and voucher viewers follow an article address as any other.
            const bool followed = article && (handler == ViewerHandler::Stock || handler == ViewerHandler::Voucher);
            // For ARTICULO_ the receipt and entry viewers cancel and start nothing, while the
            // stock and voucher viewers let the browser go on. The other three addresses are
            // cancelled in all four.
            EXPECT_EQ(action.cancel, !followed) << int(handler) << " " << target;
            EXPECT_FALSE(action.request) << int(handler) << " " << target;
            EXPECT_FALSE(action.article) << int(handler) << " " << target;
        }
    }
}

TEST(ViewerLinks, ArticleLinksStartTheArticleProgramWhenItIsThere)
{
    ViewerWindowFixture f;
    QTemporaryDir program;
    QTemporaryDir out;
    const QString recorded = out.filePath(QStringLiteral("args.txt"));
    // Has to be set before the program starts, because a child process gets its environment at
    // that moment.
    const ScopedEnv recorderOut("ARGRECORDER_OUT", QFile::encodeName(recorded));
    // The recorder takes the article program's name in a folder of its own, so starting the
    // article program runs the recorder.
    ASSERT_TRUE(QFile::copy(binPath(QStringLiteral("argrecorder")), program.filePath(ArticleProgram)));
    // The copy needs the execute permission to be started on systems that check it.
    QFile(program.filePath(ArticleProgram)).setPermissions(QFile::ReadOwner | QFile::ExeOwner | QFile::WriteOwner);
    // runValues() outlives this test, so the folder is kept here and put back at the end for the
    // tests that follow.
    const QString folder = runValues().CarpetaPrograma;
    runValues().CarpetaPrograma = program.path() + QLatin1Char('/');

    for (const ViewerHandler handler : {ViewerHandler::Receipt, ViewerHandler::Entry}) {
        // Without this the second handler would find the record of the first and pass without
        // starting anything.
        QFile::remove(recorded);
        // Starts with the opposite of the expected answer, so the check fails if the call leaves
        // it untouched.
        bool cancel = false;
        // The blanks around the number, here as %20, must be gone when it reaches the program:
        // 1001 is what the record has to hold.
        dispatchViewerLink(handler, QStringLiteral("file:///C:/informes/ARTICULO_%201001%20"), cancel);
        EXPECT_TRUE(cancel);
        // The program runs on its own, and its file may exist before anything is in it, so a size
        // above 0 is awaited too.
        ASSERT_TRUE(browsertest::waitUntil([&] { return QFile::exists(recorded) && QFileInfo(recorded).size() > 0; }));
        QThread::msleep(100); // the recorder writes its lines at once; let it finish
        const QStringList lines = readAnsiLines(recorded);
        // The next check takes the second and third line, so there have to be at least three.
        ASSERT_GE(lines.size(), 3);
        EXPECT_EQ(lines.mid(1, 2), (QStringList{QStringLiteral("@idarticulo="), QStringLiteral("1001")}));
    }
    // The stock and voucher viewers follow such an address.
    for (const ViewerHandler handler : {ViewerHandler::Stock, ViewerHandler::Voucher}) {
        // Starts as true here, since these two handlers have to answer false.
        bool cancel = true;
        dispatchViewerLink(handler, QStringLiteral("file:///C:/informes/ARTICULO_1001"), cancel);
        EXPECT_FALSE(cancel);
    }
    runValues().CarpetaPrograma = folder;
    EXPECT_TRUE(f.dialogs.boxes().isEmpty());
}

TEST(ViewerLinks, RealClicksOpenTheLinkedViewers)
{
    ViewerWindowFixture f;
    ViewerWindows opener;
    // From here on a link clicked in a viewer's page ends up at this opener, which builds real
    // windows.
    installViewerOpener(&opener);
    // QPointers, because a viewer can be destroyed before the cleanup at the end and must then
    // read as null.
    QList<QPointer<LinkedViewer>> opened;
    const auto open = [&](const ViewerRequest& r) {
        opener.open(r);
        opened << opener.lastOpened();
        return opener.lastOpened();
    };
    // Returns the last window opened. If the click opened nothing, that is still an earlier
    // window, which is why the first use below also checks that it is not the invoice.
    const auto click = [&](LinkedViewer* from, const QString& text) {
        EXPECT_TRUE(browsertest::clickLink(*from->wbExplorer, text)) << qPrintable(text);
        opened << opener.lastOpened();
        return opener.lastOpened();
    };

    // The invoice: the order it applies, its receipt, its entry.
    LinkedViewer* invoice = open({ViewerKind::SalesVoucher, key("FC", "0001", "00000105", "B"), {}, {}});
    // The page has to be on screen before its links can be clicked, so a missing title ends the
    // test here.
    ASSERT_TRUE(ViewerWindowFixture::shows(*invoice, QStringLiteral("FACTURAS CASA CENTRAL - 000100000105 B")));
    LinkedViewer* order = click(invoice, QStringLiteral("000100000001X"));
    ASSERT_TRUE(order && order != invoice);
    EXPECT_EQ(order->windowTitle(), QStringLiteral("Detalle del Comprobante NP 000100000001X"));
    EXPECT_TRUE(ViewerWindowFixture::shows(*order, QStringLiteral("NOTAS DE PEDIDO - 000100000001 X")));
    LinkedViewer* receipt = click(invoice, QStringLiteral("000100000045X"));
    EXPECT_EQ(receipt->windowTitle(), QStringLiteral("Detalle de CB 000100000045X"));
    LinkedViewer* entry = click(invoice, QStringLiteral("[VER ASIENTO]"));
    // The entry link reuses the shared window, so the same object is expected and not just an
    // equal caption.
    EXPECT_EQ(entry, FrmControlDiferenciasCBTECTABLE::shared().data());
    EXPECT_EQ(entry->windowTitle(), QStringLiteral("Detalle del Comprobante Contable FC 000100000105B"));

    // The purchase order, opened without its supplier: its reception report and the invoice that applies it.
    LinkedViewer* purchase = open({ViewerKind::PurchaseVoucher, key("OC", "0001", "00000012", "X"), {}, {}});
    ASSERT_TRUE(ViewerWindowFixture::shows(*purchase, QStringLiteral("INFORMES DE RECEPCION")));
    // The type is part of the link's text here, and the caption below shows that it leads to the
    // reception report.
    LinkedViewer* reception = click(purchase, QStringLiteral("IR 000100000008X"));
    EXPECT_EQ(reception->windowTitle(), QStringLiteral("Detalle del Comprobante IR 000100000008X"));
    LinkedViewer* supplierInvoice = click(purchase, QStringLiteral("000100000031A"));
    EXPECT_EQ(supplierInvoice->windowTitle(), QStringLiteral("Detalle del Comprobante FCC 000100000031A"));
    EXPECT_TRUE(ViewerWindowFixture::shows(*supplierInvoice, QStringLiteral("FACTURAS DE COMPRA - 000100000031 A")));
    EXPECT_TRUE(ViewerWindowFixture::shows(*supplierInvoice, QStringLiteral("ALIMENTOS DEL PLATA S.R.L.")));

    // The opener is a local of this test and has to be taken out before it is destroyed.
    installViewerOpener(nullptr);
    for (const QPointer<LinkedViewer>& window : opened)
        if (window) window->close();
    EXPECT_TRUE(f.dialogs.boxes().isEmpty());
}

TEST(ViewerLinks, RealClicksThroughReceiptEntryAndStockPages)
{
    ViewerWindowFixture f;
    ViewerWindows opener;
    installViewerOpener(&opener);
    const auto click = [&](LinkedViewer* from, const QString& text) -> LinkedViewer* {
        EXPECT_TRUE(browsertest::clickLink(*from->wbExplorer, text)) << qPrintable(text);
        return opener.lastOpened();
    };

    // The invoice's entry and the pending credit note applying it land in the one shared entry viewer.
    opener.open({ViewerKind::SalesVoucher, key("FC", "0001", "00000105", "B"), {}, {}});
    LinkedViewer* invoice = opener.lastOpened();
    // Waits for the number of the credit note, whose link is clicked a little further down.
    ASSERT_TRUE(ViewerWindowFixture::shows(*invoice, QStringLiteral("000100000004X")));
    LinkedViewer* entry = click(invoice, QStringLiteral("[VER ASIENTO]"));
    ASSERT_TRUE(ViewerWindowFixture::shows(*entry, QStringLiteral("IVA DEBITO FISCAL")));
    // The same window must come back: the credit note is shown through its entry, and both
    // requests ask for the shared viewer.
    EXPECT_EQ(click(invoice, QStringLiteral("000100000004X")), entry);
    // Caption and page are both checked, as the window is the old one and either could still
    // belong to the invoice.
    EXPECT_EQ(entry->windowTitle(), QStringLiteral("Detalle del Comprobante Contable NCPE 000100000004X"));
    EXPECT_TRUE(ViewerWindowFixture::shows(*entry, QStringLiteral("NOTA DE CREDITO PENDIENTE PANADERIA EL TRIGAL")));

    // The receipt: its settled invoice links back, its entry link goes to the shared viewer without an account.
    LinkedViewer* receipt = click(invoice, QStringLiteral("000100000045X"));
    ASSERT_TRUE(ViewerWindowFixture::shows(*receipt, QStringLiteral("TREINTA MIL CON 00/100")));
    LinkedViewer* back = click(receipt, QStringLiteral("FC 000100000105B"));
    EXPECT_EQ(back->windowTitle(), QStringLiteral("Detalle del Comprobante FC 000100000105B"));
    // Asked from another viewer, the shared window is still the same one, now with the receipt's
    // entry.
    EXPECT_EQ(click(receipt, QStringLiteral("[VER ASIENTO]")), entry);
    EXPECT_EQ(entry->windowTitle(), QStringLiteral("Detalle del Comprobante Contable CB 000100000045X"));
    EXPECT_TRUE(ViewerWindowFixture::shows(*entry, QStringLiteral("CHEQUES EN CARTERA")));

    // The purchase invoice's payment, and the payment's settled voucher: a purchase voucher viewer.
    opener.open({ViewerKind::PurchaseVoucher, key("FCC", "0001", "00000031", "A"), QStringLiteral("211010001"), {}});
    LinkedViewer* purchase = opener.lastOpened();
    ASSERT_TRUE(ViewerWindowFixture::shows(*purchase, QStringLiteral("000100000052X")));
    // The payment is found by its number in the page of the invoice it settles, and the next click
    // goes the opposite way.
    LinkedViewer* payment = click(purchase, QStringLiteral("000100000052X"));
    EXPECT_EQ(payment->windowTitle(), QStringLiteral("Detalle de PG 000100000052X"));
    ASSERT_TRUE(ViewerWindowFixture::shows(*payment, QStringLiteral("RETENCION IVA A DEPOSITAR")));
    LinkedViewer* settled = click(payment, QStringLiteral("FCC 000100000031A"));
    EXPECT_EQ(settled->windowTitle(), QStringLiteral("Detalle del Comprobante FCC 000100000031A"));
    EXPECT_TRUE(ViewerWindowFixture::shows(*settled, QStringLiteral("FACTURAS DE COMPRA - 000100000031 A")));

    // The reception report: its depot and lines, and the purchase order it applies.
    opener.open({ViewerKind::Stock, key("IR", "0001", "00000008", "X"), {}, {}});
    LinkedViewer* stock = opener.lastOpened();
    // The depot's name shows that the page is filled, and the order's link below is in that same
    // page.
    ASSERT_TRUE(ViewerWindowFixture::shows(*stock, QStringLiteral("DEPOSITO CENTRAL")));
    LinkedViewer* order = click(stock, QStringLiteral("000100000012X"));
    EXPECT_EQ(order->windowTitle(), QStringLiteral("Detalle del Comprobante OC 000100000012X"));
    EXPECT_TRUE(ViewerWindowFixture::shows(*order, QStringLiteral("ORDENES DE COMPRA - 000100000012 X")));

    // Takes the local opener out before the test ends and destroys it.
    installViewerOpener(nullptr);
    EXPECT_TRUE(f.dialogs.boxes().isEmpty()) << qPrintable(f.dialogs.prompts().join(QLatin1Char('\n')));
}
