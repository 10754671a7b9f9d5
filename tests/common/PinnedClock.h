/*
 * The destructor passes a null QDateTime, not the time set before, so an outer pin does not
 * survive an inner one.
 */
#pragma once

#include <QDateTime>

#include "platform/Vb.h"

// Pins the workstation's clock while it lives.
class PinnedClock
{
public:
    explicit PinnedClock(const QDateTime& now) { vb::setNowForTests(now); }
    ~PinnedClock() { vb::setNowForTests(QDateTime()); }
    PinnedClock(const PinnedClock&) = delete;
    PinnedClock& operator=(const PinnedClock&) = delete;
    void set(const QDateTime& now) { vb::setNowForTests(now); }
};
