/*
 * Turns the lookup catalogue's bar-separated column lists into SELECT lists, from either the file
 * on disk or a built-in table. Both sources hand records one at a time to a visitor that returns
 * false to stop, so one search serves both and the first match wins. Nothing is cached: a changed
 * file takes effect at the next lookup. Reading and writing share the field widths below, which
 * fix the layout of the file.
 */
#include "QueryCatalog.h"

#include <array>

#include <QByteArray>
#include <QFile>
#include <QDir>
#include <QFileInfo>

#include "RunValues.h"
#include "erplib/UtilCadenas.h"
#include "erplib/VentanaConsulta.h"
#include "platform/AnsiFile.h"
#include "platform/Vb.h"
#include "platform/VbError.h"

namespace
{

constexpr int LargoDescripcion = 100;
constexpr int LargoTabla = 100;
constexpr int LargoCampos = 500;
constexpr int LargoCampos2 = 500;
// 100 + 100 + 500 + 500 + 2 = 1202, the last 2 being the CR LF. Existing files are read at this
// stride, so another width would misplace their records.
constexpr int LargoRegistro = LargoDescripcion + LargoTabla + LargoCampos + LargoCampos2 + 2;

struct CampoConsultaRec {
    QString Descripcion;
    QString Tabla;
    QString Campos;
    QString Campos2;
};

struct RegistroDefecto {
    const char* descripcion;
    const char* tabla;
    const char* campos;
};

// The lists start and end with a bar, which columnList turns into commas and strips. Texts must
// fit the widths above, since fixedField cuts without an error.
constexpr std::array<RegistroDefecto, 11> registrosDefecto{{
    {"ARTICULOS", "V_MA_ARTICULOS", "|DESCRIPCION|IDARTICULO|"},
    {"CLIENTES", "VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|CONTACTO|"},
    {"PROVEEDORES", "VT_PROVEEDORES", "|RAZON_SOCIAL|CODIGO|"},
    {"CONTACTOS", "MA_CONTACTOS", "|Nombre_y_Apellido|Domicilio|Localidad|Telefono|"},
    {"VENDEDORES", "V_TA_VENDEDORES", "|NOMBRE|IDVENDEDOR|"},
    {"TECNICOS", "V_TA_TECNICOS", "|NOMBRE|IDTECNICO|"},
    {"MANTENIMIENTOS", "V_MA_MANTENIMIENTOS", "|DESCRIPCION|CODIGO|"},
    {"CUENTAS", "MA_CUENTAS", "|DESCRIPCION|CODIGO|"},
    {"TAREAS", "V_TA_Tareas", "|Descripcion|IdTarea|"},
    {"UnidadNegocio", "V_TA_UnidadNegocio", "|Descripcion|Codigo|"},
    {"DEPOSITO", "V_TA_DEPOSITO", "|Descripcion|IdDeposito|"},
}};

// A fixed-length field: cut at its width or padded with blanks.
QByteArray fixedField(const QString& texto, int largo)
{
    // Encoding comes before the cut, so the width counts bytes as the file does.
    QByteArray bytes = ansi::encode(texto).left(largo);
    if (bytes.size() < largo) bytes.append(QByteArray(largo - bytes.size(), ' '));
    return bytes;
}

QByteArray recordBytes(const CampoConsultaRec& r)
{
    QByteArray bytes;
    bytes.reserve(LargoRegistro);
    bytes += fixedField(r.Descripcion, LargoDescripcion);
    bytes += fixedField(r.Tabla, LargoTabla);
    bytes += fixedField(r.Campos, LargoCampos);
    bytes += fixedField(r.Campos2, LargoCampos2);
    bytes += "\r\n";
    return bytes;
}

// Taken by value because padding changes it. Fields start at bytes 0, 100, 200 and 700, and the CR
// LF at 1200 is skipped. Blank padding stays in the fields, so users of a record trim it
// themselves.
CampoConsultaRec recordFromBytes(QByteArray bytes)
{
    // A short tail record reads as the bytes it has, the rest as character 0.
    if (bytes.size() < LargoRegistro) bytes.append(QByteArray(LargoRegistro - bytes.size(), '\0'));
    CampoConsultaRec r;
    int pos = 0;
    r.Descripcion = ansi::decode(bytes.mid(pos, LargoDescripcion));
    pos += LargoDescripcion;
    r.Tabla = ansi::decode(bytes.mid(pos, LargoTabla));
    pos += LargoTabla;
    r.Campos = ansi::decode(bytes.mid(pos, LargoCampos));
    pos += LargoCampos;
    r.Campos2 = ansi::decode(bytes.mid(pos, LargoCampos2));
    return r;
}

CampoConsultaRec defaultRecord(const RegistroDefecto& d)
{
    CampoConsultaRec r;
    r.Descripcion = vb::Trim(QString::fromLatin1(d.descripcion));
    r.Tabla = QString::fromLatin1(d.tabla);
    r.Campos = vb::Trim(QString::fromLatin1(d.campos));
    return r;
}

// The character 0 fill of a short record is not a blank, so a table name goes through here before
// sameTable compares it.
QString withoutNulls(const QString& texto)
{
    return UtilCadenas().QuitarCaracteres(texto, QString(QChar(0)), QString(QChar(0xFF)));
}

bool sameTable(const QString& a, const QString& b)
{
    return vb::Trim(a).compare(vb::Trim(b), Qt::CaseInsensitive) == 0;
}

QString cataloguePath()
{
    return VentanaConsulta().ArchivoConsultas;
}

void openCatalogue(QFile& archivo, QIODevice::OpenMode modo)
{
    if (archivo.fileName().isEmpty()) throw VbError(VbError::BadFileName, QStringLiteral("Bad file name or number"));
    if (!archivo.open(modo)) {
        // Opening for writing creates a missing file but not a missing folder, so the folder
        // decides which of the two errors is raised.
        const bool falta = !QFileInfo(archivo.fileName()).absoluteDir().exists();
        throw VbError(falta ? VbError::PathNotFound : VbError::PathFileAccess,
                      (falta ? QStringLiteral("Path not found: ") : QStringLiteral("Path/File access error: ")) +
                          archivo.fileName());
    }
}

// Reads the records from the first one; `visita` returns false to stop.
template <typename Visit> void walkCatalogue(const QString& ruta, Visit visita)
{
    QFile archivo(ruta);
    openCatalogue(archivo, QIODevice::ReadOnly);
    while (!archivo.atEnd()) {
        const QByteArray bytes = archivo.read(LargoRegistro);
        if (bytes.isEmpty()) break;
        if (!visita(recordFromBytes(bytes))) break;
    }
}

// The column list of a found record, ready for a SELECT.
void columnList(const CampoConsultaRec& r, const QString& Tabla, QString& Campos, QString& PrimerCampo)
{
    Campos = r.Campos;
    const QString tabla = vb::Trim(Tabla);
    QString prefijo;
    // The prefix follows the table asked for, not r.Tabla: a borrowed V_MA_ARTICULOS record gets
    // STK_MA_ARTICULOS names.
    if (tabla.compare(QLatin1String("STK_MA_ARTICULOS"), Qt::CaseInsensitive) == 0)
        prefijo = QStringLiteral(",STK_MA_ARTICULOS.");
    else if (tabla.compare(QLatin1String("V_MA_ARTICULOS"), Qt::CaseInsensitive) == 0)
        prefijo = QStringLiteral(",V_MA_ARTICULOS.");
    if (!prefijo.isEmpty()) {
        Campos = UtilCadenas().DepurarLista(Campos);
        // The last bar has to go before the replacement, or it would leave a bare
        // ",V_MA_ARTICULOS." that the comma trimming below does not catch.
        // "|DESCRIPCION|IDARTICULO" then gives
        // ",V_MA_ARTICULOS.DESCRIPCION,V_MA_ARTICULOS.IDARTICULO".
        if (Campos.endsWith(QLatin1Char('|'))) Campos.chop(1);
        Campos = vb::Trim(UtilCadenas().Reemplazar(Campos, QStringLiteral("|"), prefijo));
    } else {
        // "|RAZON_SOCIAL|CODIGO|" becomes ",RAZON_SOCIAL,CODIGO,". Trimming the blank padding here
        // lets the next two steps find the outer commas, which leaves "RAZON_SOCIAL,CODIGO".
        Campos = vb::Trim(UtilCadenas().Reemplazar(Campos, QStringLiteral("|"), QStringLiteral(",")));
    }
    if (Campos.startsWith(QLatin1Char(','))) Campos.remove(0, 1);
    if (Campos.endsWith(QLatin1Char(','))) Campos.chop(1);
    // A single column is its own first column.
    const int coma = Campos.indexOf(QLatin1Char(','));
    PrimerCampo = coma < 0 ? Campos : Campos.left(coma);
}

} // namespace

