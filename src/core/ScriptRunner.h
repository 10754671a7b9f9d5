#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QWidget>

class clsConexionDatos;

// The progress strip a form shows while a script runs (the picture box `picStatus`): a bar filled
// from the left with the caption centred over it, shown inverted where the bar covers it.
// Drawing is throttled: a burst of updates repaints a few times a second, and the last state is
// always painted once the burst ends.
class ProgressStrip : public QWidget
{
    Q_OBJECT
public:
    explicit ProgressStrip(QWidget* parent = nullptr);

    void setProgress(double fraction, const QString& caption);
    double fraction() const { return m_fraction; }
    QString caption() const { return m_caption; }
    // Number of times the strip was actually painted, and the caption it showed last.
    int paintCount() const { return m_paintCount; }
    QString paintedCaption() const { return m_paintedCaption; }

    // The strip as it is drawn, at its current size.
    QImage render() const;

    static constexpr int kRepaintIntervalMs = 200;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_fraction = 0;
    QString m_caption;
    int m_paintCount = 0;
    QString m_paintedCaption;
    QElapsedTimer m_sinceRepaint;
    QTimer m_pending;
};

// Shows `Texto` in the form's `picStatus` strip at the last drawn value; nothing without a form.
// `Porcentaje` and `Opcional` are not used.
void MuestraEstado(int Porcentaje, const QString& Texto, const QVariant& Opcional, QWidget* Formulario);

// Draws the strip: `Valor` of -1 means the last value drawn (kept between calls, 0 at first); the
// caption is `Texto`, a blank and the percentage (while not `Terminado`, 0 shows as 1 and 100 as 99).
void DibujaProgreso(ProgressStrip* Caja, float Valor, float Maximo, const QVariant& Terminado, const QString& Texto);

// The percentage the caption shows for a fraction: rounded half up; while not finished 0 is 1 and
// 100 is 99.
int progressCaptionNumber(double fraction, bool finished);

// Runs the SQL script file `Archivo` on ConexionDatos, batch by batch ("GO" lines split the file),
// or statement by statement when `Inmediato`. `Filtro`, when not empty, keeps only the batches that
// contain it. `Autorizado` lets "drop table"/"truncate table" lines pass without the access code and
// is set once the code is given. Errors go to "Script<h><m><s>.TXT" in the temporary folder.
void Ejecutar(const QString& Archivo, QWidget* Formulario, const QString& Filtro, bool& Autorizado, bool Inmediato);

// The same run on another connection (the statistics database when it is a file of its own).
void ejecutarScript(clsConexionDatos& connection, const QString& Archivo, QWidget* Formulario, const QString& Filtro,
                    bool& Autorizado, bool Inmediato);

// The folder the runner and the provisioning write to: TEMP, or the workstation's temporary folder,
// ending in one separator.
QString scriptTempFolder();
