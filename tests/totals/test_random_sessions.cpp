// Cashier sessions played at random on the real totals dialog, through the engine as an ERP program calls it
// (TotalsCaller) on the demo vouchers, with real keys and clicks: values typed and entered, or left open in their
// field or cell when F2, another tab or Esc comes; Esc in a cell, in the small dialogs and on the dialog itself.
// After every action the screen's own figures add up (ScreenSums.h): partial, discount and subtotal, nets, VAT at its
// rate, the total, and the payment boxes; a cash payment the dialog proposes leaves nothing to collect. Whenever the
// dialog closes accepted, what the program reads back must be what the screen showed just before, figure for figure
// and row for row; the debits, the money collected and the advance must add up in one currency. Whenever it closes
// cancelled, the program has nothing back and its figures are the ones it had before the dialog. Money typed and taken
// must stay as typed; a small dialog cancelled leaves the row as it was; and no box may appear but the refusal of a
// value that the keys put where it cannot be held. A failing session is reported with its seed and its keys,
// shortened to the fewest that still fail in the same way.
//
// The test suite plays the seeds 1 to kCiRuns on every voucher. TORNAVEL_FUZZ_RUNS plays that many sessions per
// voucher instead, from the seed TORNAVEL_FUZZ_SEED (default 1): one run from a reported seed replays its session.

#include <cmath>
#include <optional>
#include <random>
#include <vector>

#include <QAbstractButton>
#include <QMap>
#include <QRegularExpression>

#include "ScreenSums.h"
#include "TotalsCaller.h"
#include "TotalsDialogFixture.h"
#include "erplib/LookupDialog.h"
#include "erplib/UtilCadenas.h"
#include "payments/FrmCotiz.h"
#include "payments/FrmCuotas.h"
#include "payments/FrmDatosTarjeta.h"
#include "totals/TotalsDialogSupport.h"

namespace
{

namespace col = PaymentColumn;
using totals::is;

constexpr quint32 kCiRuns = 32; // sessions per voucher in the test suite
constexpr int kMaxActions = 12; // cashier actions before the closing F2
constexpr int kShrinkRuns = 60; // replays spent on shortening a failing session

// --- Keys ----------------------------------------------------------------------------------------------------------

// What the cashier's hands do once: type a text, press a key, or click a field (by its DataField) or a button (by its
// caption) of the window in front.
struct Stroke {
    enum Kind { Text, Key, Click } kind = Key;
    QString text;
    int key = 0;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;

    bool is(int k, Qt::KeyboardModifiers m = Qt::NoModifier) const { return kind == Key && key == k && modifiers == m; }
};

Stroke typed(const QString& text)
{
    return {Stroke::Text, text};
}
Stroke key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return {Stroke::Key, QString(), k, modifiers};
}
Stroke clicked(const QString& target)
{
    return {Stroke::Click, target};
}
const Stroke kEnter = key(Qt::Key_Return);
const Stroke kEsc = key(Qt::Key_Escape);
const Stroke kF2 = key(Qt::Key_F2);
const Stroke kF5 = key(Qt::Key_F5);
const Stroke kSelectAll = key(Qt::Key_A, Qt::ControlModifier);
const Stroke kOtherTab = key(Qt::Key_Return, Qt::ShiftModifier);

// An action of the cashier on the totals dialog, with the answers given to the dialogs it opened (by title).
struct Action {
    QList<Stroke> strokes;
    QList<std::pair<QString, QList<Stroke>>> answers;
};

QString describe(const QList<Stroke>& strokes)
{
    static const QMap<int, const char*> names = {{Qt::Key_Return, "Enter"},
                                                 {Qt::Key_Escape, "Esc"},
                                                 {Qt::Key_Up, "Up"},
                                                 {Qt::Key_Down, "Down"},
                                                 {Qt::Key_Left, "Left"},
                                                 {Qt::Key_Right, "Right"},
                                                 {Qt::Key_Insert, "Insert"},
                                                 {Qt::Key_Delete, "Delete"},
                                                 {Qt::Key_F2, "F2"},
                                                 {Qt::Key_F5, "F5"},
                                                 {Qt::Key_A, "A"}};
    QStringList parts;
    for (const Stroke& s : strokes) {
        if (s.kind == Stroke::Text)
            parts << QLatin1Char('"') + s.text + QLatin1Char('"');
        else if (s.kind == Stroke::Click)
            parts << QStringLiteral("click ") + s.text;
        else
            parts << QLatin1String(s.modifiers & Qt::ShiftModifier     ? "Shift+"
                                   : s.modifiers & Qt::ControlModifier ? "Ctrl+"
                                                                       : "") +
                         QLatin1String(names.value(s.key, "?"));
    }
    return parts.join(QLatin1Char(' '));
}

QString describe(const QList<Action>& actions)
{
    QStringList lines;
    for (const Action& a : actions) {
        QString line = QStringLiteral("    ") + describe(a.strokes);
        for (const auto& [dialog, strokes] : a.answers)
            line += QStringLiteral("   [%1: %2]").arg(dialog.trimmed(), describe(strokes));
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

QWidget* front()
{
    return QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
}

// A shown field (by DataField) or button (by caption) of the window in front.
QWidget* target(const QString& name)
{
    for (EntryField* f : front()->findChildren<EntryField*>()) {
        if (f->DataField().compare(name, Qt::CaseInsensitive) == 0 && f->isVisible()) return f;
    }
    for (QAbstractButton* b : front()->findChildren<QAbstractButton*>()) {
        if (b->text() == name && b->isVisible()) return b;
    }
    return nullptr;
}

void strike(const Stroke& s)
{
    if (s.kind == Stroke::Text)
        TotalsDialogTest::type(s.text);
    else if (s.kind == Stroke::Click && target(s.text))
        QTest::mouseClick(target(s.text), Qt::LeftButton);
    else if (s.kind == Stroke::Key)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : front(), Qt::Key(s.key),
                        s.modifiers);
    QCoreApplication::processEvents();
}

// --- What the program reads back, and what the screen shows ------------------------------------------------------

// An amount as the screen or the program writes it; a text that is not one reads as itself, unequal to any amount.
QString amountText(const QString& text)
{
    return amountFits(text) && UtilCadenas().EsNumero(text) ? UtilCadenas().TextoACurrency(text).toString()
                                                            : text.trimmed();
}
Currency amountOf(const QString& text)
{
    return amountFits(text) && UtilCadenas().EsNumero(text) ? UtilCadenas().TextoACurrency(text) : Currency();
}
bool number(const QString& text)
{
    static const QRegularExpression n(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    return n.match(text.trimmed()).hasMatch() && amountFits(text);
}

// Figures by name ("mTotal") and payment rows (their cells by name: "cuenta", "importe", ...), as the program prints
// them.
struct Handback {
    QMap<QString, QString> figures;
    QList<QMap<QString, QString>> rows;
};

// "key=value key=value ..." (a value may be empty, and the last one may hold blanks).
QMap<QString, QString> cellsOf(const QString& line)
{
    static const QRegularExpression name(QStringLiteral("(?:^| )(\\w+)="));
    QList<QRegularExpressionMatch> names;
    for (auto it = name.globalMatch(line); it.hasNext();)
        names << it.next();
    QMap<QString, QString> cells;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const qsizetype end = i + 1 < names.size() ? names[i + 1].capturedStart() : line.size();
        cells.insert(names[i].captured(1), line.mid(names[i].capturedEnd(), end - names[i].capturedEnd()));
    }
    return cells;
}

Handback parseLines(const QStringList& lines)
{
    static const QRegularExpression payment(QStringLiteral("^pago (\\d+)(?: tarjeta)?: (.*)$"));
    Handback h;
    for (const QString& line : lines) {
        const QRegularExpressionMatch m = payment.match(line);
        if (m.hasMatch()) {
            while (h.rows.size() < m.captured(1).toInt())
                h.rows.append(QMap<QString, QString>());
            h.rows.last().insert(cellsOf(m.captured(2)));
        } else if (const qsizetype colon = line.indexOf(QStringLiteral(": ")); colon > 0) {
            h.figures.insert(line.left(colon), line.mid(colon + 2));
        }
    }
    return h;
}

// The payment rows as the cashier sees them: a cell being typed shows the editor's text.
QStringList shownPaymentLines(const FrmMvVentasTotales& d)
{
    const FlexGridWidget* grid = d.MSFlexGrid2;
    if (d.txtEdit2->isHidden()) return paymentLines(d);
    MemoryFlexGrid shown(grid->Rows(), grid->Cols());
    for (int fila = 0; fila < grid->Rows(); ++fila) {
        for (int col = 0; col < grid->Cols(); ++col)
            shown.setTextMatrix(fila, col, grid->TextMatrix(fila, col));
    }
    shown.setTextMatrix(grid->Row(), grid->Col(), d.txtEdit2->text());
    return paymentLines(shown);
}

// What the screen shows the program should get: the totals fields (a hidden one hands back nothing) and the payment
// tab, which hands back nothing when the cashier cannot use it, unless the voucher is a cash invoice (whose cash row
// is proposed out of sight). The voucher's debits are the voucher total box in the payment tab's currency and the card
// surcharges beside it, unless the box holds them already (an acceptance that stayed open adds them).
Handback readScreen(const FrmMvVentasTotales& d, Currency rate)
{
    Handback h;
    auto field = [&](const char* dataField) { return d.campo(QLatin1String(dataField)); };
    const std::pair<const char*, const char*> amounts[] = {
        {"mImporteDescuento", "ImpDescuento"}, {"mSubtotal", "SubTOTAL"},
        {"mNetoGravado", "NetoGravado"},       {"mNetoNoGravado", "NetoNoGravado"},
        {"mImporteIVA", "ImporteIVA"},         {"mImporteIVA2", "ImpIVA2"},
        {"mPercepcionIVA", "PercepIVA"},       {"mPercepcionIBrutos", "PercepIb"},
        {"mImpuestoInterno", "ImpuestoInt"},   {"mTotal", "TOTAL"}};
    for (const auto& [figure, dataField] : amounts)
        h.figures[QLatin1String(figure)] =
            shown(field(dataField)) ? amountText(field(dataField)->text()) : QStringLiteral("0");
    h.figures[QStringLiteral("mDescuento")] = field("PorcentDescuento")->text();
    if (shown(field("AlicIva"))) h.figures[QStringLiteral("mAlicIVA")] = field("AlicIva")->text();

    const bool pagos = d.SSTab1->isTabEnabled(1) || d.pEsFacturaContado;
    // A row whose amount is zero pays nothing: the program does not get it.
    if (pagos) {
        for (const auto& row : parseLines(shownPaymentLines(d)).rows) {
            const QString importe = row.value(QStringLiteral("importe"));
            if (!number(importe) || amountOf(importe) != Currency()) h.rows << row;
        }
    }
    h.figures[QStringLiteral("mTienePagos")] = h.rows.isEmpty() ? "NO" : "SI";
    h.figures[QStringLiteral("mTotalCobrado")] = pagos ? amountText(d.TxtTot_Cobrado->text()) : QStringLiteral("0");
    h.figures[QStringLiteral("mTotalAnticipo")] = pagos ? amountText(d.TxtAnticipo->text()) : QStringLiteral("0");
    if (d.SSTab1->isTabEnabled(1)) {
        const Currency comprobantes = amountOf(d.TxtTot_Debitos->text());
        const Currency recargo = amountOf(d.TxtImporteRecargo->text());
        const bool sumado =
            recargo > Currency() && comprobantes == (amountOf(field("TOTAL")->text()) * rate).round(2) + recargo;
        h.figures[QStringLiteral("mTotalDebitos")] = (sumado ? comprobantes : comprobantes + recargo).toString();
    }
    return h;
}

// A fault: its kind (to know it again when the session is shortened) and what it is.
struct Fault {
    QString kind;
    QString text;
};

QString rowText(const QMap<QString, QString>& row)
{
    QStringList cells;
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        if (!it.value().isEmpty()) cells << it.key() + QLatin1Char('=') + it.value();
    }
    return row.isEmpty() ? QStringLiteral("none") : cells.join(QLatin1Char(' '));
}

