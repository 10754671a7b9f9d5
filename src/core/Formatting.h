#pragma once

#include <QString>
#include <QVariant>

class QWidget;

// Amount text with the given decimals (-1 configured, 0 locale currency digits, -2 none, -3 as is),
// rounded half to even, with or without thousands grouping.
QString FmtMoneda(const QString& Valor, const QVariant& Decimales = -1, bool Miles = false);

bool ExisteArchivo(const QString& Ruta);
bool ArchivoExiste(const QString& Ruta);
bool ValorLogico(const QString& Texto, bool PorDefecto = false);
QString FormatoFechaHora(); // "dd/mm/yy hh:mm"
QString FormatoFecha();     // "dd/mm/yy"
QString FormatoHora();      // "hh:mm"
QVariant ConvierteHoraAMinutos(const QString& Texto, const QString& Horas, const QString& Minutos, bool EsHora);
void AbreArchivo(const QString& Ruta, const QVariant& Mostrar = QVariant());
void AplicaEstiloFormulario(QWidget* Form);
