#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <utility>

// A run-time error as the ERP code knows it: a number, a description and the source that raised it.
// Every failing operation of the program throws one; handlers hand it to one of the error reporters.
class VbError : public std::exception
{
public:
    VbError(long number, QString description, QString source = QString());

    long Number() const { return m_number; }
    const QString& Description() const { return m_description; }
    const QString& Source() const { return m_source; }
    const char* what() const noexcept override { return m_what.constData(); }

    // Numbers the program raises or branches on.
    enum : long {
        InvalidProcedureCall = 5,
        Overflow = 6,
        OutOfMemory = 7,
        SubscriptOutOfRange = 9,
        DivisionByZero = 11,
        TypeMismatch = 13,
        InternalError = 51, // a failure of the program itself (an unexpected C++ exception)
        BadFileName = 52,
        FileNotFound = 53,
        BadFileMode = 54,
        InputPastEnd = 62,
        PathFileAccess = 75,
        PathNotFound = 76,
        ObjectNotSet = 91,
        ControlArrayElementMissing = 340,
        InvalidPropertyValue = 380,
        InvalidUseOfNull = 94,
        ItemNotFound = 3265,         // no field of that name in the recordset
        NoCurrentRecord = 3021,      // BOF or EOF is true
        ObjectClosed = 3704,         // operation on a closed recordset
        ConnectionClosed = 3709,     // the connection is closed or invalid
        ProviderError = -2147217900, // statement rejected by the database
    };

private:
    long m_number;
    QString m_description;
    QString m_source;
    QByteArray m_what;
};

// The operator's answer that ends a whole operation, given while a helper deep inside it asked: neither
// retry nor ignore. Handlers (OnError) let it pass; the operation's own handler catches it, so that nothing
// further of the operation runs.
class OperationStopped : public std::exception
{
public:
    // `reason`: the description of the error the operator stopped at ("" when none).
    explicit OperationStopped(QString reason = QString()) : m_reason(std::move(reason)) {}
    const char* what() const noexcept override { return "the operator stopped the operation"; }
    const QString& reason() const { return m_reason; }

private:
    QString m_reason;
};

// The reporters' answer codes, shared with the message box.
namespace ErrorAnswer
{
constexpr int Retry = 4;  // run the failing statement again
constexpr int Ignore = 5; // go on with the next statement
} // namespace ErrorAnswer

// One error handler of a procedure: runs statements under the reporters' contract.
//
//   OnError onError([](const VbError& e) { return ManejaError(e, {}, "Cfg"); });
//   if (!onError([&] { ... })) return result;   // false: the operator chose to leave
//
// The reporter's answer 4 runs the same statement again, 5 goes on (the call returns true), anything
// else leaves (the call returns false). Any other C++ exception is turned into a VbError first
// (std::bad_alloc 7, std::out_of_range 9, anything else 51 with its what() as description), except
// OperationStopped, which goes on to the caller. Without a reporter the error goes on to the caller.
class OnError
{
public:
    using Reporter = std::function<int(const VbError&)>;

    explicit OnError(Reporter reporter);

    // "On Error Resume Next": a failing statement is skipped silently.
    static OnError resumeNext();

    // The same handler, with `beforeReport` run first whenever an error is reported (to bring a window up to
    // date for the box about it). A failure inside `beforeReport` is ignored.
    OnError beforeReporting(std::function<void()> beforeReport) const;

    bool operator()(const std::function<void()>& statement) const;

private:
    Reporter m_reporter;
};

// Converts whatever was thrown into a VbError (for handlers that catch everything).
VbError currentExceptionAsVbError();