bool catalogueFileExists(const QString& Ruta)
{
    return !Ruta.isEmpty() && QFileInfo(Ruta).isFile();
}

// A second call adds the same records again. Lookups stop at the first match, so records already
// in the file keep priority over those added here.
void CreaArchivoConsultas()
{
    QFile archivo(cataloguePath());
    openCatalogue(archivo, QIODevice::ReadWrite);
    for (const RegistroDefecto& d : registrosDefecto) {
        const CampoConsultaRec r = defaultRecord(d);
        // After the last whole record: a partial tail is overwritten.
        const qint64 posicion = (archivo.size() / LargoRegistro) * LargoRegistro;
        // The position is worked out afresh for each record: a file of 2500 bytes holds 2 whole
        // records, so writing starts at 2404, over the 96 stray bytes.
        if (!archivo.seek(posicion) || archivo.write(recordBytes(r)) != LargoRegistro)
            throw VbError(VbError::PathFileAccess, QStringLiteral("Path/File access error: ") + archivo.fileName());
    }
    archivo.close();
}

namespace
{

// The column list of the first record of `Tabla` among the records `walk` visits (CamposConsulta).
template <typename Walk> void findColumns(Walk walk, const QString& Tabla, QString& Campos, QString& PrimerCampo)
{
    const bool esStock = sameTable(Tabla, QStringLiteral("STK_MA_ARTICULOS"));
    walk([&](const CampoConsultaRec& r) {
        const QString tablaRegistro = withoutNulls(r.Tabla);
        if (sameTable(tablaRegistro, Tabla)) {
            columnList(r, Tabla, Campos, PrimerCampo);
            return false;
        }
        // Records are visited in order, so a V_MA_ARTICULOS record standing before the table's own
        // one ends the search.
        if (esStock && sameTable(tablaRegistro, QStringLiteral("V_MA_ARTICULOS"))) {
            columnList(r, Tabla, Campos, PrimerCampo);
            // Added after columnList has set PrimerCampo, and without a table prefix.
            Campos += runValues().MostrarStockenConsultas ? QStringLiteral(",Deposito,Stock,PuntoPedido")
                                                          : QStringLiteral(",Deposito");
            return false;
        }
        return true;
    });
}

} // namespace

