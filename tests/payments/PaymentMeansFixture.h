#pragma once

#include "common/DatabaseTest.h"

// The payment means' tests: each on its own copy of the demo database.
class PaymentMeansTest : public DatabaseTest
{
protected:
    PaymentMeansTest() : DatabaseTest(true) {}
};
