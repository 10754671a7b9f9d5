/*
 * Tests the round trip of report links: a voucher key, with or without an account, is encoded into
 * a link target, placed in a page and read back into the same values. Targets are marker words and
 * values joined by underscores, so many cases use values that contain a marker or spell one with
 * their neighbours. One test sends the targets through a real browser, which resolves them against
 * the page's folder before they are read. The last test sorts voucher types into groups and passes
 * requests to the installed opener.
 */
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include "common/BrowserTestSupport.h"
#include "common/RecordingViewerOpener.h"
#include "platform/AnsiFile.h"
#include "report/Links.h"
#include "report/PageBands.h"
#include "report/ViewerRequest.h"

namespace
{

// The reader looks at the last path segment, so the closing slash is needed to keep the folder out
// of the target.
const QString Folder = QStringLiteral("file:///tmp/informes/");

VoucherKey key(const char* type, const char* branch, const char* number, const char* letter)
{
    return {QString::fromUtf8(type), QString::fromUtf8(branch), QString::fromUtf8(number), QString::fromUtf8(letter)};
}

std::string describe(const LinkTarget& link)
{
    // The six strings go into one arg() call, which fills their places in a single pass. Chained
    // calls would take a %5 inside an account, as in 4%5F, for a placeholder.
    return QStringLiteral("kind %1 [%2|%3|%4|%5] account [%6] article [%7]")
        .arg(int(link.kind))
        .arg(link.key.type, link.key.branch, link.key.number, link.key.letter, link.account, link.article)
        .toStdString();
}

} // namespace

