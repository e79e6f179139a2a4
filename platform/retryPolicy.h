// Retry policies and RetryWithPolicy: run an operation until it succeeds or the
// policy has no retries left, waiting the policy's delay before each retry on
// the calling thread. A policy object lives for one retry sequence only.
#pragma once
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <thread>

#include "platform/scopeExit.h"

namespace Orv::Core::Pattern {

namespace Detail {

// DelaySeconds: the wait before each retry; Retries: how many retries follow
// the first run.
template <std::int64_t DelaySeconds, std::int64_t Retries>
class DelayPolicy {
public:
    virtual ~DelayPolicy() = default;
    virtual std::int64_t NextDelay() = 0;
};

// Waits on the calling thread; tests put a recorder in its place.
struct SleepSeconds {
    void operator()(std::int64_t inputSeconds) const {
        std::this_thread::sleep_for(std::chrono::seconds(inputSeconds));
    }
};

}  // namespace Detail

// The same delay before every retry.
template <std::int64_t DelaySeconds, std::int64_t Retries>
class Linear : public Detail::DelayPolicy<DelaySeconds, Retries> {
public:
    std::int64_t NextDelay() override { return DelaySeconds; }
    std::int64_t RetriesLeft() const { return retriesLeft; }
    void CountDown() { --retriesLeft; }

private:
    std::int64_t retriesLeft = Retries;
};

// Runs inputOperation (anything whose result tests true on success) until it
// succeeds; raises std::runtime_error "Retry timeout" once the policy's
// retries are used up.
template <class Policy, class Operation, class Wait = Detail::SleepSeconds>
void RetryWithPolicy(Operation&& inputOperation, Wait&& inputWait = Wait{}) {
    if (inputOperation()) return;
    Policy policy;
    for (;;) {
        bool usedUp = false;
        {
            ScopeExit countDown([&policy] { policy.CountDown(); });
            if (policy.RetriesLeft() == 0) {
                usedUp = true;
            } else {
                inputWait(policy.NextDelay());
            }
        }
        if (usedUp) throw std::runtime_error("Retry timeout");
        if (inputOperation()) return;
    }
}

}  // namespace Orv::Core::Pattern
