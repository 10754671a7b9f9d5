#pragma once

#include <QElapsedTimer>

// Paces what a long operation draws: the progress bar and the caption are worth drawing a few times a
// second, not once per row. due() is true at its first call and then once per interval; a caller draws
// its last row whether due or not.
class ProgressPacer
{
public:
    explicit ProgressPacer(int intervalMs = 150) : m_interval(intervalMs) {}

    bool due()
    {
        if (m_timer.isValid() && m_timer.elapsed() < m_interval) return false;
        m_timer.start();
        return true;
    }

private:
    QElapsedTimer m_timer;
    int m_interval;
};
