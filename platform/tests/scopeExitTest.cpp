// ScopeExit runs its action once when the scope ends, normally or by exception.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/scopeExit.h"

TEST(ScopeExit, RunsOnceOnEveryWayOut) {
    int runs = 0;
    {
        Orv::Core::ScopeExit guard([&runs] { ++runs; });
        EXPECT_EQ(runs, 0);
    }
    EXPECT_EQ(runs, 1);

    runs = 0;
    EXPECT_THROW(
        {
            Orv::Core::ScopeExit guard([&runs] { ++runs; });
            throw std::runtime_error("leaving");
        },
        std::runtime_error);
    EXPECT_EQ(runs, 1);
}
