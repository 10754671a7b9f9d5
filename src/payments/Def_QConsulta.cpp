/*
 * Works out from a table's name which columns describe and identify its rows, builds a select from
 * them and shows it in the shared query window. DefinirConsulta gets the columns from columnasDe,
 * falls back on the caller's own when no rule matches, then chooses between the list fed by the
 * query catalogue, the plain statement and no list. Its code argument goes in as a column name
 * and, after a list was shown, comes out as the chosen value.
 */
#include "Def_QConsulta.h"

#include <initializer_list>

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/QueryCatalog.h"
#include "core/Startup.h"
#include "erplib/ArchivoIni.h"
#include "erplib/UtilCadenas.h"
#include "erplib/VentanaConsulta.h"
#include "platform/Vb.h"

namespace
{

bool es(const QString& tabla, const char* nombre)
{
    return tabla.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0;
}

bool esUna(const QString& tabla, std::initializer_list<const char*> nombres)
{
    for (const char* nombre : nombres) {
        if (es(tabla, nombre)) return true;
    }
    return false;
}

bool empieza(const QString& tabla, const char* prefijo)
{
    return tabla.startsWith(QLatin1String(prefijo), Qt::CaseInsensitive);
}

// "ID" and the name from `desde` (0-based) on, a final "S" or "s" dropped when `sinS`.
QString codigoDe(const QString& tabla, int desde, bool sinS = true)
{
    // With `desde` 5, "V_TA_Bancos" leaves "Bancos", which becomes "IDBancos" and then "IDBanco".
    // `desde` has to equal the length of the prefix: 5 for "V_TA_" and "P_TA_", 3 for "TA_".
    QString codigo = QStringLiteral("ID") + tabla.mid(desde);
    // One letter goes, not a plural ending: "V_TA_VENDEDORES" would come out as "IDVENDEDORE", so
    // such a name needs a rule with its code written out.
    if (sinS && codigo.endsWith(QLatin1Char('s'), Qt::CaseInsensitive)) codigo.chop(1);
    return codigo;
}

struct Columnas {
    QString descripcion, codigo, extra;
};

// The columns of the first rule that knows the table; false when none does.
bool columnasDe(QString& tabla, Columnas& c)
{
    // The order of the rules matters: whole names come before the prefixes "TA_" and "MA_" that
    // would also catch them. "TA_Rubros" gets "IDRubro" from its own list, but would get "CODIGO"
    // if the "TA_" rule were asked first.
    const QString descripcion = QStringLiteral("DESCRIPCION");
    if (esUna(tabla, {"TA_COMPROBANTES", "V_TA_Cpte"})) {
        // `tabla` is the caller's string, so the new name goes into the statement and also stays
        // with the caller.
        tabla = QStringLiteral("VT_TA_Cpte");
        c = {QStringLiteral("Descripcion"), QStringLiteral("Codigo"), QString()};
    } else if (es(tabla, "V_TA_PERCEPCION")) {
        c = {descripcion, QStringLiteral("IDPERCEPCION"), QString()};
    } else if (es(tabla, "V_TA_RETENCIONES")) {
        c = {descripcion, QStringLiteral("IDRETENCION"), QString()};
    } else if (es(tabla, "V_TA_UNIDADNEGOCIO")) {
        c = {descripcion, QStringLiteral("CODIGO"), QString()};
    } else if (es(tabla, "V_ta_PoliticaPrecios")) {
        c = {QStringLiteral("Descripcion"), QStringLiteral("codigo"), QString()};
    } else if (es(tabla, "V_TA_CATEGORIAARTICULO")) {
        c = {descripcion, QStringLiteral("idcategoria"), QString()};
    } else if (esUna(tabla, {"V_TA_Cajas", "V_TA_Bancos", "V_TA_MotivoVta", "V_TA_MotivoCpra", "V_TA_Deposito",
                             "V_TA_Tecnicos", "V_TA_Tareas", "V_TA_Unidad", "V_TA_TipoArticulo", "V_TA_Rubros",
                             "V_TA_MotivoStock", "V_TA_CPRA_VTA", "V_TA_CATEGORIA", "V_TA_DESTINO", "V_TA_ORIGEN"})) {
        QString codigo = codigoDe(tabla, 5);
        // Three names of the list break the naming rule and overwrite what it gave, which was
        // "IDCPRA_VTA", "IDTipoArticulo" and, for "V_TA_Cajas", "IDCaja".
        if (es(tabla, "V_TA_CPRA_VTA")) codigo = QStringLiteral("IDCOND_CPRA_VTA");
        if (es(tabla, "V_TA_TipoArticulo")) codigo = QStringLiteral("IDTIPO");
        if (es(tabla, "V_TA_Cajas")) codigo = QStringLiteral("IDCajas");
        c = {es(tabla, "V_TA_Tecnicos") ? QStringLiteral("NOMBRE") : descripcion, codigo, QString()};
    } else if (esUna(tabla, {"P_TA_NIVELESTUDIO", "P_TA_CONOCIMIENTOS", "P_TA_Categorizacion", "P_TA_CentroMedico",
                             "P_TA_FormasDePago", "P_MA_Empresas", "P_TA_ZONARESIDENCIA", "P_TA_ObraSocial",
                             "P_TA_MotivoEgreso", "P_TA_Grupos", "P_TA_EstadoBusqueda", "P_TA_Areas", "P_TA_IDIOMAS",
                             "P_TA_TITULOs", "P_TA_ESTADOPOSTULANTE", "P_TA_Parentesco", "P_TA_EstadoCivil"})) {
        // "P_MA_" is as long as "P_TA_", so one offset serves both: "P_MA_Empresas" gives
        // "IDEmpresa". "P_TA_Areas" keeps its last letter and gives "IDAreas".
        c = {es(tabla, "P_MA_Empresas") ? QStringLiteral("NombreEmpresa") : QStringLiteral("Descripcion"),
             codigoDe(tabla, 5, !es(tabla, "P_TA_Areas")), QString()};
    } else if (es(tabla, "P_SINDICATOS")) {
        c = {QStringLiteral("Descripcion"), QStringLiteral("IdSindicato"), QString()};
    } else if (es(tabla, "P_TA_Funciones")) {
        c = {descripcion, codigoDe(tabla, 5, false), QString()};
    } else if (esUna(tabla, {"TA_Categoria", "TA_Deposito", "TA_MotivoStock", "TA_TipoArticulo", "TA_Rubros"})) {
        c = {descripcion, es(tabla, "TA_TipoArticulo") ? QStringLiteral("IDTIPO") : codigoDe(tabla, 3), QString()};
    } else if (es(tabla, "P_MA_Clientes")) {
        c = {QStringLiteral("RAZON_SOCIAL"), QStringLiteral("IDCLIENTE"), QString()};
    } else if (es(tabla, "TA_Cpte")) {
        c = {descripcion, QStringLiteral("CODIGO"), descripcion};
    } else if (es(tabla, "V_TA_VENDEDORES")) {
        c = {QStringLiteral("NOMBRE"), QStringLiteral("idvendedor"), QStringLiteral("NOMBRE")};
    } else if (esUna(tabla, {"V_MA_ARTICULOS", "MA_ARTICULOS"})) {
        c = {descripcion, QStringLiteral("IDARTICULO"), descripcion};
    } else if (es(tabla, "V_MV_COTIZAR")) {
        c = {QStringLiteral("COT_OBSERVACIONES"), QStringLiteral("IDARTICULO"), QStringLiteral("COT_OBSERVACIONES")};
    } else if (es(tabla, "MA_MODELOS")) {
        c = {QStringLiteral("NOMBRE"), QStringLiteral("NOMBRE"), QStringLiteral("NOMBRE")};
    } else if (es(tabla, "MA_CHOFERES")) {
        c = {QStringLiteral("APELLIDO"), QStringLiteral("CODIGO"), QStringLiteral("NOMBRES")};
    } else if (es(tabla, "MA_DESTINATARIOS")) {
        c = {QStringLiteral("NOMBRE"), QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")};
    } else if (es(tabla, "MA_VEHICULOS")) {
        c = {QStringLiteral("PATENTE"), QStringLiteral("PATENTE"), QStringLiteral("MODELO")};
    } else if (es(tabla, "MV_EJERCICIOS")) {
        c = {descripcion, QStringLiteral("PERIODO"), descripcion};
    } else if (es(tabla, "TA_USUARIOS")) {
        c = {QStringLiteral("NOMBRE"), QStringLiteral("NOMBRE"), QString()};
    } else if (empieza(tabla, "TA_")) {
        c = {descripcion, QStringLiteral("CODIGO"), descripcion};
    } else if (empieza(tabla, "MA_")) {
        // Upper-cased because the "MA_CLI" test below compares with regard to case: "ma_clientes"
        // is cut to "ma_cli" and becomes "MA_CLI".
        const QString seis = vb::UCase(vb::Left(tabla, 6));
        const QString razonSocial = QStringLiteral("Razon_Social");
        if (esUna(seis, {"MA_PRO", "MA_VEN", "MA_TRA", "MA_CON", "MA_AGE"}))
            c = {razonSocial, QStringLiteral("Codigo"), razonSocial};
        else if (seis == QLatin1String("MA_CLI"))
            c = {razonSocial, QStringLiteral("Codigo"), QStringLiteral("Codigo_sucursal")};
        else
            c = {QStringLiteral("Descripcion"), QStringLiteral("Codigo"), QStringLiteral("Descripcion")};
    } else if (empieza(tabla, "[MA_CA")) {
        // The prefix includes the opening bracket, which keeps a bracketed name out of the "MA_"
        // rule above.
        c = {QStringLiteral("nombre"), QStringLiteral("Codigo"), QStringLiteral("nombre")};
    } else if (empieza(tabla, "MV_PRO")) {
        c = {QStringLiteral("ASUNTO"), QStringLiteral("ID"), QStringLiteral("ASUNTO")};
    } else {
        return false;
    }
    return true;
}

// Whether the running program is one of the ERP programs that keep their own lookups.
bool programaSinLista(const QString& carpeta)
{
    const QString programas =
        ArchivoIni().LeerClave(carpeta + QStringLiteral("CN000pr.INI"), QStringLiteral("Consultas"),
                               QStringLiteral("ProgramasSinListaDeConsultas"));
    // The program is compared by its file name without folder or last extension, so "Ventas.exe"
    // is looked for as "Ventas".
    const QString programa = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    static const QRegularExpression separador(QStringLiteral("[;,]"));
    for (QString nombre : programas.split(separador, Qt::SkipEmptyParts)) {
        // Trimming comes before the suffix test, or "Ventas.exe ; Caja" would keep the ".exe" on
        // its first name and that name would match nothing.
        nombre = nombre.trimmed();
        if (nombre.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) nombre.chop(4);
        if (nombre.compare(programa, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

} // namespace

void DefinirConsulta(QString& tabla, QString& descripcion, QString& codigo, QString& extra, bool lista,
                     const QString& condicion)
{
    Columnas c{descripcion, codigo, extra};
    if (columnasDe(tabla, c)) {
        descripcion = c.descripcion;
        codigo = c.codigo;
        extra = c.extra;
    }
    // The lambda captures by reference, so the text is put together when it is called, after the
    // changes to `codigo` and `descripcion` below. "V_TA_Bancos" gives "select DESCRIPCION,IDBanco
    // from V_TA_Bancos " followed by the condition.
    const auto sentencia = [&] {
        return QStringLiteral("select ") + descripcion + QLatin1Char(',') + codigo + QStringLiteral(" from ") + tabla +
               QLatin1Char(' ') + condicion;
    };
    // A table whose code column nobody knows (the due date's "FECHA") has nothing to choose from.
    if (vb::Trim(codigo).isEmpty()) return;
    const QString carpeta = UtilCadenas().NormalizarRuta(applicationPath());
    clsVentanaConsulta& ventana = VentanaConsulta();
    if (catalogueFileExists(carpeta + QStringLiteral("consultas.qlr")) && !programaSinLista(carpeta)) {
        // No naming rule covers these two views, so the caller's column is replaced here, before
        // it goes into CampoClave and the statement. A caller that passes a blank one has already
        // returned above.
        if (esUna(tabla, {"VT_CLIENTES", "VT_PROVEEDORES"})) codigo = QStringLiteral("CODIGO");
        ventana.CampoClave = codigo;
        ventana.MostrarLista(tabla, nullptr, QString(), QString(), condicion, sentencia(), 0, QString());
    } else if (lista) {
        // The statement then reads "select  * ,CODIGO from ...", and the caller's `descripcion`
        // changes with it.
        if (vb::Trim(descripcion).isEmpty()) descripcion = QStringLiteral(" * ");
        ventana.CampoClave = codigo;
        ventana.MostrarLista(sentencia(), nullptr, QString(), QString(), QString(), QString(), 0, QString());
    } else {
        return;
    }
    // From here on `codigo` no longer names a column: the value chosen in the window takes its
    // place.
    codigo = ventana.ValorSeleccionado();
}
