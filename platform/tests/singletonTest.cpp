// Singleton: one instance even when many threads ask first at once; a failed
// construction leaves no instance and the next call tries again.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/singleton.h"

namespace {

std::atomic<int> slowConstructions{0};

class Slow : public Orv::Core::Pattern::Singleton<Slow, Slow> {
    friend class Orv::Core::Pattern::Singleton<Slow, Slow>;
    Slow() {
        ++slowConstructions;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
};

TEST(Singleton, ManyThreadsGetOneInstance) {
    std::vector<Slow*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&seen, i] { seen[i] = &Slow::Instance(); });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(slowConstructions.load(), 1);
    for (Slow* instance : seen) EXPECT_EQ(instance, seen[0]);
}

int failingAttempts = 0;

class FailsOnce : public Orv::Core::Pattern::Singleton<FailsOnce, FailsOnce> {
public:
    int attemptsBeforeMe;

private:
    friend class Orv::Core::Pattern::Singleton<FailsOnce, FailsOnce>;
    FailsOnce() : attemptsBeforeMe(failingAttempts) {
        if (failingAttempts++ == 0) throw std::runtime_error("first construction fails");
    }
};

TEST(Singleton, FailedConstructionIsTriedAgain) {
    EXPECT_THROW(FailsOnce::Instance(), std::runtime_error);
    FailsOnce& instance = FailsOnce::Instance();
    EXPECT_EQ(instance.attemptsBeforeMe, 1);
    EXPECT_EQ(&FailsOnce::Instance(), &instance);
    EXPECT_EQ(failingAttempts, 2);
}

}  // namespace
