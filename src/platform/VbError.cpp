/*
 * Runs statements so that a failure can be retried, ignored or left, as a reporter answers.
 * OnError's call operator holds the loop; currentExceptionAsVbError gives it a VbError for foreign
 * exceptions, so reporters see one type.
 */
#include "VbError.h"

#include <new>
#include <stdexcept>
#include <utility>

// m_what reads the member, since the parameter is already moved from; m_description must stay
// declared before it.
VbError::VbError(long number, QString description, QString source)
    : m_number(number), m_description(std::move(description)), m_source(std::move(source)),
      m_what(m_description.toUtf8())
{
}

OnError::OnError(Reporter reporter) : m_reporter(std::move(reporter)) {}

OnError OnError::resumeNext()
{
    return OnError([](const VbError&) { return ErrorAnswer::Ignore; });
}

OnError OnError::beforeReporting(std::function<void()> beforeReport) const
{
    // Wrapping an empty handler would give it a reporter, and errors would no longer reach the
    // caller.
    if (!m_reporter) return *this;
    return OnError([reporter = m_reporter, beforeReport = std::move(beforeReport)](const VbError& error) {
        // Swallows failures of beforeReport so the original error still reaches the reporter;
        // OperationStopped still passes through.
        resumeNext()(beforeReport);
        return reporter(error);
    });
}

bool OnError::operator()(const std::function<void()>& statement) const
{
    for (;;) {
        int answer;
        try {
            statement();
            return true;
        } catch (const VbError& error) {
            if (!m_reporter) throw;
            answer = m_reporter(error);
        } catch (const OperationStopped&) {
            // Must stand before the catch-all, which would otherwise report the stop as an
            // ordinary error.
            throw;
        } catch (...) {
            if (!m_reporter) throw;
            answer = m_reporter(currentExceptionAsVbError());
        }
        if (answer == ErrorAnswer::Retry) continue;
        return answer == ErrorAnswer::Ignore;
    }
}

VbError currentExceptionAsVbError()
{
    // Outside a catch block there is no current exception, and the result is error 51.
    const std::exception_ptr current = std::current_exception();
    if (!current) return VbError(VbError::InternalError, QStringLiteral("Internal error"));
    try {
        // Rethrowing lets the handlers sort by type; the specific ones must precede
        // std::exception, their base.
        std::rethrow_exception(current);
    } catch (const VbError& error) {
        return error;
    } catch (const std::bad_alloc&) {
        return VbError(VbError::OutOfMemory, QStringLiteral("Out of memory"));
    } catch (const std::out_of_range& error) {
        return VbError(VbError::SubscriptOutOfRange, QString::fromUtf8(error.what()));
    } catch (const std::exception& error) {
        return VbError(VbError::InternalError, QString::fromUtf8(error.what()));
    } catch (...) {
        return VbError(VbError::InternalError, QStringLiteral("Internal error"));
    }
}