// Where what the program got differs from what the screen showed: the figures, then the rows.
QList<Fault> differences(const Handback& screen, const Handback& back)
{
    QList<Fault> out;
    for (auto it = screen.figures.cbegin(); it != screen.figures.cend(); ++it) {
        const QString got = back.figures.value(it.key(), QStringLiteral("(none)"));
        // The discount's percentage and the rate as numbers, with every decimal shown.
        const bool same = it.key() == QLatin1String("mDescuento") || it.key() == QLatin1String("mAlicIVA")
                              ? qAbs(vb::Val(it.value()) - vb::Val(got)) < 1e-9
                              : amountText(it.value()) == amountText(got);
        if (!same)
            out.append({it.key(), QStringLiteral("%1: screen %2, handed back %3").arg(it.key(), it.value(), got)});
    }
    for (qsizetype i = 0; i < qMax(screen.rows.size(), back.rows.size()); ++i) {
        const auto row = screen.rows.value(i);
        const auto got = back.rows.value(i);
        if (row.isEmpty() || got.isEmpty()) {
            out.append(
                {QStringLiteral("pago rows"),
                 QStringLiteral("pago %1: screen %2, handed back %3").arg(i + 1).arg(rowText(row), rowText(got))});
            continue;
        }
        for (auto cell = row.cbegin(); cell != row.cend(); ++cell) {
            const QString b = got.value(cell.key(), QStringLiteral("(none)"));
            const bool amount = QStringList{"importe", "recargo", "cotizacion"}.contains(cell.key());
            if (amount ? amountText(cell.value()) != amountText(b) : cell.value() != b)
                out.append(
                    {QStringLiteral("pago ") + cell.key(), QStringLiteral("pago %1 %2: screen %3, handed back %4")
                                                               .arg(i + 1)
                                                               .arg(cell.key(), cell.value(), b)});
        }
    }
    return out;
}

// --- The vouchers ------------------------------------------------------------------------------------------------

struct Voucher {
    const char* name;
    CallerOptions options;
    QList<std::pair<QString, QString>> config; // configuration keys the voucher is played under
    bool cascade = false;                      // the supplier's cascaded discounts are shown
    Currency rate() const { return options.cotizacion.value_or(Currency(1)); }
};

void PrintTo(const Voucher& voucher, std::ostream* os)
{
    *os << voucher.name;
}

Voucher voucher(const char* name, const std::function<void(CallerOptions&)>& set,
                const QList<std::pair<QString, QString>>& config = {}, bool cascade = false)
{
    Voucher v{name, {}, config, cascade};
    set(v.options);
    return v;
}

const std::vector<Voucher> kVouchers = {
    voucher("Sale", [](CallerOptions&) {}),
    voucher("Purchase", [](CallerOptions& o) { o.compras = true; }),
    voucher("ForeignCurrency", [](CallerOptions& o) { o.cotizacion = Currency::fromString(QStringLiteral("1.5")); }),
    voucher("ManualTotal", [](CallerOptions& o) { o.totalManual = true; }),
    voucher("CashInvoice", [](CallerOptions& o) { o.contado = true; }),
    voucher("NoPaymentTab", [](CallerOptions& o) { o.sinMediosDePago = true; }),
    voucher("CashInvoiceWithoutPaymentTab",
            [](CallerOptions& o) {
                o.contado = true;
                o.sinMediosDePago = true;
            }),
    // Lines at 21 % and at 10.5 %, and exempt ones.
    voucher("TwoRates", [](CallerOptions& o) { o.comprobante = QStringLiteral("000100000002X"); }),
    voucher("TwoRatesNoExempt", [](CallerOptions& o) { o.comprobante = QStringLiteral("000100000004X"); }),
    // The supplier's cascaded discounts (5 % and 2 %), which the cashier may change.
    voucher(
        "PurchaseCascade", [](CallerOptions& o) { o.compras = true; },
        {{QStringLiteral("UsaMultiplesDescuentosCompras"), QStringLiteral("SI")}}, true),
};

// --- A session -----------------------------------------------------------------------------------------------------

// The first fault of a session (none when every check held), and the actions played up to it.
struct Outcome {
    Fault fault;
    QList<Action> actions;
};

// One session on one voucher: actions made up from a seed as the dialog stands, or replayed as recorded.
class Session
{
public:
    Session(const Voucher& voucher, const TestDatabase& db, ScriptedDialogs& boxes, ScriptedModals& modals)
        : m_voucher(voucher), m_db(db), m_boxes(boxes), m_modals(modals),
          m_cash(
              db.scalar(QStringLiteral("SELECT TRIM(VALOR) FROM TA_CONFIGURACION WHERE CLAVE = 'MEDIODEPAGOCONTADO'"))
                  .toString())
    {
        // The plan that covers a card row's instalments, among the card account's plans, as the database has them.
        m_make.planRate = [&db](const QString& cuenta, int cuotas) -> std::optional<Currency> {
            const QVariant recargo = db.scalar(
                QStringLiteral("SELECT b.RECARGO FROM TA_MONEDAS_BILLETE b JOIN MA_CUENTAS c ON b.CUENTA = c.CODIGO "
                               "WHERE TRIM(c.CODIGOOPCIONAL) = '%1' AND b.DENOMINACION >= %2 ORDER BY b.DENOMINACION "
                               "LIMIT 1")
                    .arg(cuenta)
                    .arg(cuotas));
            if (!recargo.isValid()) return std::nullopt;
            return Currency::fromString(recargo.toString());
        };
    }

