/*
 * Runs SQL script files against a connection and shows their progress on a painted strip. A run
 * opens a log, reads the script line by line through an access check, and then works in one of two
 * ways: immediate mode executes each piece while still reading, the other mode first collects all
 * batches and then runs them in repeated passes until no missing object is reported. Failures are
 * judged by the connection's Errors collection, which therefore has to be cleared between
 * statements. Status texts reuse the last progress value, shared by all strips.
 */
#include "ScriptRunner.h"

#include <cmath>
#include <utility>

#include <QFile>
#include <QPainter>
#include <QRegularExpression>

#include "core/Configuration.h"
#include "core/ErrorLog.h"
#include "core/Formatting.h"
#include "core/RunValues.h"
#include "erplib/ConexionDatos.h"
#include "erplib/InfoEquipo.h"
#include "erplib/UtilCadenas.h"
#include "platform/AnsiFile.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"
#include "platform/Workstation.h"

// ---------------------------------------------------------------------------------------------------
// Progress strip

namespace
{
const QColor kStripFore(0, 0, 128);     // navy
const QColor kStripBack(255, 255, 255); // white
} // namespace

ProgressStrip::ProgressStrip(QWidget* parent) : QWidget(parent)
{
    // stripOf finds the strip by this name, so a change here has to be made there too.
    setObjectName(QStringLiteral("picStatus"));
    setMinimumHeight(fontMetrics().height() + 4);
    m_pending.setSingleShot(true);
    // The deferred paint restarts the clock as well, so the next setProgress measures its interval
    // from this paint.
    connect(&m_pending, &QTimer::timeout, this, [this] {
        m_sinceRepaint.start();
        repaint();
    });
}

void ProgressStrip::setProgress(double fraction, const QString& caption)
{
    m_fraction = fraction;
    m_caption = caption;
    // A script sends a caption per line: paint at once only when the last paint is old enough, and
    // leave the rest of a burst to one deferred paint.
    if (!m_sinceRepaint.isValid() || m_sinceRepaint.elapsed() >= kRepaintIntervalMs) {
        // A paint now already shows the newest caption, so a deferred one still waiting would only
        // repeat it.
        m_pending.stop();
        m_sinceRepaint.start();
        // Paints before returning, so the strip moves on even while a script loop keeps the thread
        // busy.
        repaint();
    } else if (!m_pending.isActive()) {
        // Waits just for the rest of the interval. Later calls in the burst find the timer active
        // and merely replace the stored caption, so the paint shows the last one.
        m_pending.start(int(kRepaintIntervalMs - m_sinceRepaint.elapsed()));
    }
}

QImage ProgressStrip::render() const
{
    // At least 1 by 1 pixel, because a painter cannot work on the null image that an empty widget
    // size would give.
    QImage image(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(kStripBack);
    QPainter painter(&image);
    painter.setFont(font());

    // The caption centred on a patch of the back colour.
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(m_caption);
    const int textHeight = metrics.height();
    const QRect textRect(width() / 2 - textWidth / 2, height() / 2 - textHeight / 2, textWidth, textHeight);
    painter.fillRect(textRect, kStripBack);
    painter.setPen(kStripFore);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop, m_caption);

    // The bar in not-xor mode, so that the caption shows inverted over the filled part.
    painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    // At zero the fill is white, which in this mode leaves the pixels as they are, so the caption
    // stays navy on white.
    if (m_fraction > 0)
        painter.fillRect(QRectF(0, 0, width() * m_fraction, height()), kStripFore);
    else
        painter.fillRect(rect(), kStripBack);
    return image;
}

void ProgressStrip::paintEvent(QPaintEvent*)
{
    ++m_paintCount;
    // During a burst this can lag behind m_caption until the deferred paint.
    m_paintedCaption = m_caption;
    QPainter painter(this);
    painter.drawImage(0, 0, render());
}

namespace
{
// One value for the whole process, not one per strip: DibujaProgreso stores it and reads it back
// when called with -1.
double g_lastProgressValue = 0;
}

