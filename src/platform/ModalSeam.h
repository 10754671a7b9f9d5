#pragma once

#include <functional>

#include <QList>
#include <QString>
#include <QStringList>

class QDialog;

// The one place where a modal dialog of the program runs. The program runs exec(): the call returns when
// the dialog hides itself. Tests install an operator instead: the dialog is shown and made the active
// window, the operator plays on it (real clicks and keys on its widgets) and the call returns; a dialog
// that the operator leaves open is closed as by its title bar. A dialog opened by the operator's actions
// comes back through here, so nested dialogs are played too.
namespace workstation
{

using ModalOperator = std::function<void(QDialog&)>;

void execModal(QDialog& dialog);
// Installs the operator; an empty one restores exec().
void setModalOperator(ModalOperator modalOperator);

} // namespace workstation

// Test operator: plays queued actions on the dialogs in the order they are shown (a dialog opened while
// another one is being played takes the next action) and records the title of every dialog shown. A dialog
// shown with no action left is played by the standing operator when there is one, and is then (or else)
// closed as by its title bar when still open. Installs itself; the destructor restores the operator it
// replaced.
class ScriptedModals
{
public:
    ScriptedModals();
    ~ScriptedModals();
    ScriptedModals(const ScriptedModals&) = delete;
    ScriptedModals& operator=(const ScriptedModals&) = delete;

    void play(std::function<void(QDialog&)> actions) { m_actions.append(std::move(actions)); }
    // The standing operator: plays every dialog shown while no queued action is left.
    void otherwise(std::function<void(QDialog&)> actions) { m_otherwise = std::move(actions); }
    // Titles of the dialogs shown so far, in order.
    const QStringList& shown() const { return m_shown; }
    int pending() const { return int(m_actions.size()); }

private:
    QList<std::function<void(QDialog&)>> m_actions;
    std::function<void(QDialog&)> m_otherwise;
    QStringList m_shown;
    workstation::ModalOperator m_previous;
};