    Outcome play(quint32 seed)
    {
        // Each voucher has sessions of its own for a seed.
        quint32 stream = 2166136261u;
        for (const char* c = m_voucher.name; *c; ++c)
            stream = (stream ^ quint32(*c)) * 16777619u;
        std::seed_seq seeds{seed, stream};
        m_rng.seed(seeds);
        m_making = true;
        m_length = 1 + pick(kMaxActions);
        return run({});
    }
    Outcome replay(const QList<Action>& actions)
    {
        m_making = false;
        return run(actions);
    }

private:
    Outcome run(const QList<Action>& actions)
    {
        m_actions = actions;
        m_played = 0;
        m_closing = 0;
        m_screen.reset();
        m_seen.clear();
        m_fault = {};
        m_typed = {};
        m_typing.reset();
        m_baseTyped = m_taxedNetTyped = m_totalTyped = false;
        const QStringList before = uncalledFigures();
        m_boxes.clear();
        m_modals.otherwise([this](QDialog& shown) { operate(shown); });
        QString error;
        const QStringList lines = totalizeVoucher(m_voucher.options, error);
        m_modals.otherwise({});
        releaseSharedForms();
        if (lines.isEmpty()) fault(QStringLiteral("voucher"), error);
        const Handback back = parseLines(lines);
        if (back.figures.value(QStringLiteral("Aceptar")) != QLatin1String("SI"))
            checkCancelled(lines, before);
        else if (m_screen)
            check(*m_screen, back);
        return {m_fault, m_actions.mid(0, m_played)};
    }

    // What the program has before the dialog: the voucher's figures as the engine works them out alone. Read once.
    QStringList uncalledFigures()
    {
        if (m_uncalled.isEmpty()) {
            CallerOptions solo = m_voucher.options;
            solo.soloTotalizar = true;
            QString error;
            m_uncalled = totalizeVoucher(solo, error);
            releaseSharedForms();
        }
        return m_uncalled;
    }

    // A session that closed the dialog without accepting hands nothing back, and leaves the program's figures as they
    // were before the dialog.
    void checkCancelled(const QStringList& lines, const QStringList& before)
    {
        QStringList texts;
        for (qsizetype i = 0; i < qMax(lines.size(), before.size()); ++i) {
            if (lines.value(i) != before.value(i))
                texts << QStringLiteral("%1 (before the dialog: %2)").arg(lines.value(i), before.value(i));
        }
        if (!texts.isEmpty())
            fault(
                QStringLiteral("cancelled"),
                QStringLiteral("the dialog was cancelled, and the program has other figures than before it:\n      ") +
                    texts.join(QStringLiteral("\n      ")));
    }

    void fault(const QString& kind, const QString& text)
    {
        if (m_fault.kind.isEmpty()) m_fault = {kind, text};
    }

    // After the dialog closed accepted: the program got what the screen showed, its debits, collected and advance add
    // up in one currency, and its retention totals are its retention rows.
    void check(const Handback& screen, const Handback& back)
    {
        QList<Fault> faults = differences(screen, back);
        auto figure = [&](const char* name) { return amountOf(back.figures.value(QLatin1String(name))); };
        Currency cobrado, recargo, retenciones[3];
        for (const auto& row : back.rows) {
            cobrado += amountOf(row.value(QStringLiteral("importe")));
            recargo += amountOf(row.value(QStringLiteral("recargo")));
            const QString medio =
                m_db.scalar(QStringLiteral("SELECT TRIM(MEDIODEPAGO) FROM MA_CUENTAS WHERE CODIGOOPCIONAL = '%1'")
                                .arg(row.value(QStringLiteral("cuenta"))))
                    .toString();
            const qsizetype retencion = QStringList{"RI", "RB", "RG"}.indexOf(medio);
            if (retencion >= 0) retenciones[retencion] += amountOf(row.value(QStringLiteral("importe")));
        }
        const Currency debitos = figure("mTotalDebitos");
        const Currency anticipo = cobrado > debitos ? cobrado - debitos : Currency();
        if (figure("mTotalCobrado") != cobrado)
            faults.append(
                {QStringLiteral("collected"), QStringLiteral("mTotalCobrado %1 is not the rows handed back, %2")
                                                  .arg(figure("mTotalCobrado").toString(), cobrado.toString())});
        if (figure("mTotalAnticipo") != anticipo)
            faults.append({QStringLiteral("advance"),
                           QStringLiteral("mTotalAnticipo %1 is not what the rows pay beyond the debits %2, %3")
                               .arg(figure("mTotalAnticipo").toString(), debitos.toString(), anticipo.toString())});
        const Currency total = (figure("mTotal") * m_voucher.rate()).round(2);
        if (screen.figures.contains(QStringLiteral("mTotalDebitos")) &&
            qAbs((debitos - total - recargo).toDouble()) > 0.01)
            faults.append({QStringLiteral("currency"),
                           QStringLiteral("mTotalDebitos %1 is not the total %2 at the rate %3 with the surcharges %4")
                               .arg(debitos.toString(), figure("mTotal").toString(), m_voucher.rate().toString(),
                                    recargo.toString())});
        const char* names[3] = {"mTotalRetIVA", "mTotalRetIB", "mTotalRetGan"};
        for (int k = 0; k < 3; ++k) {
            if (figure(names[k]) != retenciones[k])
                faults.append(
                    {QStringLiteral("retentions"),
                     QStringLiteral("%1 %2 is not the retention rows, %3")
                         .arg(QLatin1String(names[k]), figure(names[k]).toString(), retenciones[k].toString())});
        }
        if (faults.isEmpty()) return;
        QStringList texts;
        for (const Fault& f : faults)
            texts << f.text;
        fault(faults.first().kind, QStringLiteral("what the program read back is not what the screen showed:\n      ") +
                                       texts.join(QStringLiteral("\n      ")));
    }

    // --- Playing ----------------------------------------------------------------------------------------------------

    void operate(QDialog& shown)
    {
        if (auto* totals = dynamic_cast<FrmMvVentasTotales*>(&shown))
            session(*totals);
        else
            answer(shown);
    }

    // The taxed net of each rate the dialog opens with, from the voucher's lines: those not exempt at that rate.
    void rateNets(const FrmMvVentasTotales& d)
    {
        const bool compras = m_voucher.options.compras;
        QString comprobante = m_voucher.options.comprobante;
        if (comprobante.isEmpty())
            comprobante = compras ? QStringLiteral("000100000012X") : QStringLiteral("000100000001X");
        const char* tasas[3] = {"AlicIva", "AlicIVA2", "AlicIVA3"};
        for (int k = 0; k < 3; ++k) {
            m_make.rateNet[k].reset();
            const double tasa = amountOf(d.campo(QLatin1String(tasas[k]))->text()).toDouble();
            if (tasa <= 0) continue;
            const QVariant neto = m_db.scalar(
                (compras ? QStringLiteral("SELECT SUM(TOTAL) FROM C_MV_CPTEINSUMOS WHERE IDCOMPROBANTE = '%1' AND "
                                          "ABS(ALICIVA - %2) < 0.001")
                         : QStringLiteral("SELECT SUM(CANTIDAD * IMPORTE_S_IVA) FROM V_MV_CPTEINSUMOS WHERE "
                                          "IDCOMPROBANTE = '%1' AND EXENTO = 0 AND ABS(ALICIVA - %2) < 0.001"))
                    .arg(comprobante)
                    .arg(tasa));
            if (neto.isValid() && !neto.isNull()) m_make.rateNet[k] = Currency::fromString(neto.toString());
        }
    }

