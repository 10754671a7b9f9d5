/*
 * Gives pricing tests a seeded database and a totals dialog that writes down what the engine does
 * to it. PricingDatabase loads the fixture rows and sets the shared run values for its lifetime.
 * RecordingDialogFactory replaces the TotalsDialog factory, so code that asks for a dialog
 * receives a RecordingTotalsDialog with the test's hooks copied in; the hooks therefore have to be
 * set before the dialog is made. The dialog logs calls and the caller's field writes in one list,
 * which tests read through sequence() and written() once the engine has run.
 */
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "platform/FormControls.h"
#include "core/RunValues.h"
#include "platform/Currency.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"
#include "platform/VbError.h"
#include "pricing/LineGridLayout.h"
#include "pricing/TotalsDialog.h"

// Article codes are stored right-aligned in 25 characters, so "P1" becomes 23 blanks and "P1". A
// code looked up without this padding would not equal the stored one. Longer codes are not cut.
inline QString pad25(const QString& code)
{
    return code.rightJustified(25, QLatin1Char(' '));
}

// Amounts print as themselves when a comparison fails.
inline void PrintTo(const Currency& amount, std::ostream* os)
{
    *os << amount.toString().toStdString();
}

// Takes text because a double cannot hold an amount such as 0.10 exactly.
inline Currency money(const char* text)
{
    return Currency::fromString(QString::fromLatin1(text));
}

