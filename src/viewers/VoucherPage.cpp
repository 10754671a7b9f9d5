/*
 * Writes the page of one sales or purchase voucher, with a small class holding what its sections
 * share. write sends the bands first, then looks for the header row, and only with one does it
 * write the body. That row stays open to the end, since the customer block, totals, history and
 * business unit line read it, and so do the detail statements of a sale. findHeader must come
 * before the body because it may also fill in the supplier account that later sections use.
 */
#include "VoucherPage.h"

#include "RelatedVouchers.h"
#include "PageQueries.h"
#include "clsCtrlDiff_HTM.h"
#include "erplib/Recordset.h"
#include "platform/Vb.h"
#include "report/Html.h"
#include "report/PageBands.h"
#include "report/PageWriter.h"
#include "report/VoucherSections.h"

namespace
{

// One voucher's page being written: the parameters, the page and the header row every section reads.
class VoucherPage
{
public:
    VoucherPage(const QString& path, const VoucherKey& key, bool esVenta, const QString& cuenta)
        : m_page(path), m_key(key), m_esVenta(esVenta), m_cuenta(cuenta)
    {
    }

    void write(const clsCtrlDiff_HTM& mHTM)
    {
        m_page.line(mHTM.getCabeceraHTML(QStringLiteral("BSC001CBTEdetalle"), false));
        writeCompanyBand(m_page);
        writeTitleBand(m_page, m_key, pagequeries::titleQuery(m_key));
        // The body sections read m_header without testing it again, so they must stay inside this
        // condition.
        if (findHeader()) {
            customerBlock();
            articleLines();
            taskLines();
            observationLines();
            totals();
            // m_cuenta arrives as an optional that holds a value even when the text is empty,
            // unlike the std::nullopt of the stock page. The links in the rows carry this account.
            writeAppliedBy(m_page, m_key, m_cuenta);
            writeAppliesTo(m_page, m_key, m_cuenta);
            writeReceptionReports(m_page, m_key);
            writeVoucherHistory(m_page, m_key, m_esVenta, m_header);
            m_page.line([&] { return businessUnitLine(m_header); });
        }
        // Written for a missing voucher too; m_cuenta is then still the account the caller gave.
        writeClosingLines(m_page, m_key, m_cuenta);
    }

private:
    // A detail section's statement, which reads the header row's complement.
    QString detailQuery(pagequeries::Detail detail)
    {
        // Only a sale reads IdComplemento. A purchase passes an invalid QVariant, as its lines are
        // found by the supplier account.
        return pagequeries::detailQuery(detail, m_key, m_esVenta, m_cuenta,
                                        m_esVenta ? m_header("IdComplemento") : QVariant());
    }
    // Reads the current header row and escapes the text. Callers use it inside callbacks, so the
    // field is read when the page writer runs them and a failing read happens there.
    QString value(const char* field) { return htmlValue(m_header(QLatin1String(field))); }

    bool findHeader()
    {
        m_page.open(m_header, pagequeries::headerQuery(m_key, m_esVenta, m_cuenta));
        if (!m_page.firstRow(m_header)) return false;
        // Needs the row to be present and has to precede the detail queries. A purchase opened
        // with an empty account whose row has CUENTA "P1" goes on as if "P1" had been passed; an
        // account that was given is left alone.
        if (!m_esVenta && m_cuenta.isEmpty()) m_page.step([&] { m_cuenta = vb::CStr(m_header("CUENTA")); });
        return true;
    }

    void customerBlock()
    {
        m_page.line([&] { return customerNameLine(value("Nombre"), value("Cuenta"), m_key); });
        // A purchase shows this line with an empty complement.
        m_page.line([&] { return customerComplementLine(m_esVenta ? value("IdComplemento") : QString()); });
        m_page.line([&] {
            return customerAddressLine(value("Domicilio"), value("Localidad"), value("CODIGOPOSTAL"), value("Fecha"));
        });
        m_page.line([&] {
            return customerRemarksLine({value("COMENTARIOS")}, QStringLiteral("Contacto:"), value("Contacto"),
                                       value("TELEFONO"));
        });
        if (m_esVenta) {
            m_page.line([&] { return customerDateRowEnd(QStringLiteral("Inicio"), value("FechaEstInicio")); });
            m_page.line([&] { return customerVehicleLine(m_header); });
        } else {
            // A purchase has no start date or vehicle line, so a bare row end takes their place
            // before the table is closed.
            m_page.line(QStringLiteral("</TR>"));
        }
        m_page.line(QStringLiteral("</TABLE>"));
    }

    void articleLines()
    {
        Recordset rs;
        m_page.listSection(
            rs, [&] { return detailQuery(pagequeries::Detail::Articles); },
            [&] {
                // These captions pair by position with amountColumns: IMPORTE, DTO and TOTAL over
                // Importe, ImporteDTO and Total for a sale, and the same without the discount pair
                // for a purchase. Change both together, or values end up under the wrong caption.
                return articlesHeading(
                    m_esVenta ? QStringList{QStringLiteral("IMPORTE"), QStringLiteral("DTO"), QStringLiteral("TOTAL")}
                              : QStringList{QStringLiteral("IMPORTE"), QStringLiteral("TOTAL")});
            },
            [&] { return articleRow(rs, m_esVenta ? CodeCell::Sales : CodeCell::Purchase, amountColumns()); });
    }

    // The fields under IMPORTE, DTO (sales only) and TOTAL.
    QStringList amountColumns() const
    {
        return m_esVenta ? QStringList{QStringLiteral("Importe"), QStringLiteral("ImporteDTO"), QStringLiteral("Total")}
                         : QStringList{QStringLiteral("Importe"), QStringLiteral("Total")};
    }

    void taskLines()
    {
        // Each section has its own recordset, so going through its rows leaves the header row
        // where it is.
        Recordset rs;
        m_page.listSection(
            rs, [&] { return detailQuery(pagequeries::Detail::Tasks); }, tareasHeading, [&] { return tareasRow(rs); });
    }

    void observationLines()
    {
        Recordset rs;
        m_page.listSection(
            rs, [&] { return detailQuery(pagequeries::Detail::Observations); }, observacionesHeading,
            [&] { return observacionesRow(rs); });
    }

    // The footer: "$:" after "TOTAL", and the internal taxes alone.
    void totals()
    {
        // The internal taxes go through value, so they are read from the header row and escaped
        // like the other fields.
        writeTotalsFooter(
            m_page, m_header, m_esVenta, [] { return QStringLiteral("$:  "); },
            [&] { return value("ImporteImpuestosInternos"); });
    }

    PageWriter m_page;
    VoucherKey m_key;
    bool m_esVenta;
    // The caller's account at first; findHeader may replace it, so it can differ from the
    // parameter afterwards.
    QString m_cuenta;
    // Opened in findHeader and kept on its first row for the rest of the page.
    Recordset m_header;
};

} // namespace

void GenerarDetalleCpte(const QString& strArchivo, const VoucherKey& key, bool EsVenta, const QString& Cuenta,
                        const clsCtrlDiff_HTM& mHTM)
{
    // The temporary lives until write returns, so the page writer and the header recordset are
    // released before this function ends.
    VoucherPage(strArchivo, key, EsVenta, Cuenta).write(mHTM);
}