    void session(FrmMvVentasTotales& d)
    {
        m_dialog = &d;
        rateNets(d);
        checkSums(d); // as the dialog opens
        while (d.isVisible() && m_fault.kind.isEmpty()) {
            if (m_making) {
                const std::optional<Action> made = next(d);
                if (!made) return;
                m_actions << *made;
            } else if (m_played >= m_actions.size()) {
                return;
            }
            m_current = &m_actions[m_played++];
            m_answered = 0;
            for (const Stroke& s : m_current->strokes) {
                if (!d.isVisible() || !m_fault.kind.isEmpty()) break;
                perform(d, s);
            }
            // A text left being typed is not a figure yet.
            if (d.isVisible() && m_fault.kind.isEmpty() && !fieldPending()) checkSums(d);
        }
    }

    // The screen's figures add up.
    void checkSums(const FrmMvVentasTotales& d)
    {
        const QList<SumFault> faults = screenSumFaults(d, m_voucher.rate(), m_typed, &m_make);
        if (faults.isEmpty()) return;
        QStringList texts;
        for (const SumFault& f : faults)
            texts << f.text;
        fault(faults.first().kind,
              QStringLiteral("the screen's figures do not add up:\n      ") + texts.join(QStringLiteral("\n      ")));
    }

    void perform(FrmMvVentasTotales& d, const Stroke& s)
    {
        // A shortened session may leave a stroke where no cashier would make it (a click on a field of the tab not
        // showing): it ends there, as another session.
        if (s.kind == Stroke::Click && !target(s.text)) {
            fault(QStringLiteral("unplayable"), describe({s}) + QStringLiteral(" cannot be played here"));
            return;
        }
        // Whatever closes the dialog (F2, Enter on its accept button), the screen just before it.
        m_screen = readScreen(d, m_voucher.rate());
        QStringList allowed = refusals(QApplication::focusWidget(), d);
        if (s.is(Qt::Key_F2) || (s.is(Qt::Key_Return) && QApplication::focusWidget() == d.CmdAceptar.get()))
            allowed << acceptanceRefusals(d);
        if (s.is(Qt::Key_F5)) allowed << lookupRefusals(d);
        const Typed taken = typedBy(s, d);
        const int fila = d.MSFlexGrid2->Row();
        const QString antes = amountText(d.MSFlexGrid2->TextMatrix(fila, col::Importe));
        const QList<QStringList> filas = gridRows(d);
        const QList<Currency> propias = cashAmountsOfTheCashier(s, d);
        startTyping(s, d);
        const QString pendiente = m_typing ? m_typing->field->text() : QString();
        m_inside.clear();
        m_refusedCard.reset();
        m_cancelled.clear();
        strike(s);
        // A value looked up is checked as if typed: the refusals of the value it left in the cell.
        if (s.is(Qt::Key_F5)) allowed << refusals(QApplication::focusWidget(), d);
        const bool refused = !m_boxes.boxes().isEmpty();
        checkBoxes(allowed + m_inside);
        if (!refused) checkTyped(taken, d);
        if (s.kind != Stroke::Text && !s.is(Qt::Key_A, Qt::ControlModifier)) endTyping(s, pendiente, d);
        if (d.isVisible()) {
            checkProposal(d, filas, propias);
            checkCancelledDialogs(d, filas, fila);
        }
        // An amount the instalments dialog refused never becomes the card row's (a row that held it already, from
        // an earlier card accepted, keeps it).
        if (m_refusedCard && fila < d.MSFlexGrid2->Rows() && antes != amountText(*m_refusedCard) &&
            amountText(d.MSFlexGrid2->TextMatrix(fila, col::Importe)) == amountText(*m_refusedCard))
            fault(QStringLiteral("refused instalments amount"),
                  QStringLiteral("the instalments dialog refused the amount %1, and the card row took it")
                      .arg(*m_refusedCard));
    }

    // The answer to a dialog that a key opened: made up, or the next one recorded for a dialog of its title (none:
    // the dialog is closed as by its title bar).
    void answer(QDialog& shown)
    {
        QList<Stroke> strokes;
        if (m_making) {
            strokes = answerFor(shown);
            m_current->answers.append({shown.windowTitle(), strokes});
        } else {
            while (m_answered < m_current->answers.size()) {
                const auto& [title, recorded] = m_current->answers[m_answered++];
                if (title == shown.windowTitle()) {
                    strokes = recorded;
                    break;
                }
            }
        }
        auto* cuotas = dynamic_cast<FrmCuotas*>(&shown);
        auto* cotizacion = dynamic_cast<FrmCotiz*>(&shown);
        if (cuotas) checkOffer(*cuotas);
        QString refused; // the instalments' amount as it stood when refused
        bool esc = false;
        for (const Stroke& s : strokes) {
            if (!shown.isVisible()) break;
            esc = s.is(Qt::Key_Escape);
            auto* field = qobject_cast<EntryField*>(QApplication::focusWidget());
            m_inside << refusals(field, shown);
            if (cotizacion && s.kind == Stroke::Click && s.text == QLatin1String("&Aceptar"))
                m_inside << rateRefusals(*cotizacion);
            if (cuotas && s.is(Qt::Key_F2) && !refused.isEmpty() && cuotas->TxtFields[1]->text() == refused)
                m_refusedCard = refused;
            const qsizetype before = m_boxes.boxes().size();
            strike(s);
            if (cuotas && field && is(field->DataField(), "IMPORTE") && s.is(Qt::Key_Return))
                refused = m_boxes.boxes().size() > before ? field->text() : QString();
        }
        // Left open, the dialog is closed by its close box: cancelled as by Esc.
        if (esc || shown.isVisible()) m_cancelled << Cancelled{kindOf(shown), shown.windowTitle()};
    }

    // The instalments are offered what the card row pays (less a surcharge it carries), or the voucher total at its
    // rate when the row pays nothing.
    void checkOffer(const FrmCuotas& cuotas)
    {
        if (!m_dialog) return;
        const FlexGridWidget* grid = m_dialog->MSFlexGrid2;
        const QString importe = grid->TextMatrix(grid->Row(), col::Importe).trimmed();
        const QString recargo = readCardNote(grid->TextMatrix(grid->Row(), col::Observaciones)).surcharge;
        Currency esperado = (amountOf(importe) - amountOf(recargo)).round(2);
        if (!number(importe) || esperado <= Currency())
            esperado = (amountOf(m_dialog->campo(QStringLiteral("TOTAL"))->text()) * m_voucher.rate()).round(2);
        if (cuotas.pTotalTjt != esperado)
            fault(QStringLiteral("instalments offered"),
                  QStringLiteral("the instalments were offered %1, and the card row pays %2 (the voucher %3)")
                      .arg(cuotas.pTotalTjt.toString(), importe.isEmpty() ? QStringLiteral("nothing") : importe,
                           m_dialog->campo(QStringLiteral("TOTAL"))->text()));
    }

    // --- Esc, and what the cashier typed ------------------------------------------------------------------------

    // Each payment row's cells.
    static QList<QStringList> gridRows(const FrmMvVentasTotales& d)
    {
        QList<QStringList> rows;
        const FlexGridWidget* grid = d.MSFlexGrid2;
        for (int fila = 1; fila < grid->Rows(); ++fila) {
            QStringList cells;
            for (int c = 0; c < grid->Cols(); ++c)
                cells << grid->TextMatrix(fila, c);
            rows << cells;
        }
        return rows;
    }

    // The amounts of the cash rows (the cash account the dialog proposes).
    QList<Currency> cashAmounts(const QList<QStringList>& rows) const
    {
        QList<Currency> amounts;
        for (const QStringList& row : rows) {
            if (row.value(col::Cpte).trimmed() == m_cash) amounts << amountOf(row.value(col::Importe));
        }
        return amounts;
    }

    // The cash amounts a stroke makes the cashier's: what the cell left open holds, and the amount of its row (an
    // account typed or looked up there takes the row).
    static QList<Currency> cashAmountsOfTheCashier(const Stroke& s, const FrmMvVentasTotales& d)
    {
        const bool abierta = !d.txtEdit2->isHidden() && s.kind != Stroke::Text && !s.is(Qt::Key_A, Qt::ControlModifier);
        if (!abierta && !s.is(Qt::Key_F5)) return {};
        const FlexGridWidget* grid = d.MSFlexGrid2;
        return {amountOf(d.txtEdit2->text()), amountOf(grid->TextMatrix(grid->Row(), col::Importe))};
    }

