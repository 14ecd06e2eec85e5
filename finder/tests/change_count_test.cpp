#include "finder/change_count.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace finder {
namespace {

// Two threads that go in turns, each waiting for the other's change, as the walk and the hand-off thread do: where
// the change comes soon the waiter finds it by looking at the count, where it comes late the waiter has gone to
// sleep and is woken. Either way it goes on only once its turn has come, with the lock held, however many other
// changes come first, and no change is lost: a lost one would leave both threads waiting for good.
TEST(ChangeCountTest, TwoThreadsInTurnsEachGoOnOnlyOnceTheOthersChangeHasCome) {
    const struct {
        const char* name;
        int turns;
        std::chrono::microseconds beforeEachChange;
    } cases[] = {
        {"changes that come while the waiter looks", 2000, std::chrono::microseconds(0)},
        {"changes that come once the waiter sleeps", 40, std::chrono::milliseconds(2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SpinLock lock;
        ChangeCount changes;
        std::condition_variable_any wake[2];
        // Under the lock.
        int whoseTurn = 0;
        int turnsTaken = 0;
        int outOfTurn = 0;
        const auto play = [&](int me) {
            for (int turn = 0; turn < c.turns; ++turn) {
                std::unique_lock held(lock);
                changes.await(held, wake[me], [&] { return whoseTurn == me; });
                outOfTurn += whoseTurn != me || !held.owns_lock();
                ++turnsTaken;
                // A change that does not give the other thread its turn, which waits on meanwhile.
                changes.changed();
                held.unlock();
                std::this_thread::sleep_for(c.beforeEachChange);
                held.lock();
                whoseTurn = 1 - me;
                changes.changed();
                wake[1 - me].notify_one();
            }
        };
        std::thread other(play, 1);
        play(0);
        other.join();
        EXPECT_EQ(turnsTaken, 2 * c.turns);
        EXPECT_EQ(outOfTurn, 0);
    }
}

} // namespace
} // namespace finder
