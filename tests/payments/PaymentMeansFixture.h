#pragma once

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

#include "common/TestSupport.h"
#include "core/RunValues.h"
#include "platform/Dialogs.h"

// The payment means' tests: a copy of the demo database (with `extraSql` run on it), scripted message boxes
// and fresh run values.
class PaymentMeansTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetRunValues();
        runValues().UsuarioLogeado = QStringLiteral("demo");
        reopen();
    }

    void TearDown() override
    {
        db.reset();
        resetRunValues();
    }

    void reopen(const QStringList& extraSql = {})
    {
        db.reset();
        db = std::make_unique<TestDatabase>(true, extraSql);
    }

    std::unique_ptr<TestDatabase> db;
    ScriptedDialogs dialogs;
};