    // A cash amount the dialog wrote of its own accord is its proposal: what the other payments leave of the voucher
    // total and the card surcharges, so that nothing is left to collect.
    void checkProposal(const FrmMvVentasTotales& d, const QList<QStringList>& before, const QList<Currency>& cashiers)
    {
        QList<Currency> escritos = cashAmounts(gridRows(d));
        for (const QList<Currency>& quitar : {cashAmounts(before), cashiers}) {
            for (const Currency& c : quitar)
                escritos.removeOne(c);
        }
        if (escritos.isEmpty()) return;
        const std::optional<Currency> queda = leftToCollect(d, m_voucher.rate());
        if (queda && *queda != Currency())
            fault(QStringLiteral("proposal"),
                  QStringLiteral("the dialog proposed %1 in %2, and the payments leave %3 to collect")
                      .arg(escritos.first().toString(), m_cash, queda->toString()));
    }

    // A small dialog cancelled undoes only itself: the currency dialog leaves the grid as it was, the instalments the
    // row's amount, the card data the row's card cells and remarks (the surcharge beside them follows the amount).
    // `fila` is the row the stroke started on, still in its place while the rows above it stand.
    void checkCancelledDialogs(const FrmMvVentasTotales& d, const QList<QStringList>& before, int fila)
    {
        const QList<QStringList> after = gridRows(d);
        const int i = fila - 1;
        bool enSuSitio = i >= 0 && i < before.size() && i < after.size();
        for (int k = 0; enSuSitio && k < i; ++k)
            enSuSitio = besidesAmount(after[k]) == besidesAmount(before[k]);
        for (const Cancelled& dialog : std::as_const(m_cancelled)) {
            QList<int> columnas;
            if (dialog.kind == Cancelled::Currency) {
                if (after != before)
                    fault(QStringLiteral("cancelled currency"),
                          QStringLiteral("the currency dialog was cancelled, and the payment rows changed"));
                continue;
            }
            if (dialog.kind == Cancelled::Instalments) columnas = {col::Importe};
            if (dialog.kind == Cancelled::CardData)
                columnas = {col::SocioNro, col::CuponNro, col::Cuotas, col::Autorizacion, col::Observaciones};
            // An amount as an amount (an empty one is nothing, as the payment totals write it); the remarks beside the
            // surcharge as remarks.
            auto cell = [](const QStringList& row, int c) {
                if (c == col::Importe) return amountOf(row.value(c)).toString();
                return c == col::Observaciones ? readCardNote(row.value(c)).remarks : row.value(c);
            };
            for (int c : columnas) {
                if (enSuSitio && cell(after[i], c) != cell(before[i], c))
                    fault(QStringLiteral("cancelled ") + dialog.title,
                          QStringLiteral("the dialog \"%1\" was cancelled, and payment row %2 changed from \"%3\" to "
                                         "\"%4\"")
                              .arg(dialog.title)
                              .arg(fila)
                              .arg(before[i].value(c), after[i].value(c)));
            }
        }
    }

    // A small dialog closed without accepting, during the stroke being played.
    struct Cancelled {
        enum Kind { Currency, Instalments, CardData, Other } kind;
        QString title;
    };
    static Cancelled::Kind kindOf(const QDialog& shown)
    {
        if (dynamic_cast<const FrmCotiz*>(&shown)) return Cancelled::Currency;
        if (dynamic_cast<const FrmCuotas*>(&shown)) return Cancelled::Instalments;
        if (dynamic_cast<const FrmDatosTarjeta*>(&shown)) return Cancelled::CardData;
        return Cancelled::Other;
    }

    // A text typed into a totals field: the field, its amount before, the discount (its amount) and the VAT amounts as
    // they stood.
    struct Typing {
        QPointer<EntryField> field;
        Currency before;
        Currency descuento;
        Currency vat[4];
    };
    static Currency discountShown(const FrmMvVentasTotales& d)
    {
        return amountOf(d.campo(QStringLiteral("ImpDescuento"))->text());
    }
    static constexpr const char* kVatAmounts[4] = {"ImporteIVA", "ImpIVARec", "ImpIVA2", "ImpIVA3"};
    static constexpr const char* kVatRates[4] = {"AlicIva", "AlicIVARec", "AlicIVA2", "AlicIVA3"};

    void startTyping(const Stroke& s, const FrmMvVentasTotales& d)
    {
        auto* f = qobject_cast<EntryField*>(QApplication::focusWidget());
        if (s.kind != Stroke::Text || !f || d.TxtFields.indexOf(f) < 0 || (m_typing && m_typing->field == f)) return;
        Typing t{f, amountOf(f->text()), discountShown(d), {}};
        for (int k = 0; k < 4; ++k)
            t.vat[k] = amountOf(d.campo(QLatin1String(kVatAmounts[k]))->text());
        m_typing = t;
    }
    bool fieldPending() const { return m_typing.has_value(); }

    // The field typed in was entered or left (by F2, the other tab...): a changed value the field took stands as the
    // cashier's. A VAT amount stays as typed until its rate changes. The untaxed net and the partial typed are the
    // base the discounts are taken from: the nets need not make up the subtotal any more. A taxed net typed, or the
    // one a typed total leaves (which keeps the VAT amounts as they stood), stands until a discount changes, which
    // takes it on the voucher's own nets again; a typed total stands even then. A key that neither enters nor leaves
    // the field (the other tab, when it is disabled) leaves the text being typed.
    void endTyping(const Stroke& s, const QString& pendiente, const FrmMvVentasTotales& d)
    {
        if (!m_typing) return;
        if (m_typing->field && QApplication::focusWidget() == m_typing->field.get() && !s.is(Qt::Key_Return) &&
            !s.is(Qt::Key_F2) && m_typing->field->text() == pendiente)
            return;
        const Typing t = *m_typing;
        m_typing.reset();
        if (!t.field || !number(pendiente)) return;
        const Currency valor = amountOf(pendiente);
        const QString name = t.field->DataField();
        if (valor == t.before) return;
        // A base is taken whether or not the field shows it as typed (its discounts come off it).
        if (is(name, "NetoNoGravado") || is(name, "Parcial")) m_baseTyped = true;
        // A discount that changed (typed as a percentage or as an amount, and taken: a percentage refused stays in its
        // field to be corrected) gives the voucher's own nets back.
        if (discountShown(d) != t.descuento) m_taxedNetTyped = m_totalTyped;
        if (amountOf(t.field->text()) == valor) {
            for (int k = 0; k < 4; ++k) {
                if (is(name, kVatAmounts[k])) m_typed.vat[k] = valor;
                if (is(name, kVatRates[k])) m_typed.vat[k].reset();
            }
            if (is(name, "NetoGravado")) m_taxedNetTyped = true;
            if (is(name, "TOTAL")) {
                m_taxedNetTyped = m_totalTyped = true;
                for (int k = 0; k < 4; ++k)
                    m_typed.vat[k] = t.vat[k];
            }
        }
        m_typed.nets = m_baseTyped || m_taxedNetTyped;
    }

    // Money that Enter takes as typed (in a totals field but the discount amount, which becomes a percentage, and the
    // untaxed net, the base its discounts come off; or in the amount cell of a payment row) stays as typed. A payment
    // row is followed by the rows above it (their cells but the amount, which the proposed cash row changes): the Enter
    // may remove one of them (the proposed cash row, when nothing is left for it to collect), and the row moves up. A
    // zero on a row without an account is no money: the proposal may take that row.
    struct Typed {
        QPointer<EntryField> field;
        int row = -1;
        QString value;
        QList<QStringList> above; // the payment rows above the typed one
        bool account = true;
    };
    static QStringList besidesAmount(QStringList row)
    {
        if (col::Importe < row.size()) row[col::Importe].clear();
        return row;
    }
    static QStringList rowBesidesAmount(const FlexGridWidget& grid, int fila)
    {
        QStringList cells;
        for (int c = 0; c < grid.Cols(); ++c)
            cells << (c == col::Importe ? QString() : grid.TextMatrix(fila, c));
        return cells;
    }
    static Typed typedBy(const Stroke& s, const FrmMvVentasTotales& d)
    {
        auto* f = qobject_cast<EntryField*>(QApplication::focusWidget());
        if (!s.is(Qt::Key_Return) || !f || !number(f->text())) return {};
        if (f == d.txtEdit2.get()) {
            if (!is(f->DataField(), "MP_Importe")) return {};
            const FlexGridWidget* grid = d.MSFlexGrid2;
            Typed t{{}, grid->Row(), f->text().trimmed(), {}, true};
            for (int fila = 1; fila < t.row; ++fila)
                t.above << rowBesidesAmount(*grid, fila);
            t.account = !grid->TextMatrix(t.row, col::Cpte).trimmed().isEmpty();
            return t;
        }
        if (d.TxtFields.indexOf(f) < 0 || f->Locked() || is(f->DataField(), "ImpDescuento") ||
            is(f->DataField(), "NetoNoGravado"))
            return {};
        return {f, -1, f->text().trimmed(), {}, true};
    }
    void checkTyped(const Typed& t, const FrmMvVentasTotales& d)
    {
        const FlexGridWidget* grid = d.MSFlexGrid2;
        int row = t.row;
        if (!t.field) {
            if (row < 0 || (!t.account && amountOf(t.value) == Currency())) return;
            row = 1;
            for (const QStringList& fila : t.above) {
                if (row < grid->Rows() && rowBesidesAmount(*grid, row) == fila) ++row;
            }
            if (row >= grid->Rows()) return;
        }
        const QString shownText = t.field ? t.field->text() : grid->TextMatrix(row, col::Importe);
        const QString where = t.field ? t.field->DataField() : QStringLiteral("the amount of payment row %1").arg(row);
        if (amountOf(shownText) != amountOf(t.value))
            fault(QStringLiteral("typed ") + (t.field ? t.field->DataField() : QStringLiteral("amount")),
                  QStringLiteral("%1 typed in %2 was taken, and %3 shows instead").arg(t.value, where, shownText));
    }

