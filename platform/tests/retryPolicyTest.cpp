// RetryWithPolicy: how many runs and which waits, for operations that succeed
// at different runs; each sequence starts with a fresh policy.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/retryPolicy.h"

namespace {

using Orv::Core::Pattern::Linear;
using Orv::Core::Pattern::RetryWithPolicy;

struct Outcome {
    int runs = 0;
    std::vector<std::int64_t> waits;
    std::string error;
};

// Runs an operation that fails `failures` times and then succeeds.
template <class Policy>
Outcome retry(int inputFailures) {
    Outcome outcome;
    try {
        RetryWithPolicy<Policy>([&] { return ++outcome.runs > inputFailures; },
                                [&](std::int64_t seconds) { outcome.waits.push_back(seconds); });
    } catch (const std::runtime_error& error) {
        outcome.error = error.what();
    }
    return outcome;
}

TEST(RetryWithPolicy, RunsAtMostThreeTimesWithTwoWaitsOfTwoSeconds) {
    struct Case {
        int failures;
        int runs;
        std::vector<std::int64_t> waits;
        const char* error;
    };
    const Case cases[] = {
        {0, 1, {}, ""},
        {1, 2, {2}, ""},
        {2, 3, {2, 2}, ""},
        {3, 3, {2, 2}, "Retry timeout"},
        {100, 3, {2, 2}, "Retry timeout"},
    };
    for (const Case& c : cases) {
        Outcome outcome = retry<Linear<2, 2>>(c.failures);
        EXPECT_EQ(outcome.runs, c.runs) << "failures " << c.failures;
        EXPECT_EQ(outcome.waits, c.waits) << "failures " << c.failures;
        EXPECT_EQ(outcome.error, c.error) << "failures " << c.failures;
    }
}

TEST(RetryWithPolicy, FirstParameterIsTheDelaySecondTheRetries) {
    Outcome outcome = retry<Linear<5, 1>>(10);
    EXPECT_EQ(outcome.runs, 2);
    EXPECT_EQ(outcome.waits, std::vector<std::int64_t>{5});
    EXPECT_EQ(outcome.error, "Retry timeout");
}

// The default wait blocks the calling thread (measured coarsely).
TEST(RetryWithPolicy, DefaultWaitSleeps) {
    int runs = 0;
    auto start = std::chrono::steady_clock::now();
    auto alwaysFails = [&runs] { return ++runs == 0; };
    EXPECT_THROW((RetryWithPolicy<Linear<1, 1>>(alwaysFails)), std::runtime_error);
    auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(runs, 2);
    EXPECT_GE(elapsed, std::chrono::milliseconds(900));
    EXPECT_LT(elapsed, std::chrono::seconds(10));
}

}  // namespace