// The demo database plus a few articles and price lists made for the price lookup:
//   P1 plain (cost 50, prices 100..800), P2 an offer window open from 2024-01-01, P3 an offer window
//   in 2023, P4 quantity offers from 10 units and by twelves, P5 a "by multiples" threshold of 0.5,
//   P6 only in the base list, P7 priced in dollars, P8 with internal taxes, P9 exempt.
// Lists: 0009 sales in pesos, 0010 sales in dollars, 0011 sales with VAT, 0012 purchases.
inline QStringList pricingFixtureSql()
{
    // Three statements result: the articles, the lists, and the prices that refer to both.
    QStringList sql;
    // Values go by position: P8 has 5 in IMPUESTOS, and P9 has rate 0 with EXENTO 1.
    sql << "INSERT INTO MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, CODIGOARTPROVEEDOR, TASAIVA, EXENTO,"
           " IMPUESTOS, COSTO, MONEDA) VALUES"
           " ('" +
               pad25("P1") +
               "', 'PLAIN', '  UN', 'PROV-P1', 21, 0, 0, 50, '1'),"
               " ('" +
               pad25("P2") +
               "', 'OPEN OFFER', '  UN', NULL, 21, 0, 0, 50, '1'),"
               " ('" +
               pad25("P3") +
               "', 'OFFER 2023', '  UN', NULL, 21, 0, 0, 50, '1'),"
               " ('" +
               pad25("P4") +
               "', 'BY QUANTITY', '  UN', NULL, 21, 0, 0, 50, '1'),"
               " ('" +
               pad25("P5") +
               "', 'HALF UNIT', '  UN', NULL, 21, 0, 0, 50, '1'),"
               " ('" +
               pad25("P6") +
               "', 'BASE ONLY', '  UN', NULL, 21, 0, 0, 50, '1'),"
               " ('" +
               pad25("P7") +
               "', 'IN DOLLARS', '  UN', NULL, 21, 0, 0, 50, '1'),"
               " ('" +
               pad25("P8") +
               "', 'TAXED', '  UN', NULL, 21, 0, 5, 50, '1'),"
               " ('" +
               pad25("P9") + "', 'EXEMPT', '  UN', NULL, 0, 1, 0, 50, '1')";
    sql << "INSERT INTO TA_LISTAS (IDLISTA, TIPOLISTA, DESCRIPCION, IDMONEDA, CONIVA) VALUES"
           " ('0009', 'V', 'TEST', '1', 0), ('0010', 'V', 'DOLARES', '2', 0), ('0011', 'V', 'CON IVA', '1', 1),"
           " ('0012', 'C', 'PROVEEDOR', '1', 0)";
    // A row needs 24 values in this order. row() supplies the first three and its last argument
    // the other 21: the supplier's code, ten prices, and ten values for offers, discounts and
    // surcharges. A column added here needs a value in each row below.
    const QString columns = "INSERT INTO MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, IDARTICULOPROVEEDOR, PRECIO1,"
                            " PRECIO2, PRECIO3, PRECIO4, PRECIO5, PRECIO6, PRECIO7, PRECIO8, PRECIO9, PRECIO10,"
                            " FHOFERTADESDE, FHOFERTAHASTA, CANTIDADOF2, CANTIDADOF3, FHDTODESDE, FHDTOHASTA, DTO4,"
                            " DTO9, REC1, REC3) VALUES ";
    // The four arguments are filled in by one arg() call, so a percent sign inside an inserted
    // text is not taken for a placeholder.
    auto row = [](const char* list, const char* kind, const QString& code, const QString& rest) {
        return QStringLiteral("('%1', '%2', '%3', %4)")
            .arg(QLatin1String(list), QLatin1String(kind), pad25(code), rest);
    };
    // The ten prices all differ, so a result shows which column it came from; the last two, 90 and
    // 80, lie below the first.
    const QString prices = "100, 200, 300, 400, 500, 600, 700, 800, 90, 80";
    // Prices also tell the lists apart: P1 costs 100 in 0009 and 110 in the base list 0001, where
    // P6 has 111. In 0011 its price of 121 is 100 plus 21% VAT.
    sql << columns +
               QStringList{
                   row("0009", "V", "P1",
                       "'LP-P1', " + prices +
                           ", NULL, NULL, 0, 0, '2024-11-01 00:00:00',"
                           " '2024-11-30 00:00:00', 5, 2.5, 1.5, 3"),
                   row("0009", "V", "P2",
                       "NULL, " + prices + ", '2024-01-01 00:00:00', NULL, 0, 0, NULL, NULL, 0, 0, 0, 0"),
                   row("0009", "V", "P3",
                       "NULL, " + prices +
                           ", '2023-01-01 00:00:00', '2023-12-31 00:00:00', 0, 0,"
                           " NULL, NULL, 0, 0, 0, 0"),
                   row("0009", "V", "P4", "NULL, " + prices + ", NULL, NULL, 10, 12, NULL, NULL, 0, 0, 0, 0"),
                   row("0009", "V", "P5", "NULL, " + prices + ", NULL, NULL, 0, 0.5, NULL, NULL, 0, 0, 0, 0"),
                   row("0009", "V", "P8", "NULL, " + prices + ", NULL, NULL, 0, 0, NULL, NULL, 0, 0, 0, 0"),
                   row("0010", "V", "P7",
                       "NULL, 10, 20, 30, 40, 50, 60, 70, 80, 0, 0, NULL, NULL, 0, 0, NULL, NULL,"
                       " 0, 0, 0, 0"),
                   row("0011", "V", "P1",
                       "NULL, 121, 242, 363, 484, 605, 726, 847, 968, 0, 0, NULL, NULL, 0, 0, NULL,"
                       " NULL, 0, 0, 0, 0"),
                   row("0011", "V", "P9",
                       "NULL, 121, 242, 363, 484, 605, 726, 847, 968, 0, 0, NULL, NULL, 0, 0, NULL,"
                       " NULL, 0, 0, 0, 0"),
                   row("0012", "C", "P1",
                       "'LP-P1', 60, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 0, 0, NULL, NULL, 0, 0,"
                       " 0, 0"),
                   // The base list (what the article master shows).
                   row("0001", "V", "P1",
                       "NULL, 110, 210, 310, 410, 510, 610, 710, 810, 0, 0, NULL, NULL, 0, 0, NULL,"
                       " NULL, 0, 0, 0, 0"),
                   row("0001", "V", "P6",
                       "NULL, 111, 211, 311, 411, 511, 611, 711, 811, 0, 0, NULL, NULL, 0, 0, NULL,"
                       " NULL, 0, 0, 0, 0"),
               }
                   .join(QStringLiteral(", "));
    return sql;
}

// A fresh demo database with the pricing rows, the run's decimals at 2 and the logged user "demo".
class PricingDatabase : public TestDatabase
{
public:
    // The extra statements stand after the fixture's own, so they can refer to its rows or change
    // them.
    explicit PricingDatabase(const QStringList& extraSql = {}) : TestDatabase(true, pricingFixtureSql() + extraSql)
    {
        runValues().CantidadDecimales = QStringLiteral("2");
        runValues().UsuarioLogeado = QStringLiteral("demo");
    }
    // The run values outlive this object; without the reset, the decimals and the user would carry
    // over into the next test.
    ~PricingDatabase() { resetRunValues(); }

    void setConfig(const QString& key, const QString& value) const
    {
        // Replacing an earlier value relies on CLAVE being unique; otherwise SQLite would add a
        // second row for the key.
        exec(QStringLiteral("INSERT OR REPLACE INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('%1', '%2')")
                 .arg(key, value));
    }
};