void CamposConsulta(const QString& Tabla, QString& Campos, QString& PrimerCampo, int)
{
    // Cleared before the search so that a miss leaves ""; Campos is left alone because the
    // caller's value is the fallback.
    PrimerCampo.clear();
    const QString ruta = cataloguePath();
    if (catalogueFileExists(ruta))
        findColumns([&](const auto& visita) { walkCatalogue(ruta, visita); }, Tabla, Campos, PrimerCampo);
    if (vb::Trim(Campos).isEmpty()) Campos = QStringLiteral("*");
}

void defaultCatalogueColumns(const QString& Tabla, QString& Campos, QString& PrimerCampo)
{
    PrimerCampo.clear();
    findColumns(
        [](const auto& visita) {
            for (const RegistroDefecto& d : registrosDefecto)
                if (!visita(defaultRecord(d))) break;
        },
        Tabla, Campos, PrimerCampo);
    if (vb::Trim(Campos).isEmpty()) Campos = QStringLiteral("*");
}

QString catalogueCondition(const QString& Tabla)
{
    const QString ruta = cataloguePath();
    QString condicion;
    if (!catalogueFileExists(ruta)) return condicion;
    walkCatalogue(ruta, [&](const CampoConsultaRec& r) {
        // No borrowing between the two article tables here. The first match ends the search even
        // when its condition is blank, as it is in the default records.
        if (!sameTable(withoutNulls(r.Tabla), Tabla)) return true;
        condicion = vb::Trim(withoutNulls(r.Campos2));
        return false;
    });
    return condicion;
}