    void checkBoxes(const QStringList& allowed)
    {
        for (const ScriptedDialogs::Box& box : m_boxes.boxes()) {
            auto asked = [&](const QString& message) { return box.prompt.startsWith(message); };
            if (std::any_of(allowed.begin(), allowed.end(), asked) ||
                std::any_of(m_seen.begin(), m_seen.end(), asked)) {
                m_seen << box.prompt;
                continue;
            }
            fault(QStringLiteral("box ") + box.prompt.section(QLatin1Char('\r'), 0, 0),
                  QStringLiteral("a box the keys did not ask for: \"%1\" (%2)").arg(box.prompt, box.title));
        }
        m_boxes.clear();
    }

    // --- The boxes the keys ask for -----------------------------------------------------------------------------

    bool exists(const char* sql, const QString& value) const
    {
        return m_db.scalar(QString::fromLatin1(sql).arg(value)).toInt() > 0;
    }
    bool chequeAccount(const QString& cuenta) const
    {
        return exists("SELECT COUNT(*) FROM MA_CUENTAS WHERE CODIGOOPCIONAL = '%1' AND MEDIODEPAGO = 'CH'", cuenta);
    }
    static QStringList chequeNumberRefusals()
    {
        return {"El Numero informado no es valido",
                "El Numero de Cheque ya se encuentra",
                "El Cheque Informado Ya fue Cargado en la Fila ",
                "El Cheque Informado es Inexistente!!",
                "Rangos Habilitados",
                "No hay Chequeras Habilitadas",
                "Chequeras Habilitadas"};
    }

    // What the currency dialog's OK may refuse: its rate, then its quantity.
    static QStringList rateRefusals(const FrmCotiz& cotizacion)
    {
        const QString tasa = cotizacion.TxtCotiz->text().trimmed();
        if (!number(tasa) || vb::Val(tasa) < 0) return {QStringLiteral("El campo cotización debe ser numérico")};
        if (vb::Val(tasa) == 0) return {QStringLiteral("La cotización no puede ser un Cero (0)")};
        if (!number(cotizacion.TxtCantidad->text())) return {QStringLiteral("El campo cantidad debe ser numérico")};
        return {};
    }

    // What checking the value in `field` (a totals field, the grid's cell editor, a field of the instalments dialog)
    // may refuse: the messages of its own rules that the value breaks.
    QStringList refusals(QWidget* focus, const QWidget& window) const
    {
        auto* field = qobject_cast<EntryField*>(focus);
        if (!field || field->window() != &window) return {};
        const QString name = field->DataField();
        const QString v = field->text().trimmed();
        if (auto* cuotas = dynamic_cast<const FrmCuotas*>(&window)) {
            const double n = vb::Val(v);
            const Currency tope = amountOf(cuotas->TxtFields[3]->text()) + amountOf(cuotas->TxtFields[2]->text());
            QStringList out;
            if (!number(v) || n <= 0) out << QStringLiteral("Debe ingresar un valor mayor a cero!!!");
            const double planes = m_db.scalar(QStringLiteral("SELECT MAX(DENOMINACION) FROM TA_MONEDAS_BILLETE WHERE "
                                                             "CUENTA = '%1'")
                                                  .arg(cuotas->pCuenta))
                                      .toDouble();
            if (is(name, "CUOTAS") && (!number(v) || n > planes))
                out << QStringLiteral("Cantidad de Cuotas incorrecto");
            if (is(name, "IMPORTE") && (!number(v) || amountOf(v) > tope))
                out << QStringLiteral("Importe Incorrecto, no puede superar el total mas recargos");
            return out;
        }
        if (auto* d = dynamic_cast<const FrmMvVentasTotales*>(&window))
            return field == d->txtEdit2.get() ? cellRefusals(*d, name, v) : fieldRefusals(*d, name, v);
        return {};
    }

    QStringList cellRefusals(const FrmMvVentasTotales& d, const QString& name, const QString& v) const
    {
        const QString cuenta = d.MSFlexGrid2->TextMatrix(d.MSFlexGrid2->Row(), col::Cpte).trimmed();
        const bool cheque = chequeAccount(cuenta);
        QStringList out;
        if (is(name, "MP_Cuenta")) {
            if (v.isEmpty()) out << QStringLiteral("Debe informar el Medio de Pago");
            if (!v.isEmpty() && !exists("SELECT COUNT(*) FROM MA_CUENTAS WHERE CODIGOOPCIONAL = '%1'", v))
                out << QStringLiteral("Tipo de Movimiento Incorrecto!!!");
        } else if (is(name, "MP_Importe")) {
            if (v.isEmpty()) out << QStringLiteral("Debe informar el Importe");
            if (!v.isEmpty() && !number(v)) out << QStringLiteral("Campo Importe: Se requiere un valor numerico");
        } else if (is(name, "MP_Banco")) {
            if (v.isEmpty() && cheque) out << QStringLiteral("Codigo de Banco: Se requiere un valor");
            if (!v.isEmpty() && !exists("SELECT COUNT(*) FROM V_TA_BANCOS WHERE TRIM(IDBANCO) = '%1'", v))
                out << QStringLiteral("Codigo de Banco Inexistente!!1");
            // An own bank account pays from a bank whose ledger account exists.
            if (d.pEsProveedores &&
                exists("SELECT COUNT(*) FROM MA_CUENTAS WHERE CODIGOOPCIONAL = '%1' AND TRIM(TIPOVISTA) = 'BC'",
                       cuenta))
                out << QStringLiteral("El Banco Informado no es correcto!!");
        } else if (is(name, "MP_Comprobante")) {
            if (v.isEmpty() && cheque) out << QStringLiteral("Numero Comprobante: Se requiere un valor");
            if (!v.isEmpty() && !number(v)) out << QStringLiteral("Numero Comprobante: Se requiere un valor numerico");
            if (!v.isEmpty() && d.pEsProveedores && cheque) out << chequeNumberRefusals();
        } else if (is(name, "MP_Vencimiento")) {
            if ((v.isEmpty() && cheque) || (!v.isEmpty() && !vb::IsDate(v)))
                out << QStringLiteral("Campo Vencimiento: Se requiere una Fecha");
        } else if (is(name, "MP_CLEARING") && !v.isEmpty()) {
            if (!number(v)) out << QStringLiteral("Campo Clearing: Se requiere un valor numerico");
            if (number(v) && !QStringList{"24", "48", "72", "96", "120", "144", "168"}.contains(v))
                out << QStringLiteral("Campo Clearing: Valor incorrecto");
        }
        return out;
    }