// The sales totals dialog as a recording stand-in: every field the engine writes and every operation it
// calls lands in `events` ("pParcial=100", "Load", "CalcularTotales(true,true)", "ShowModal", ...). Its
// text boxes are real line edits carrying their DataField. Hooks let a test play the operator.
class RecordingTotalsDialog : public TotalsDialog
{
public:
    RecordingTotalsDialog()
    {
        // Each name becomes the DataField of one box, in this order in TxtFields. No two are equal
        // when case is ignored, which field() depends on, since it returns the first match.
        for (const char* field : {"Parcial",
                                  "PorcentDescuento",
                                  "ImpDescuento",
                                  "AlicIva",
                                  "ImporteIVA",
                                  "AlicIVARec",
                                  "ImpIVARec",
                                  "PercepIVA",
                                  "PercepIb",
                                  "ImpuestoInt",
                                  "NetoGravado",
                                  "NetoNoGravado",
                                  "TOTAL",
                                  "SubTOTAL",
                                  "SubServicios",
                                  "SubArticulos",
                                  "SubOtrosConceptos",
                                  "ImpMDescuento1",
                                  "ImpMDescuento2",
                                  "ImpMDescuento3",
                                  "ImpMDescuento4",
                                  "ImpMDescuento5",
                                  "PorcMDescuento1",
                                  "PorcMDescuento2",
                                  "PorcMDescuento3",
                                  "PorcMDescuento4",
                                  "PorcMDescuento5",
                                  "AlicIVA2",
                                  "ImpIVA2",
                                  "PorcentDescuento1",
                                  "PorcentDescuento2",
                                  "PorcentDescuento3",
                                  "ImpDescuento1",
                                  "ImpDescuento2",
                                  "ImpDescuento3",
                                  "AlicIVA3",
                                  "ImpIVA3",
                                  "ITC"}) {
            auto* box = newBox();
            box->setProperty("DataField", QString::fromLatin1(field));
            TxtFields.append(box);
        }
        // These five boxes have no DataField and are not in TxtFields, so field() does not find
        // them; tests use the members directly.
        TxtTot_Debitos = newBox();
        TxtTot_Cobrado = newBox();
        TxtTot_Creditos = newBox();
        TxtTot_Descuentos = newBox();
        TxtAnticipo = newBox();
    }

    // Calls and field writes share this list in the order they happen, so a test can check that a
    // field was set before a given call.
    QStringList events;
    std::function<void(RecordingTotalsDialog&)> onShow;           // the operator, while the dialog is shown
    std::function<void(RecordingTotalsDialog&)> onObtieneTotales; // the payment grid's totals

    // Ignores case, so "aliciva" finds "AlicIva". The result is null when no box matches;
    // otherwise the dialog still owns the box.
    QLineEdit* field(const QString& dataField) const
    {
        for (QLineEdit* box : TxtFields) {
            if (box->property("DataField").toString().compare(dataField, Qt::CaseInsensitive) == 0) return box;
        }
        return nullptr;
    }

    // The events without the values written.
    QStringList sequence() const
    {
        QStringList names;
        // Cuts at the first equals sign: "pParcial=100" becomes "pParcial", while "Load" has none
        // and stays whole.
        for (const QString& e : events)
            names << e.section(QLatin1Char('='), 0, 0);
        return names;
    }
    // The last value the caller wrote into a field ("" when it wrote none).
    QString written(const QString& name) const
    {
        // Searching from the end finds the latest write first. The equals sign in the prefix keeps
        // "pImporteIVA" from matching "pImporteIVARec=5", and a value that itself contains an
        // equals sign is returned whole.
        for (auto it = events.crbegin(); it != events.crend(); ++it) {
            if (it->startsWith(name + QLatin1Char('='))) return it->section(QLatin1Char('='), 1);
        }
        return QString();
    }

