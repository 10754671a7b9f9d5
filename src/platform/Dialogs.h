#pragma once

#include <functional>

#include <QList>
#include <QString>
#include <QStringList>

// Message boxes and input boxes. Every box of the program goes through the installed service: the Qt one
// in the program, a scripted one in tests. Styles and answers use the classic codes.
namespace vb
{
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };
} // namespace vb

class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // Shows a message box; `buttons` is a style as in vb::MsgBoxStyle; returns a vb::MsgBoxResult.
    virtual int msgBox(const QString& prompt, int buttons, const QString& title) = 0;
    // Shows an input box; returns the typed text, or "" when cancelled.
    virtual QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) = 0;

    // The service in use (the Qt one unless another was installed). The caller keeps ownership of an
    // installed service; installing nullptr goes back to the Qt one.
    static Dialogs& instance();
    static void install(Dialogs* service);
    // The installed service, or nullptr when the Qt one is in use.
    static Dialogs* installed();
};

// The program's title, used when a box is shown without one (a null title; an empty one stays empty).
QString applicationTitle();

int MsgBox(const QString& prompt, int buttons = vb::vbOKOnly, const QString& title = QString());
QString InputBox(const QString& prompt, const QString& title = QString(), const QString& defaultText = QString());

// Runs what an operator's action starts (a form's or a control's event handler): a run-time error that it leaves
// untrapped is shown in a critical box ("Error <number>: <description>") and goes no further, for it must not
// cross the window system's event loop.
void runOperatorAction(const std::function<void()>& action);

// Qt implementation: QMessageBox / QInputDialog, application-modal.
class QtDialogs : public Dialogs
{
public:
    int msgBox(const QString& prompt, int buttons, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
};

// Test implementation: records every box and answers from queues. With an empty queue a message box
// answers its first button (OK, Abort, Yes, Retry) and an input box answers "".
class ScriptedDialogs : public Dialogs
{
public:
    struct Box {
        enum Kind { Message, Input } kind;
        QString prompt;
        int buttons = 0;
        QString title;
        QString defaultText;
    };

    ScriptedDialogs();           // installs itself
    ~ScriptedDialogs() override; // restores the service it replaced (the Qt one unless scripted boxes nest)

    void queueAnswer(int answer) { m_answers.append(answer); }
    void queueInput(const QString& text) { m_inputs.append(text); }

    const QList<Box>& boxes() const { return m_boxes; }
    QStringList prompts() const;
    void clear() { m_boxes.clear(); }

    int msgBox(const QString& prompt, int buttons, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;

private:
    QList<Box> m_boxes;
    QList<int> m_answers;
    QStringList m_inputs;
    Dialogs* m_previous = nullptr;
};