    static QStringList fieldRefusals(const FrmMvVentasTotales& d, const QString& name, const QString& v)
    {
        QStringList out;
        const bool rate = name.startsWith(QLatin1String("AlicIva"), Qt::CaseInsensitive);
        const bool vat =
            QStringList{"AlicIvaRec", "ImporteIVA", "ImpIVARec", "ImpIVA2", "ImpIVA3", "ImpuestoInt"}.contains(
                name, Qt::CaseInsensitive);
        if (!number(v) && (!rate || is(name, "AlicIvaRec")))
            out << (vat                 ? QStringLiteral("El campo debe ser numerico!!!")
                    : is(name, "TOTAL") ? QStringLiteral("Debe Ingresar un valor numérico.")
                                        : QStringLiteral("El Campo debe ser numerico"));
        const double n = vb::Val(v);
        if (rate && (n < 0 || n > 100))
            out << QStringLiteral("La Alicuota de Iva debe ser mayor a cero y menor o igual a 100");
        // A discount amount is checked as the percentage it makes of the total, or of the partial with the mark.
        double porcentaje = name.startsWith(QLatin1String("PorcentDescuento"), Qt::CaseInsensitive) ? n : 0;
        const QString base = d.ChkDtoParcial->isChecked() ? QStringLiteral("Parcial") : QStringLiteral("TOTAL");
        if (is(name, "ImpDescuento") && n > 0)
            porcentaje = n * 100 / qMax(0.01, amountOf(d.campo(base)->text()).toDouble());
        if (porcentaje < 0 || porcentaje > 100) out << QStringLiteral("El Porcentaje debe ser >= 0 y <= 100");
        if (!d.pEsProveedores && porcentaje > runValues().MaxDto.toDouble() && porcentaje != 100)
            out << QStringLiteral("No se puede ingresar un descuento mayor al ");
        if (is(name, "TOTAL") && n < 0) out << QStringLiteral("Debe ingresar un positivo.");
        return out;
    }

    // Acceptance checks every used row again: an amount without an account, a cheque row that lacks its number or
    // due date is refused.
    QStringList acceptanceRefusals(const FrmMvVentasTotales& d) const
    {
        QStringList out;
        const FlexGridWidget* grid = d.MSFlexGrid2;
        for (int fila = 1; fila < grid->Rows(); ++fila) {
            const QString cuenta = grid->TextMatrix(fila, col::Cpte).trimmed();
            const QString importe = grid->TextMatrix(fila, col::Importe).trimmed();
            if (cuenta.isEmpty() && number(importe) && amountOf(importe) != Currency())
                out << QStringLiteral("Debe informar el Medio de Pago");
            if (cuenta.isEmpty() || !chequeAccount(cuenta)) continue;
            if (grid->TextMatrix(fila, col::Numero).trimmed().isEmpty())
                out << QStringLiteral("Numero Comprobante: Se requiere un valor");
            if (!vb::IsDate(grid->TextMatrix(fila, col::Vencimiento).trimmed()))
                out << QStringLiteral("Campo Vencimiento: Se requiere una Fecha");
            if (d.pEsProveedores) out << chequeNumberRefusals();
        }
        return out;
    }

    // A portfolio cheque chosen again on another row is reported before it moves there.
    static QStringList lookupRefusals(const FrmMvVentasTotales& d)
    {
        if (!d.pEsProveedores || d.MSFlexGrid2->Col() != col::Serie) return {};
        return {QStringLiteral("El Cheque Informado Ya fue Cargado en la Fila ")};
    }

    // --- Making up a session -------------------------------------------------------------------------------------

    int pick(int n) { return int(m_rng() % quint32(n)); }
    QString oneOf(const QStringList& values) { return values[pick(int(values.size()))]; }

    // The next action: up to the session's length, what a cashier may do where the dialog stands; then F2 (which
    // commits a cell or field left open), at most three times.
    std::optional<Action> next(const FrmMvVentasTotales& d)
    {
        const bool pagos = d.SSTab1->currentIndex() == 1;
        // A supplier's cascade is played where it is shown, on the totals tab, most of the session.
        if (m_played < m_length && pagos && m_voucher.cascade && pick(3) > 0) return Action{{kOtherTab}, {}};
        if (m_played < m_length) return pagos ? paymentAction(d) : totalsAction(d);
        if (++m_closing > 3) return std::nullopt;
        return Action{{kF2}, {}};
    }

    // What ends a value typed in a cell or a field: mostly Enter; else the other tab, an arrow, F2 or Esc (in a cell
    // Esc drops the cell's edit, in a totals field it cancels the dialog).
    Stroke ending(bool celda)
    {
        const int t = pick(100);
        if (t < 65) return kEnter;
        if (t < 75) return kOtherTab;
        if (t < 90) return kF2;
        if (celda && t < 95) return key(pick(2) == 0 ? Qt::Key_Up : Qt::Key_Down);
        return celda || t >= 97 ? kEsc : kEnter;
    }

    // On the payment tab: a payment (its account, and half the time an amount of its own) or a value typed over the
    // current cell, each ended as above; Enter; the payment above taken back or a row opened below; arrows; a row
    // inserted or deleted; F5; the other tab; Esc with no cell open, which cancels the dialog; F2.
    Action paymentAction(const FrmMvVentasTotales& d)
    {
        const int r = pick(100);
        QList<Stroke> s;
        // Some of the sale in cash, and a card over the rest the dialog proposes on the next row.
        if (r < 8 && !d.pEsProveedores) {
            if (!d.txtEdit2->isHidden()) s << kSelectAll;
            return {s << typed(QStringLiteral("CAJA")) << kEnter << typed(oneOf({"20000", "1000", "50000"})) << kEnter
                      << typed(oneOf({"VISA", "MAST"})) << kEnter,
                    {}};
        }
        if (r < 40) {
            if (!d.txtEdit2->isHidden()) s << kSelectAll;
            if (r < 22) {
                s << typed(cellValue(col::Cpte, d.pEsProveedores)) << (pick(8) == 0 ? ending(true) : kEnter);
                if (pick(2) == 0) return {s, {}};
                s << typed(oneOf({"5000", "20000", "50000"}));
            } else {
                s << typed(cellValue(d.MSFlexGrid2->Col(), d.pEsProveedores));
            }
            return {s << ending(true), {}};
        }
        if (r < 47) return {{kEnter}, {}};
        if (r >= 59 && r < 71)
            return {{key(QList<int>{Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right}[pick(4)])}, {}};
        if (r < 81) {
            // Rows are inserted and deleted with no cell open.
            if (d.txtEdit2->isVisible()) s << kEsc;
            if (r >= 71) return {s << key(pick(3) == 0 ? Qt::Key_Insert : Qt::Key_Delete), {}};
            if (d.MSFlexGrid2->Row() > 1 && pick(3) > 0) return {s << key(Qt::Key_Up) << key(Qt::Key_Delete), {}};
            return {s << key(Qt::Key_Insert) << key(Qt::Key_Down), {}};
        }
        if (r < 86) return {{kF5}, {}};
        if (r < 95) return {{kOtherTab}, {}};
        if (r == 95) return {d.txtEdit2->isHidden() ? QList<Stroke>{kEsc} : QList<Stroke>{kEsc, kEsc}, {}};
        return {{kF2}, {}};
    }

    QString cellValue(int column, bool compras)
    {
        switch (column) {
        case col::Cpte:
            return compras ? oneOf({"CAJA", "CAJA", "CHQ", "CHQ", "BCO", "USD", "RIVA"})
                           : oneOf({"CAJA", "MAST", "MAST", "VISA", "VISA", "USD", "RIVA", "RIB"});
        case col::Importe:
            return oneOf({"1000", "5000", "5000", "20000", "50000", "85145.28", "-500", "abc", "99999999999999999999"});
        case col::CodBanco:
            return oneOf({"7", "17", "11"});
        case col::Serie:
            return oneOf({"A", "C"});
        case col::Numero:
            return oneOf({"777", "50", "1001"});
        case col::Vencimiento:
            return QStringLiteral("20/12/2024");
        case col::Clearing:
            return oneOf({"48", "24"});
        default:
            return QStringLiteral("1");
        }
    }