// Rounds halves up and keeps 0 and 100 for the finished state: while running, 0.004 shows 1 and
// 0.996 shows 99. Values beyond that range are not clamped, so 1.2 shows 120.
int progressCaptionNumber(double fraction, bool finished)
{
    int n = int(std::floor(fraction * 100 + 0.5));
    if (!finished) {
        if (n == 0)
            n = 1;
        else if (n == 100)
            n = 99;
    }
    return n;
}

void DibujaProgreso(ProgressStrip* Caja, float Valor, float Maximo, const QVariant& Terminado, const QString& Texto)
{
    // -1 means "keep the last value" and is how status texts change the caption without moving the
    // bar. The value is remembered before the null check, so a call without a strip still counts.
    if (Valor == -1)
        Valor = float(g_lastProgressValue);
    else
        g_lastProgressValue = Valor;
    if (!Caja) return;
    // The remembered value carries no maximum, so a call with -1 has to use the same scale as the
    // call that stored it. A zero maximum gives an empty bar instead of a division by zero.
    const double fraction = Maximo != 0 ? double(Valor) / double(Maximo) : 0.0;
    // An absent or null Terminado counts as not finished.
    const bool finished = Terminado.isValid() && !Terminado.isNull() && Terminado.toBool();
    Caja->setProgress(fraction, Texto + QLatin1Char(' ') + QString::number(progressCaptionNumber(fraction, finished)) +
                                    QLatin1Char('%'));
}

namespace
{
ProgressStrip* stripOf(QWidget* form)
{
    // The form may be the strip itself or hold it at any depth. Null means no progress is shown,
    // which callers accept.
    if (!form) return nullptr;
    if (auto* strip = qobject_cast<ProgressStrip*>(form); strip && form->objectName() == QLatin1String("picStatus"))
        return strip;
    return form->findChild<ProgressStrip*>(QStringLiteral("picStatus"));
}
} // namespace

void MuestraEstado(int Porcentaje, const QString& Texto, const QVariant& Opcional, QWidget* Formulario)
{
    Q_UNUSED(Porcentaje);
    Q_UNUSED(Opcional);
    // Changes the caption alone: with a remembered value of 25 the strip reads the text followed
    // by "25%".
    if (ProgressStrip* strip = stripOf(Formulario)) DibujaProgreso(strip, -1, 100, QVariant(), Texto);
}

// ---------------------------------------------------------------------------------------------------
// Script runner

QString scriptTempFolder()
{
    // A blank TEMP counts as unset. The run appends its file name directly to the result, so the
    // normalised path has to end in a separator.
    QString folder = vb::Trim(qEnvironmentVariable("TEMP"));
    if (folder.isEmpty()) folder = InfoEquipo().CarpetaTemporal();
    return UtilCadenas().NormalizarRuta(folder);
}

namespace
{

const QString kCrLf = QStringLiteral("\r\n");
const QString kStars = QString(112, QLatin1Char('*'));
const QString kAccessCode = QStringLiteral("ZUVE@");

// Native numbers a later pass or the script itself takes care of: invalid object name, and the
// already-exists family (primary key, default, index, object, procedure group).
bool isPassedOver(long native)
{
    switch (native) {
    // Besides staying out of the log, this number makes runBatches start another pass; the others
    // do not.
    case 208:
    case 1779:
    case 1781:
    case 1913:
    case 2714:
    case 2729:
        return true;
    default:
        return false;
    }
}

// The script's lines, as Line Input reads them: CR LF, CR or LF end a line. A file that begins with a
// UTF-8 byte-order mark is read as UTF-8 (the mark stays on the first line, where the runner drops
// it); any other file is ANSI.
QStringList readScriptLines(const QString& path)
{
    QFile file(path);
    // Checked before opening so that a missing file and an unreadable one raise different errors.
    // Both reach the operator through the guarded call in run.
    if (!file.exists()) throw VbError(VbError::FileNotFound, QStringLiteral("File not found"));
    if (!file.open(QIODevice::ReadOnly))
        throw VbError(VbError::PathFileAccess, QStringLiteral("Path/File access error"));
    const QByteArray bytes = file.readAll();
    return ansi::splitLines(bytes.startsWith("\xEF\xBB\xBF") ? QString::fromUtf8(bytes) : ansi::decode(bytes));
}

// A UTF-8 byte-order mark at the head of a line, read as ANSI ("ï»¿") or as UTF-8.
QString withoutByteOrderMark(const QString& line)
{
    // Without this a leading "--" or "GO" on the first line would not be recognised. The mark is
    // three characters when read as ANSI but one as UTF-8. A line without it comes back untrimmed,
    // keeping its indentation.
    const QString trimmed = vb::Trim(line);
    if (trimmed.startsWith(QStringLiteral("\u00EF\u00BB\u00BF"))) return trimmed.mid(3);
    if (trimmed.startsWith(QChar(0xFEFF))) return trimmed.mid(1);
    return line;
}

// State of a single run, used once and then dropped. It keeps references to the connection and the
// caller's authorisation flag, so both must outlive it.
class ScriptRun
{
public:
    ScriptRun(clsConexionDatos& connection, const QString& path, QWidget* form, const QString& filter, bool& authorised)
        : m_connection(connection), m_path(path), m_strip(stripOf(form)), m_filter(filter), m_authorised(authorised)
    {
    }