TEST(Links, WriterKeepsPlainCodesAndEncodesTheRest)
{
    // An underscore in a value becomes an exclamation mark, and a real exclamation mark becomes
    // %21, so the two stay apart: _! is written !%21. Spaces and other special characters are
    // percent-encoded as UTF-8, Ñ giving %C3%91. Passing an account, even an empty one, adds the
    // account part, named _CUENTA_ in a voucher link and _CABCUENTA_ in an entry link; leaving the
    // argument out omits it.
    struct Case {
        QString written;
        QString expected;
    } cases[] = {
        {voucherLink(key("NP", "0001", "00000002", "X")),
         QStringLiteral("_TC_NP_SUCURSAL_0001_NUMERO_00000002_LETRA_X")},
        {voucherLink(key("  FC", "0001", "00000105", "B"), QStringLiteral("112010007")),
         QStringLiteral("_TC_%20%20FC_SUCURSAL_0001_NUMERO_00000105_LETRA_B_CUENTA_112010007")},
        {voucherLink(key("OC", "0001", "00000012", "X"), QString()),
         QStringLiteral("_TC_OC_SUCURSAL_0001_NUMERO_00000012_LETRA_X_CUENTA_")},
        {entryLink(key("FC", "0001", "00000105", "B")),
         QStringLiteral("_VER_ASIENTOTC_FC_SUCURSAL_0001_NUMERO_00000105_LETRA_B")},
        {entryLink(key("FCC", "0001", "00000007", "A"), QStringLiteral("Ñandú <S.A.> 50%")),
         QStringLiteral("_VER_ASIENTOTC_FCC_SUCURSAL_0001_NUMERO_00000007_LETRA_A_CABCUENTA_"
                        "%C3%91and%C3%BA%20%3CS.A.%3E%2050%25")},
        {encodeLinkValue(QStringLiteral("a-b.c_d~e/f?g#h'i\"j_!")),
         QStringLiteral("a-b.c!d~e%2Ff%3Fg%23h%27i%22j!%21")},
        {voucherLink(key("NP", "_TC_", "0000_002", "X")),
         QStringLiteral("_TC_NP_SUCURSAL_!TC!_NUMERO_0000!002_LETRA_X")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.written, c.expected);
}

TEST(Links, ReaderFindsTheMarkersInTheLastSegmentAndCleansTheValues)
{
    const LinkReading detail;                     // the detail window, stock, receipt and entry viewers
    const LinkReading voucherViewer{true, false}; // letter of one character, then the account
    const LinkReading articles{false, true};      // receipt and entry viewers
    using Kind = LinkTarget::Kind;
    // Targets are read resolved against the report folder, as the browser hands them.
    struct Case {
        // The same letter part reads differently by viewer: A_CUENTA_123 stays whole for the
        // detail window, while the voucher viewer cuts AB_CUENTA_ down to A and takes the account
        // separately. The type is what stands between its marker and _SUCURSAL_, so without a
        // branch marker both type and branch come back empty, though the kind is still Voucher.
        // ARTICULO_1 is Other unless the reading asks for articles.
        const char* name;
        QString target;
        LinkReading reading;
        Kind kind;
        VoucherKey key;
        QString account;
    } cases[] = {
        // clang-format off
        {"own page", "FrmConsCpteVtasDetalle.htm", detail, Kind::Other, {}, {}},
        {"voucher", "_TC_NP_SUCURSAL_0001_NUMERO_00000002_LETRA_X", detail, Kind::Voucher,
         key("NP", "0001", "00000002", "X"), {}},
        {"lower-case markers", "_tc_fc_sucursal_0001_numero_00000105_letra_b", detail, Kind::Voucher,
         key("fc", "0001", "00000105", "b"), {}},
        {"padded and encoded", "_TC_%20%20FC_SUCURSAL_0001_NUMERO_00000105_LETRA_%20%20%20B", detail, Kind::Voucher,
         key("FC", "0001", "00000105", "B"), {}},
        {"no branch marker", "_TC_FC_NUMERO_00000105_LETRA_B", detail, Kind::Voucher, key("", "", "00000105", "B"), {}},
        {"account kept in the letter", "_TC_FC_SUCURSAL_0001_NUMERO_00000105_LETRA_A_CUENTA_123", detail, Kind::Voucher,
         key("FC", "0001", "00000105", "A_CUENTA_123"), {}},
        {"entry", "_VER_ASIENTOTC_NCPE_SUCURSAL_0001_NUMERO_00000003_LETRA_X", detail, Kind::Entry,
         key("NCPE", "0001", "00000003", "X"), {}},
        {"viewer: letter then account", "_TC_FCC_SUCURSAL_0001_NUMERO_00000007_LETRA_AB_CUENTA_%20P%C3%91", voucherViewer,
         Kind::Voucher, key("FCC", "0001", "00000007", "A"), QStringLiteral("PÑ")},
        {"viewer: padded letter", "_TC_RM_SUCURSAL_0001_NUMERO_00000003_LETRA_%20%20%20X_CUENTA_", voucherViewer,
         Kind::Voucher, key("RM", "0001", "00000003", "X"), {}},
        {"viewer: no account part", "_TC_IR_SUCURSAL_0001_NUMERO_00000008_LETRA_X", voucherViewer, Kind::Voucher,
         key("IR", "0001", "00000008", "X"), {}},
        {"viewer: entry account", "_VER_ASIENTOTC_FC_SUCURSAL_0001_NUMERO_00000105_LETRA_B_CABCUENTA_112010007",
         voucherViewer, Kind::Entry, key("FC", "0001", "00000105", "B"), QStringLiteral("112010007")},
        {"article links not read", "ARTICULO_1", detail, Kind::Other, {}, {}},
        // clang-format on
    };
    // A folder named like the markers is no link.
    EXPECT_EQ(readLink(QStringLiteral("file:///tmp/a_tc_b/_VER_ASIENTOTC_x/page.htm")).kind, Kind::Other);
    for (const Case& c : cases) {
        const LinkTarget link = readLink(Folder + c.target, c.reading);
        EXPECT_EQ(link.kind, c.kind) << c.name << ": " << describe(link);
        EXPECT_EQ(link.key, c.key) << c.name << ": " << describe(link);
        EXPECT_EQ(link.account, c.account) << c.name << ": " << describe(link);
    }
    // The value is decoded and then trimmed: two spaces and A&B become A&B.
    const LinkTarget article = readLink(QStringLiteral("file:///tmp/x/ARTICULO_%20%20A%26B"), articles);
    EXPECT_EQ(article.kind, Kind::Article);
    EXPECT_EQ(article.article, QStringLiteral("A&B"));
}

TEST(Links, WhatTheWriterWritesTheReaderReadsBack)
{
    // The padding is written but not read back, so the expected key is the trimmed one. Trimming
    // has to come before the letter is cut to one character, or the padded B would be read as a
    // space.
    const VoucherKey written = key("  FC", "0001", "00000105", " B");
    // Left as they are, the slash would start a new path segment and # or ? would end the path, so
    // the reader would see a part of the target.
    const QString account = QStringLiteral("Ñandú & <Cía> 50% #1/2? \\x");
    const LinkTarget link = readLink(Folder + voucherLink(written, account), {true, false});
    EXPECT_EQ(link.key, key("FC", "0001", "00000105", "B"));
    EXPECT_EQ(link.account, account);
    const LinkTarget entry = readLink(Folder + entryLink(written, account), {true, false});
    EXPECT_EQ(entry.kind, LinkTarget::Kind::Entry);
    EXPECT_EQ(entry.account, account);
}

TEST(Links, AValueHoldingAMarkerIsReadBackAsWritten)
{
    const LinkReading articles{false, true};      // the receipt and entry viewers: the letter is the rest
    const LinkReading voucherViewer{true, false}; // letter of one character, then the account
    struct Case {
        const char* name;
        VoucherKey key; // a letter of one character, so that every reading reads it whole
        // The account case also holds text that looks encoded already: its %5F must be written
        // %255F, or it would come back as an underscore. In the last case the number ARTICULO is
        // followed by the underscore of _LETRA_ and so spells the article marker.
        QString account;
    } cases[] = {
        {"type", key("FC_TC_NP", "0001", "00000105", "B"), QStringLiteral("112010007")},
        {"branch", key("FC", "_tc_", "00000105", "B"), QStringLiteral("112010007")},
        {"number", key("FC", "0001", "_LETRA_ARTICULO_1", "B"), QStringLiteral("112010007")},
        {"letter", key("FC", "0001", "00000105", "_"), QStringLiteral("112010007")},
        {"account", key("FC", "0001", "00000105", "B"), QStringLiteral("1_CUENTA_2!_CABCUENTA_3_TC_4%5F")},
        {"every field", key("_VER_ASIENTOTC_", "_SUCURSAL_", "_NUMERO_", "_"), QStringLiteral("_LETRA_ARTICULO_")},
        // Values that spell a marker with the underscores of the markers around them.
        {"spelled across markers", key("FC", "SUCURSAL", "TC", "B"), QStringLiteral("CUENTA")},
        {"article spelled", key("FC", "0001", "ARTICULO", "B"), QStringLiteral("1")},
    };
    for (const Case& c : cases) {
        // Each key is written as voucher and as entry link, without and with an account, which
        // makes 32 targets for the eight cases. Links without an account are read with articles
        // switched on, so that a value spelling ARTICULO_ has the chance to be mistaken for an
        // article link.
        const struct {
            QString target;
            LinkReading reading;
            LinkTarget::Kind kind;
            QString account;
        } links[] = {
            {voucherLink(c.key), articles, LinkTarget::Kind::Voucher, {}},
            {entryLink(c.key), articles, LinkTarget::Kind::Entry, {}},
            {voucherLink(c.key, c.account), voucherViewer, LinkTarget::Kind::Voucher, c.account},
            {entryLink(c.key, c.account), voucherViewer, LinkTarget::Kind::Entry, c.account},
        };
        for (const auto& l : links) {
            const LinkTarget link = readLink(Folder + l.target, l.reading);
            const std::string context = c.name + (": " + l.target.toStdString()) + " -> " + describe(link);
            EXPECT_EQ(link.kind, l.kind) << context;
            EXPECT_EQ(link.key, c.key) << context;
            EXPECT_EQ(link.account, l.account) << context;
        }
    }
}

TEST(Links, AClickInARealBrowserReadsBackWhatWasWritten)
{
    // Values that would cut an unquoted target, clicked through the page.
    QTemporaryDir dir;
    const VoucherKey written = key("  FC", "0001", "00000105", "B");
    const QString account = QStringLiteral("Ñandú & <Cía> 50% #1/2? _TC_X!");
    // A key holding markers of its own.
    const VoucherKey marked = key("FC_TC_NP", "_NUMERO_", "00000105", "_");
    const QString page = dir.filePath(QStringLiteral("page.htm"));
    // The targets are plain ASCII once encoded, so the Ñ in the account does not depend on the
    // page being stored as ANSI.
    writeAnsiLines(
        page,
        {QStringLiteral("<TABLE><TR>") + voucherLinkCell(voucherLink(written, account), QStringLiteral("FC")),
         entryLinkLine(written), QStringLiteral("<A HREF=") + entryLink(marked) + QStringLiteral(">MARCADO</A>")});
    WebBrowser browser;
    QStringList asked;
    // Called for the page's own load as well, which reads as Other and goes ahead. The links are
    // cancelled, so the page stays in place for the next click.
    browser.setBeforeNavigate2([&](const QString& URL, bool& Cancel) {
        asked.append(URL);
        Cancel = readLink(URL).kind != LinkTarget::Kind::Other;
    });
    ASSERT_TRUE(browsertest::navigateAndWait(browser, page));

    ASSERT_TRUE(browsertest::clickLink(browser, QStringLiteral("FC")));
    ASSERT_TRUE(browsertest::clickLink(browser, QStringLiteral("[VER ASIENTO]")));
    ASSERT_TRUE(browsertest::clickLink(browser, QStringLiteral("MARCADO")));
    // Four navigations: the page itself at index 0, then the three clicks in order.
    ASSERT_TRUE(browsertest::waitUntil([&] { return asked.size() == 4; }));
    // This link carries an account, so it needs the reading that splits it from the letter; the
    // default one would leave it in the letter.
    const LinkTarget voucher = readLink(asked.at(1), {true, false});
    EXPECT_EQ(voucher.kind, LinkTarget::Kind::Voucher);
    EXPECT_EQ(voucher.key, key("FC", "0001", "00000105", "B"));
    EXPECT_EQ(voucher.account, account);
    const LinkTarget entry = readLink(asked.at(2));
    EXPECT_EQ(entry.kind, LinkTarget::Kind::Entry);
    EXPECT_EQ(entry.key, key("FC", "0001", "00000105", "B"));
    // The browser hands the encoded underscores on as written.
    EXPECT_TRUE(asked.at(3).endsWith(entryLink(marked))) << asked.at(3).toStdString();
    const LinkTarget markedEntry = readLink(asked.at(3));
    EXPECT_EQ(markedEntry.kind, LinkTarget::Kind::Entry) << describe(markedEntry);
    EXPECT_EQ(markedEntry.key, marked) << describe(markedEntry);
    // Three cancelled clicks have left the browser where it was.
    EXPECT_EQ(browser.url(), QUrl::fromLocalFile(page));
}

TEST(ViewerRequest, GroupsAndTheOpener)
{
    // The type is matched whole and without regard to case: fc is a sales voucher, fcc a purchase.
    // Spaces are not trimmed here, so a padded type has no group, and callers must pass the
    // cleaned value that the link reader gives.
    struct Case {
        const char* type;
        VoucherGroup group;
    } cases[] = {
        {"IR", VoucherGroup::ReceptionReport}, {"fc", VoucherGroup::Sales},     {"TkFc", VoucherGroup::Sales},
        {"NP", VoucherGroup::Sales},           {"fcc", VoucherGroup::Purchase}, {"RMC", VoucherGroup::Purchase},
        {"cb", VoucherGroup::Receipt},         {"OPG", VoucherGroup::Payment},  {"ncpe", VoucherGroup::EntryVoucher},
        {"OT", VoucherGroup::WorkOrder},       {"XX", VoucherGroup::None},      {"", VoucherGroup::None},
        {" FC", VoucherGroup::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(voucherGroup(QString::fromUtf8(c.type)), c.group) << c.type;

    const ViewerRequest purchase{
        ViewerKind::PurchaseVoucher, key("OC", "0001", "00000012", "X"), {}, ViewerWindow::New};
    EXPECT_FALSE(purchase.esVenta());
    // A receipt counts as a sale even with an empty key, so here the answer comes from the kind of
    // viewer and not from the voucher type.
    EXPECT_TRUE((ViewerRequest{ViewerKind::Receipt, {}, {}, ViewerWindow::New}.esVenta()));

    // Without an opener nothing opens; with one, it gets the request.
    ASSERT_EQ(installedViewerOpener(), nullptr);
    // With no opener installed this must return quietly, and the request is not kept: the recorder
    // below receives one request, not two.
    openViewer(purchase);
    {
        // The recorder is installed for as long as it lives. The inner block ends its life before
        // the last check, which would otherwise still find it.
        RecordingViewerOpener opener;
        openViewer(purchase);
        ASSERT_EQ(opener.requests.size(), 1);
        EXPECT_EQ(opener.requests.first(), purchase);
    }
    EXPECT_EQ(installedViewerOpener(), nullptr);
}