    void Load() override { events << QStringLiteral("Load"); }
    void CalcularTotales(bool CalcularIVA, bool ReCalcularNeto) override
    {
        // Both flags are only logged; the sum below is the same whatever they are.
        events << QStringLiteral("CalcularTotales(%1,%2)")
                      .arg(CalcularIVA ? QStringLiteral("true") : QStringLiteral("false"),
                           ReCalcularNeto ? QStringLiteral("true") : QStringLiteral("false"));
        // Without this guard, the results assigned below would be logged as if the caller had
        // written them.
        const Unrecorded quiet(this);
        // A small stand-in for the dialog's own sum: the nets, VAT, taxes and perceptions less the discount.
        const Currency neto = pNetoGravado.value() + pNetoNoGravado.value();
        // The discount comes first because both later sums read it. With pParcial and the nets at
        // 200, pDescuento at 10 and VAT at 37.80, the discount is 20, the subtotal 180 and the
        // total 200 - 20 + 37.80 = 217.80, the other taxes being zero.
        pImporteDescuento = Currency::fromDouble(pParcial.value().toDouble() * pDescuento.value() / 100);
        pSubtotal = pParcial.value() - pImporteDescuento.value();
        pTotal = neto - pImporteDescuento.value() + pImporteIVA.value() + pImporteIVARec.value() +
                 pImporteIVA2.value() + pImporteIVA3.value() + pImpuestoInterno.value() + pimpuestoITC.value() +
                 pPercepcionIVA.value() + pPercepcionIBrutos.value();
    }
    void InicializaGrids() override { events << QStringLiteral("InicializaGrids"); }
    void MediosPagoDefault() override { events << QStringLiteral("MediosPagoDefault"); }
    void ObtieneTotales() override
    {
        events << QStringLiteral("ObtieneTotales");
        // Covers the hook as well, so the payment totals it fills in stay out of the log.
        const Unrecorded quiet(this);
        if (onObtieneTotales) onObtieneTotales(*this);
    }
    // Returns as soon as the hook does and runs no event loop, so a test cannot hang waiting for
    // input. Without a hook, the fields stay as the caller left them.
    void ShowModal() override
    {
        events << QStringLiteral("ShowModal");
        const Unrecorded quiet(this);
        if (onShow) onShow(*this);
    }
    void Hide() override { events << QStringLiteral("Hide"); }

    // Receives the writes to the dialog's fields and turns each into "name=value". An empty value
    // is still logged, as "name=", which tells it from no write in the list, though written()
    // gives empty text for both.
    void fieldWritten(const char* name, const QVariant& value) override
    {
        if (!m_recording) return;
        QString text;
        // Currency is not a type QVariant knows how to print by itself, so its own toString() is
        // used.
        if (value.metaType() == QMetaType::fromType<Currency>())
            text = value.value<Currency>().toString();
        else if (value.metaType() == QMetaType::fromType<bool>())
            text = value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        else
            text = value.toString();
        events << QString::fromLatin1(name) + QLatin1Char('=') + text;
    }

private:
    // The dialog's own writes and the operator's are not the caller's: they are not recorded.
    struct Unrecorded {
        // Recording stops while this object lives and resumes in the destructor, so it also
        // resumes when a hook throws.
        explicit Unrecorded(RecordingTotalsDialog* d) : dialog(d) { dialog->m_recording = false; }
        ~Unrecorded() { dialog->m_recording = true; }
        RecordingTotalsDialog* dialog;
    };
    bool m_recording = true;

    // The caller gets a plain pointer and the vector keeps ownership. When the vector grows it
    // moves the unique_ptrs, not the boxes, so pointers handed out earlier stay valid.
    EntryField* newBox()
    {
        m_boxes.push_back(std::make_unique<EntryField>());
        return m_boxes.back().get();
    }
    std::vector<std::unique_ptr<EntryField>> m_boxes;
};

// Installs a factory that hands out recording dialogs (the last one made is `last`), each with the
// factory's hooks; restores the previous factory on destruction.
class RecordingDialogFactory
{
public:
    // The current factory is saved before the body replaces it; in the other order it would be
    // lost.
    RecordingDialogFactory() : m_previous(TotalsDialog::factory())
    {
        // The installed function refers to this object, which therefore has to stay in place until
        // its destructor takes the function out again.
        TotalsDialog::setFactory([this] {
            auto dialog = std::make_shared<RecordingTotalsDialog>();
            // The hooks are copied, so a later change on the factory affects only dialogs made
            // after it.
            dialog->onShow = onShow;
            dialog->onObtieneTotales = onObtieneTotales;
            // Sharing ownership keeps the dialog and its events readable after the engine has let
            // go of it, until the next dialog takes its place here.
            last = dialog;
            ++created;
            return dialog;
        });
    }
    // Nested factories have to end in reverse order, as scopes do, or an older one would be put
    // back too late.
    ~RecordingDialogFactory() { TotalsDialog::setFactory(m_previous); }

    std::function<void(RecordingTotalsDialog&)> onShow;
    std::function<void(RecordingTotalsDialog&)> onObtieneTotales;
    std::shared_ptr<RecordingTotalsDialog> last;
    // Lets a test check how many dialogs were made, as `last` shows only one.
    int created = 0;

private:
    TotalsDialog::Factory m_previous;
};