    // On the totals tab: a field the cashier may type in clicked and typed over (a manual total most of all) and left
    // as above, the other tab, Esc (which cancels the dialog), F2.
    Action totalsAction(const FrmMvVentasTotales& d)
    {
        static const QMap<QString, QStringList> values = {{"PorcentDescuento", {"5", "5", "10", "2.5", "0", "15"}},
                                                          {"ImpDescuento", {"1000", "4257.26", "17", "741.26"}},
                                                          {"AlicIva", {"21", "10.5", "27"}},
                                                          {"AlicIVARec", {"10.5", "0"}},
                                                          {"AlicIVA2", {"10.5", "0"}},
                                                          {"TOTAL", {"90000", "80000", "85145.28"}},
                                                          {"NetoGravado", {"800", "60000", "70000", "341000"}},
                                                          {"NetoNoGravado", {"100", "0"}},
                                                          {"ImporteIVA", {"500", "12000"}},
                                                          {"ImpIVARec", {"100"}},
                                                          {"ImpIVA2", {"50"}},
                                                          {"PercepIVA", {"100", "0"}},
                                                          {"PercepIb", {"250"}},
                                                          {"ImpuestoInt", {"300"}},
                                                          {"Parcial", {"1000", "90000"}},
                                                          {"PorcMDescuento2", {"2", "0", "7.5"}},
                                                          {"PorcMDescuento3", {"10.5", "3"}}};
        QMap<QString, QStringList> editable;
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            const EntryField* f = d.campo(it.key());
            if (f->isVisible() && f->isEnabled() && !f->Locked()) editable.insert(it.key(), it.value());
        }
        const int r = pick(100);
        // A supplier's cascade and the discount after it are typed most of the session, where they are shown.
        const bool cascada = m_voucher.cascade && editable.contains(QStringLiteral("PorcMDescuento3"));
        if ((r < 55 || (cascada && r < 85)) && !editable.isEmpty()) {
            // The discounts, which every other figure follows, come up twice as often, a supplier's cascade too.
            QStringList names = editable.keys();
            for (const char* descuento : {"PorcentDescuento", "ImpDescuento", "PorcMDescuento2", "PorcMDescuento3"}) {
                if (editable.contains(QLatin1String(descuento))) names << QLatin1String(descuento);
                if (cascada) names << QLatin1String(descuento) << QLatin1String(descuento);
            }
            const QString name = d.pTotalManual && editable.contains(QStringLiteral("TOTAL")) && pick(2) == 0
                                     ? QStringLiteral("TOTAL")
                                     : oneOf(names);
            return {{clicked(name), kSelectAll, typed(oneOf(editable[name])), ending(false)}, {}};
        }
        // The discount amount taken on the partial, or on the total.
        if (r < 62 && d.ChkDtoParcial->isVisible()) return {{clicked(d.ChkDtoParcial->text())}, {}};
        if (r == 90) return {{kEsc}, {}};
        if (r < 91) return {{kOtherTab}, {}};
        return {{kF2}, {}};
    }

    // How the cashier answers a dialog: the instalments typed (and, half the time, the amount to pay), then F2 or Esc;
    // the card's data filled in and accepted, or Esc; a quantity of foreign currency accepted, or Esc; a row of a
    // lookup list taken, or Esc.
    QList<Stroke> answerFor(const QDialog& shown)
    {
        const bool accept = pick(100) < 75;
        if (dynamic_cast<const FrmCuotas*>(&shown)) {
            QList<Stroke> s{typed(oneOf({"1", "3", "3", "6", "12", "13", "0"})), kEnter};
            // The amount to pay is entered, or left open for F2 to check.
            if (pick(2) == 0) {
                s << kSelectAll << typed(oneOf({"50000", "100000", "100000", "99999999999999999999"}));
                if (pick(3) > 0 || !accept) s << kEnter;
            }
            return s << (accept ? kF2 : kEsc);
        }
        if (!accept) return {kEsc};
        if (auto* tarjeta = dynamic_cast<const FrmDatosTarjeta*>(&shown)) {
            QList<Stroke> s;
            for (EntryField* f : tarjeta->TxtFields.members()) {
                if (f->text().trimmed().isEmpty() && !is(f->DataField(), "OBSERVACIONES"))
                    s << clicked(f->DataField()) << typed(is(f->DataField(), "SOCIO") ? "4509" : "1");
            }
            // Other instalments now and then, and remarks, some of which read like a surcharge.
            if (pick(4) == 0) s << clicked(QStringLiteral("CUOTAS")) << kSelectAll << typed(oneOf({"1", "6", "13"}));
            if (pick(2) == 0)
                s << clicked(QStringLiteral("OBSERVACIONES")) << kSelectAll
                  << typed(oneOf({"@100 CLIENTE", "CLIENTE FRECUENTE", "@", "@ 25"}));
            return s << clicked(QStringLiteral("&Aceptar"));
        }
        if (dynamic_cast<const FrmCotiz*>(&shown))
            return {kSelectAll, typed(oneOf({"100", "50", ""})), clicked(QStringLiteral("&Aceptar"))};
        if (dynamic_cast<const LookupDialog*>(&shown)) {
            QList<Stroke> s;
            for (int k = pick(4); k > 0; --k)
                s << key(Qt::Key_Down);
            return s << kEnter;
        }
        return {kEsc};
    }

    const Voucher& m_voucher;
    const TestDatabase& m_db;
    ScriptedDialogs& m_boxes;
    ScriptedModals& m_modals;
    std::mt19937 m_rng;
    bool m_making = false;
    int m_length = 0;  // actions before the closing F2
    int m_closing = 0; // closing F2s made
    QList<Action> m_actions;
    int m_played = 0;
    Action* m_current = nullptr;
    int m_answered = 0;               // recorded answers of the current action used
    std::optional<Handback> m_screen; // the screen before the last stroke
    QStringList m_seen;               // the refusals shown so far, which acceptance may show again
    QStringList m_inside;             // the refusals the dialogs that the stroke opened may show
    std::optional<QString> m_refusedCard;
    Fault m_fault;
    TypedFigures m_typed;           // what the cashier typed that stands as typed
    bool m_baseTyped = false;       // the untaxed net or the partial typed
    bool m_taxedNetTyped = false;   // a taxed net typed, or left by a typed total
    bool m_totalTyped = false;      // a total typed
    std::optional<Typing> m_typing; // a totals field being typed
    QList<Cancelled> m_cancelled;   // the small dialogs the stroke cancelled
    QStringList m_uncalled;         // what the program has before the dialog
    QString m_cash;                 // the cash account the dialog proposes
    VoucherMake m_make;             // the voucher's nets by rate and its cards' plans
    QPointer<FrmMvVentasTotales> m_dialog;
};

class RandomSessions : public TotalsDialogTest, public ::testing::WithParamInterface<Voucher>
{
protected:
    RandomSessions() : m_previous(TotalsDialog::factory()) { installSalesTotalsDialog(); }
    ~RandomSessions() override { TotalsDialog::setFactory(m_previous); }

    // A failing session shortened: actions left out, a chunk at a time, while the same fault stays.
    static Outcome shorten(Session& session, Outcome failed)
    {
        int budget = kShrinkRuns;
        for (qsizetype chunk = failed.actions.size() / 2; chunk >= 1 && budget > 0; chunk /= 2) {
            for (qsizetype i = 0; i + chunk <= failed.actions.size() && budget > 0; --budget) {
                QList<Action> fewer = failed.actions;
                fewer.remove(i, chunk);
                Outcome again = session.replay(fewer);
                if (again.fault.kind == failed.fault.kind)
                    failed = again;
                else
                    i += chunk;
            }
        }
        return failed;
    }

private:
    TotalsDialog::Factory m_previous;
};

quint32 setting(const char* name, quint32 fallback)
{
    bool ok = false;
    const quint32 value = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? value : fallback;
}

} // namespace

TEST_P(RandomSessions, F2HandsBackWhatTheScreenShows)
{
    const Voucher& voucher = GetParam();
    const quint32 first = setting("TORNAVEL_FUZZ_SEED", 1);
    const quint32 runs = setting("TORNAVEL_FUZZ_RUNS", kCiRuns);
    for (const auto& [clave, valor] : voucher.config)
        setConfig(clave, valor);
    Session session(voucher, db, boxes, modals);
    // Each kind of fault is shortened and reported in full once; later sessions that find it again are listed.
    QMap<QString, quint32> reported;
    for (quint32 seed = first; seed < first + runs; ++seed) {
        const Outcome failed = session.play(seed);
        if (failed.fault.kind.isEmpty()) continue;
        if (reported.contains(failed.fault.kind)) {
            ADD_FAILURE() << voucher.name << " seed " << seed << ": " << failed.fault.kind.toStdString()
                          << " again, as seed " << reported[failed.fault.kind];
            continue;
        }
        reported[failed.fault.kind] = seed;
        const Outcome shortest = shorten(session, failed);
        ADD_FAILURE() << voucher.name << " seed " << seed << ": " << shortest.fault.text.toStdString() << "\n  keys ("
                      << shortest.actions.size() << " of the " << failed.actions.size() << " actions played):\n"
                      << describe(shortest.actions).toStdString() << "\n  replay: TORNAVEL_FUZZ_SEED=" << seed
                      << " TORNAVEL_FUZZ_RUNS=1 build/bin/test_totals --gtest_filter='Vouchers/RandomSessions.*/"
                      << voucher.name << "'";
    }
}

INSTANTIATE_TEST_SUITE_P(Vouchers, RandomSessions, ::testing::ValuesIn(kVouchers),
                         [](const ::testing::TestParamInfo<Voucher>& info) { return std::string(info.param.name); });
