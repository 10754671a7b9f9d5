#pragma once

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "common/TestSupport.h"
#include "core/RunValues.h"
#include "platform/Dialogs.h"

// A test on its own copy of a fixture database (the demo data or the bare schema, with the fixture's
// statements run on it), with scripted message boxes and fresh run values. For tests that link src/core.
class DatabaseTest : public ::testing::Test
{
protected:
    explicit DatabaseTest(bool withDemoData, QStringList fixtureSql = {})
        : m_withDemoData(withDemoData), m_fixtureSql(std::move(fixtureSql))
    {
    }

    void SetUp() override
    {
        resetRunValues();
        reopen();
    }

    void TearDown() override
    {
        db.reset();
        resetRunValues();
    }

    // A fresh copy of the fixture, with `extraSql` run on it.
    void reopen(const QStringList& extraSql = {})
    {
        db.reset();
        db = std::make_unique<TestDatabase>(m_withDemoData, m_fixtureSql + extraSql);
    }

    std::unique_ptr<TestDatabase> db;
    ScriptedDialogs dialogs;

private:
    bool m_withDemoData;
    QStringList m_fixtureSql;
};
