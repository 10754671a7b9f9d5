/*
 * Builds the wait window on first use and pushes each change to the screen at once, so the text
 * appears while the caller keeps the thread busy. Abrir and MostrarMensaje both create the window
 * if needed, change it and then paint it. Cerrar destroys it, and the next call builds a new one.
 * Whether m_window is null is what tells these methods if a window exists.
 */
#include "VentanaEspera.h"

#include <memory>

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "SharedObjects.h"

clsVentanaEspera::~clsVentanaEspera()
{
    // The process may be past its application object; a window still open is then left to it.
    if (QApplication::instance()) Cerrar();
}

void clsVentanaEspera::ensureWindow()
{
    if (m_window) return;
    auto* window =
        new QWidget(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window->setObjectName(QStringLiteral("VentanaEspera"));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setWindowModality(Qt::NonModal);
    window->setMinimumWidth(320);
    auto* layout = new QVBoxLayout(window);
    for (int i = 0; i < 3; ++i) {
        m_lines[i] = new QLabel(window);
        m_lines[i]->setObjectName(QStringLiteral("Linea%1").arg(i + 1));
        m_lines[i]->setAlignment(Qt::AlignCenter);
        layout->addWidget(m_lines[i]);
    }
    m_window = window;
}

void clsVentanaEspera::paintNow()
{
    if (!m_window) return;
    if (!m_window->isVisible()) {
        m_window->show();
        m_window->raise();
        // Let the new window be mapped so that it can paint; the operator's input waits.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // repaint() draws before it returns; update() would only queue the drawing until the event
    // loop runs again.
    m_window->repaint();
}

void clsVentanaEspera::Abrir(const QString& Titulo, int Estilo)
{
    Q_UNUSED(Estilo);
    ensureWindow();
    m_window->setWindowTitle(Titulo);
    paintNow();
}

void clsVentanaEspera::MostrarMensaje(int Estilo, const QString& Linea1, const QString& Linea2, const QString& Linea3)
{
    Q_UNUSED(Estilo);
    ensureWindow();
    m_lines[0]->setText(Linea1);
    m_lines[1]->setText(Linea2);
    m_lines[2]->setText(Linea3);
    paintNow();
}

void clsVentanaEspera::Cerrar()
{
    if (!m_window) return;
    delete m_window.data();
    m_window = nullptr;
    // The labels died with their parent window. Unlike the QPointer, these plain pointers do not
    // clear themselves.
    for (QLabel*& line : m_lines)
        line = nullptr;
}

clsVentanaEspera& VentanaEspera()
{
    return sharedObject<clsVentanaEspera>();
}
