#include "platform/ModalSeam.h"

#include <cstdio>

#include <QApplication>
#include <QDialog>
#include <QPointer>

namespace
{

workstation::ModalOperator& installedOperator()
{
    static workstation::ModalOperator op;
    return op;
}

// Shows the dialog as exec() would, without a loop of its own: modal, on top, the active window.
void showActive(QDialog& dialog)
{
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    dialog.activateWindow();
    QApplication::setActiveWindow(&dialog);
    QCoreApplication::processEvents();
}

} // namespace

namespace workstation
{

void execModal(QDialog& dialog)
{
    const ModalOperator op = installedOperator();
    if (!op) {
        if (qEnvironmentVariableIsSet("TORNAVEL_TEST")) {
            // A test that forgot its operator would wait here for ever: the dialog is closed at once.
            std::fprintf(stderr, "modal dialog \"%s\" shown without an operator: closed\n",
                         qPrintable(dialog.windowTitle()));
            dialog.close();
            if (dialog.isVisible()) dialog.hide();
            return;
        }
        dialog.exec();
        return;
    }
    QPointer<QWidget> previous = QApplication::activeWindow();
    QPointer<QDialog> guard = &dialog;
    showActive(dialog);
    op(dialog);
    if (guard && guard->isVisible()) guard->close();
    if (guard && guard->isVisible()) guard->hide();
    // As after exec(): the window below becomes active again.
    if (previous && previous != guard.data() && previous->isVisible()) {
        previous->activateWindow();
        QApplication::setActiveWindow(previous);
    }
    QCoreApplication::processEvents();
}

void setModalOperator(ModalOperator modalOperator)
{
    installedOperator() = std::move(modalOperator);
}

} // namespace workstation

ScriptedModals::ScriptedModals() : m_previous(installedOperator())
{
    workstation::setModalOperator([this](QDialog& dialog) {
        m_shown.append(dialog.windowTitle());
        if (m_actions.isEmpty()) {
            if (m_otherwise) m_otherwise(dialog);
            return;
        }
        const std::function<void(QDialog&)> actions = m_actions.takeFirst();
        actions(dialog);
    });
}

ScriptedModals::~ScriptedModals()
{
    workstation::setModalOperator(m_previous);
}