    void run(bool immediate);

private:
    void status(const QString& text)
    {
        if (m_strip) DibujaProgreso(m_strip, -1, 100, QVariant(), text);
    }
    // Runs a statement of the reading phase under the reporter's contract; false: leave.
    bool guarded(const std::function<void()>& statement) const
    {
        static const OnError onError = reportedAs(QStringLiteral("Ejecutar"));
        return onError(statement);
    }
    bool accessGate(const QString& line);
    QString replaceTokens(QString batch);
    void logErrors(const QString& batch);
    void runStreamingBatch(const QString& batch, bool last);
    void runBatches();
    void close(bool withMessage);

    clsConexionDatos& m_connection;
    QString m_path;
    ProgressStrip* m_strip;
    QString m_filter;
    bool& m_authorised;

    QString m_logPath;
    AnsiFile m_log;
    // Starts with one empty batch, so last() is valid before the first separator.
    QStringList m_batches{QString()};
    // Immediate mode: turned off when the operator declines further error messages.
    bool m_showErrors = true;
    // Set when an error reaches the log; close uses it to decide on the final message.
    bool m_errorsLogged = false;
    QList<std::pair<QString, QString>> m_tokens; // token and its text, taken once per run
};

bool ScriptRun::accessGate(const QString& line)
{
    // The flag belongs to the caller, so one correct answer covers the rest of this run and later
    // runs given the same variable.
    if (m_authorised) return true;
    if (!line.contains(QLatin1String("drop table")) && !line.contains(QLatin1String("truncate table"))) return true;
    if (line.contains(QLatin1String("TRUNCATE TABLE AC_VentasFormTStock")) ||
        line.contains(QLatin1String("TRUNCATE TABLE MA_CUENTAS_SALDOS")) ||
        line.contains(QLatin1String("DROP TABLE #TTEmp")))
        return true;

    const QString answer =
        InputBox(QStringLiteral("Ingresa la Clave para permitir ejecutar este comando..") + kCrLf + line,
                 QStringLiteral("Atencion"), QString());
    if (answer == kAccessCode) {
        m_authorised = true;
        return true;
    }
    // A refusal ends the run. In batch mode nothing has been executed by then; in immediate mode
    // earlier pieces already have.
    MsgBox(QStringLiteral("SE HA DETECTADO UN COMANDO DE ELIMINACION DE TABLA... NO ESTA PERMITIDO LA EJECUCION DE "
                          "ESTOS COMANDOS...") +
               kCrLf + QStringLiteral("OPERACION ABORTADA!!!"),
           vb::vbCritical, QStringLiteral("ATENCION!"));
    return false;
}

QString ScriptRun::replaceTokens(QString batch)
{
    // Tokens begin with this character, so most of the work is skipped for batches without it.
    if (!batch.contains(QLatin1Char('<'))) return batch;
    // Filled at the first batch that needs it and then kept, so all batches of a run get the same
    // date and time even if the passes take long.
    if (m_tokens.isEmpty()) {
        // Dates as the workstation writes them ("dd/mm/yyyy"); only the database reads them.
        const QDateTime now = vb::Now();
        const auto dateText = [](const QDateTime& when) { return vb::Format(when, QStringLiteral("dd/mm/yyyy")); };
        m_tokens = {
            {QStringLiteral("<DATE>"), dateText(now)},
            {QStringLiteral("<NOW>"), dateText(now) + QLatin1Char(' ') + vb::Format(now, QStringLiteral("hh:mm:ss"))},
            {QStringLiteral("<DATE+YEAR>"), dateText(now.addYears(1))},
            {QStringLiteral("<DATE-YEAR>"), dateText(now.addYears(-1))},
            {QStringLiteral("<DATABASE>"), vb::UCase(m_connection.BaseDeDatos)},
        };
    }
    // The closing bracket is part of the token, so "<DATE>" does not match inside "<DATE+YEAR>"
    // and the order of replacement does not matter.
    for (const auto& [token, text] : m_tokens)
        batch.replace(token, text);
    return batch;
}

void ScriptRun::logErrors(const QString& batch)
{
    AdoErrors& errors = m_connection.Conexion().Errors();
    if (errors.Count() == 0) return;
    const AdoError& first = errors.Item(0);
    // Leaves before m_errorsLogged is set, so a run with nothing but these errors ends without a
    // message. Only the first error of the collection is looked at and logged.
    if (isPassedOver(first.NativeError)) return;
    const QDateTime now = vb::Now();
    m_log.PrintLine(kStars);
    m_log.PrintLine(vb::Format(now, QStringLiteral("dd/mm/yyyy")) + QStringLiteral(" - ") +
                    vb::Format(now, QStringLiteral("hh:mm:ss")));
    m_log.PrintLine(QStringLiteral("  Error ") + QString::number(first.NativeError) + QLatin1Char(' ') +
                    first.Description);
    m_log.PrintLine(kStars);
    m_log.PrintLine(batch);
    m_log.PrintLine(kStars);
    m_errorsLogged = true;
}

void ScriptRun::runStreamingBatch(const QString& batch, bool last)
{
    // Each run of line ends becomes one blank, so that "SELECT a" and "FROM b" stay two words.
    static const QRegularExpression lineEnds(QStringLiteral("[\r\n]+"));
    QString sql = batch;
    sql.replace(lineEnds, QStringLiteral(" "));
    // A thrown error is swallowed here; what follows relies on the Errors collection alone.
    OnError::resumeNext()([&] { m_connection.EjecutarSQL(sql); });
    AdoErrors& errors = m_connection.Conexion().Errors();
    if (errors.Count() > 0) {
        const QString description = errors.Item(0).Description;
        // The final piece has nothing after it, so its error is shown without asking whether to go
        // on, even if messages were declined earlier.
        if (last) {
            MsgBox(description, vb::vbOKOnly, QString());
        } else {
            if (m_showErrors) {
                const int answer =
                    MsgBox(QStringLiteral("Ocurrio el siguiente error ") + description + kCrLf +
                               QStringLiteral("- De continuar los errores, desea seguir visualizandolos?"),
                           vb::vbYesNo, QStringLiteral("Atencion"));
                if (answer == vb::vbNo) m_showErrors = false;
            }
            status(QStringLiteral("Ejecutando... ERROR"));
        }
        // Otherwise this error could be taken for one of the next piece.
        errors.Clear();
    }
}

void ScriptRun::runBatches()
{
    const OnError resumeNext = OnError::resumeNext();
    // SQL Server's row-count messages; a database file has none to silence.
    if (m_connection.engine() != Engine::SQLite)
        resumeNext([&] { m_connection.EjecutarSQL(QStringLiteral("SET NOCOUNT ON")); });
    {
        AdoErrors& errors = m_connection.Conexion().Errors();
        // Shown and cleared before the first batch, which would otherwise be blamed for it.
        if (errors.Count() > 0) {
            MsgBox(errors.Item(0).Description, vb::vbOKOnly, QString());
            errors.Clear();
        }
    }

    bool viewFlag = false;
    // If the setting cannot be read, the flag stays false and the unrestricted view is created.
    if (m_path.contains(QLatin1String("VISTAS")))
        resumeNext([&] { viewFlag = Cfg(QStringLiteral("SS_Confidencialidad")) == QLatin1String("SI"); });
    const bool viewsScript = m_path.contains(QLatin1String("VISTAS")) || m_path.contains(QLatin1String("COMPLETO"));

    // A batch that ran without error is not run again: a later pass only retries what failed, so
    // that rows a script inserts are not inserted twice.
    QList<bool> succeeded(m_batches.size(), false);
    const int lastIndex = int(m_batches.size()) - 1;
    // Scripts may use objects that are created further down. If batch 3 needs a view made by batch
    // 7, it fails with 208 in pass 1 and is retried in pass 2, when the view exists. The limit of
    // 20 ends runs whose missing object never appears.
    for (int pass = 1; pass <= 20; ++pass) {
        bool repeat = false;
        for (int i = 0; i <= lastIndex; ++i) {
            // A reference, so replaced tokens and view texts stay in the list for later passes.
            QString& batch = m_batches[i];
            batch = replaceTokens(batch);
            // Lets the window and the strip's deferred paint be served during a long run.
            workstation::DoEvents();

            // Tested after token replacement, so the filter sees the final text. A batch left out
            // here never asks for another pass.
            if (!m_filter.isEmpty() && !batch.contains(m_filter)) continue;

            if (viewsScript && batch.contains(QLatin1String("CREATE VIEW dbo.SS_MA_CUENTAS"))) {
                // With the flag set, the view shows just the accounts assigned to the group of the
                // current database login; otherwise it shows them all. Both texts still contain
                // the searched words, so a later pass builds the same statement again.
                if (viewFlag)
                    batch = QStringLiteral("CREATE VIEW dbo.SS_MA_CUENTAS ") + QStringLiteral(" AS ") +
                            QStringLiteral(" SELECT MA_CUENTAS.* ") +
                            QStringLiteral(" FROM MA_CUENTAS_USUARIOS INNER JOIN ") +
                            QStringLiteral(" MA_CUENTAS ON  ") +
                            QStringLiteral(" MA_CUENTAS_USUARIOS.Cuenta = MA_CUENTAS.CODIGO INNER  ") +
                            QStringLiteral(" Join TA_USUARIOS ON ") +
                            QStringLiteral(" MA_CUENTAS_USUARIOS.GrupoUser = TA_USUARIOS.Grupo  ") +
                            QStringLiteral(" Where (TA_USUARIOS.Nombre = SYSTEM_USER)");
                else
                    batch = QStringLiteral("CREATE VIEW dbo.SS_MA_CUENTAS ") + QStringLiteral(" AS ") +
                            QStringLiteral(" SELECT * ") + QStringLiteral(" FROM MA_CUENTAS");
            }

            status(QStringLiteral("Ciclo: ") + QString::number(pass) + QLatin1Char('(') + QString::number(i) +
                   QStringLiteral(" de ") + QString::number(lastIndex) + QLatin1Char(')'));

            bool runIt = !vb::Trim(batch).isEmpty() && !succeeded[i];
            // Batches with "drop " run in the first pass only, so a retry cannot remove what an
            // earlier pass has built. Those naming FMT_ESTADISTICAFH wait for a second pass.
            if (pass == 1)
                runIt = runIt && !batch.contains(QLatin1String("FMT_ESTADISTICAFH"));
            else
                runIt = runIt && !batch.contains(QLatin1String("drop "));
            if (runIt) {
                bool callFailed = false;
                try {
                    m_connection.EjecutarSQL(batch);
                } catch (...) {
                    callFailed = true; // passed over, but the batch is not taken as done
                }
                AdoErrors& errors = m_connection.Conexion().Errors();
                if (errors.Count() > 0) {
                    // Must come before the collection is cleared below, since the log text is
                    // taken from it. A failure to write the log does not stop the run.
                    resumeNext([&] { logErrors(batch); });
                    // A missing object as the first error is the sole reason for another pass;
                    // other failed batches are retried just because that pass takes place.
                    if (!repeat && errors.Count() > 0 && errors.Item(0).NativeError == 208) repeat = true;
                } else if (!callFailed) {
                    // Needs both an empty collection and a call that did not throw.
                    succeeded[i] = true;
                }
            }
            m_connection.Conexion().Errors().Clear();
            workstation::DoEvents();
        }
        if (!repeat) break;
    }
}

void ScriptRun::close(bool withMessage)
{
    // Also reached when the log was never opened, so a failure to close is ignored. Closing comes
    // before the file is shown to the operator.
    OnError::resumeNext()([&] { m_log.Close(); });
    // An "Automatica" run does not stop at a message box.
    if (withMessage && m_errorsLogged && runValues().ParametroAdicional != QLatin1String("Automatica")) {
        MsgBox(QStringLiteral("Se detectaron errores, consulte el archivo ") + m_logPath, vb::vbOKOnly, QString());
        AbreArchivo(m_logPath, 1);
    }
}

void ScriptRun::run(bool immediate)
{
    // Reading phase: run-time errors go to the operator; leaving ends the run without the closing
    // message.
    if (!guarded([&] {
            const QTime now = vb::Now().time();
            // The parts are not padded: 9:05:07 gives "Script957.TXT". Append mode adds to a file
            // that already has that name.
            m_logPath = scriptTempFolder() + QStringLiteral("Script") + QString::number(now.hour()) +
                        QString::number(now.minute()) + QString::number(now.second()) + QStringLiteral(".TXT");
        })) {
        close(false);
        return;
    }
    if (!guarded([&] { m_log.Open(m_logPath, AnsiFile::Append); })) {
        close(false);
        return;
    }
    QStringList lines;
    if (!guarded([&] { lines = readScriptLines(m_path); })) {
        close(false);
        return;
    }

    bool firstLine = true;
    QString current; // streaming mode's batch
    for (QString line : lines) {
        line = withoutByteOrderMark(line);
        const QString trimmed = vb::Trim(line);
        // Comment lines are dropped before the access check, so a commented-out command does not
        // prompt.
        if (trimmed.startsWith(QLatin1String("--"))) continue;
        status(QStringLiteral("Analizando Script ") + QString::number(m_batches.size() - 1));

        bool allowed = true;
        if (!guarded([&] { allowed = accessGate(line); })) {
            close(false);
            return;
        }
        if (!allowed) {
            close(true);
            return;
        }

        if (!immediate) {
            // The separator must stand alone on its line and "GO" must be in capitals. Two in a
            // row leave an empty batch, which runBatches skips.
            if (trimmed == QLatin1String("GO") || trimmed == QLatin1String("/"))
                m_batches.append(QString());
            else if (!trimmed.isEmpty())
                m_batches.last() += line + kCrLf;
            workstation::DoEvents();
            continue;
        }

        if (trimmed.left(2).compare(QLatin1String("go"), Qt::CaseInsensitive) == 0) continue;
        // In immediate mode a line that starts with these words opens a new piece, so the text
        // gathered so far is run first. At the very first text line there is nothing to run yet.
        if (line.left(13) == QLatin1String("IF NOT EXISTS") && !firstLine) {
            runStreamingBatch(current, false);
            current.clear();
        }
        if (!trimmed.isEmpty()) {
            current += line + kCrLf;
            firstLine = false;
        }
        workstation::DoEvents();
        status(QStringLiteral("Ejecutando... ") + UtilCadenas().Truncar(line, 100));
    }

    if (immediate) {
        // The loop runs a piece when the next one begins, so the last one is still waiting here.
        if (!vb::Trim(current).isEmpty()) runStreamingBatch(current, true);
    } else {
        runBatches();
    }
    close(true);
}

} // namespace

void ejecutarScript(clsConexionDatos& connection, const QString& Archivo, QWidget* Formulario, const QString& Filtro,
                    bool& Autorizado, bool Inmediato)
{
    if (Archivo.isEmpty()) return;
    // The run takes Autorizado by reference, so a permission given by the operator reaches the
    // caller.
    ScriptRun run(connection, Archivo, Formulario, Filtro, Autorizado);
    run.run(Inmediato);
}

void Ejecutar(const QString& Archivo, QWidget* Formulario, const QString& Filtro, bool& Autorizado, bool Inmediato)
{
    ejecutarScript(ConexionDatos(), Archivo, Formulario, Filtro, Autorizado, Inmediato);
}
