/*
 * Tests reference counting together with the autorelease pool. An object from makeAutoreleased
 * starts with one reference that belongs to the pool, and a drain gives that reference up. Probe
 * counts its destructions, so the tests can tell whether an object died at the drain, at a release
 * or when the last RefPtr let go.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace easel {
namespace {

// Counts destructions so the tests see exactly when an object is freed.
class Probe : public Ref {
  public:
    static int destroyed;
    bool init(bool succeed = true) { return succeed; }
    ~Probe() override { ++destroyed; }
};
int Probe::destroyed = 0;

class RefTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Draining before the reset keeps objects left over from an earlier test out of this
        // test's count.
        AutoreleasePool::instance().drain();
        Probe::destroyed = 0;
    }
};

TEST_F(RefTest, PoolFreesWhatNobodyRetainedAndKeepsTheRest) {
    Probe* loose = makeAutoreleased<Probe>();
    Probe* kept = makeAutoreleased<Probe>();
    kept->retain();
    ASSERT_TRUE(AutoreleasePool::instance().contains(loose));

    AutoreleasePool::instance().drain();
    // The count of kept went from 1 to 2 by retain and is back at 1. From here on loose points to
    // freed memory.
    EXPECT_EQ(Probe::destroyed, 1);
    EXPECT_EQ(kept->referenceCount(), 1u);

    kept->release();
    EXPECT_EQ(Probe::destroyed, 2);
}

TEST_F(RefTest, FailedInitDeletesAndYieldsNull) {
    EXPECT_EQ(makeAutoreleased<Probe>(false), nullptr);
    EXPECT_EQ(Probe::destroyed, 1);
    EXPECT_EQ(AutoreleasePool::instance().size(), 0u);
}

TEST_F(RefTest, ObjectsAutoreleasedDuringADrainWaitForTheNext) {
    // A destructor that autoreleases another object must not be drained in the same pass.
    struct Chain : Ref {
        Probe* next = nullptr;
        bool init() { return true; }
        // Uses next without a null check, so the test must set it before the first drain.
        ~Chain() override { next->autorelease(); }
    };
    Chain* chain = makeAutoreleased<Chain>();
    chain->next = new Probe();

    AutoreleasePool::instance().drain();
    EXPECT_EQ(Probe::destroyed, 0);
    AutoreleasePool::instance().drain();
    EXPECT_EQ(Probe::destroyed, 1);
}

TEST_F(RefTest, RefPtrRetainsWhileHeld) {
    RefPtr<Probe> holder(makeAutoreleased<Probe>());
    AutoreleasePool::instance().drain();
    ASSERT_EQ(Probe::destroyed, 0);
    // The pool's reference is gone and the holder's own remains, hence 1 rather than 2.
    EXPECT_EQ(holder->referenceCount(), 1u);

    RefPtr<Probe> copy = holder;
    EXPECT_EQ(holder->referenceCount(), 2u);
    holder.reset();
    EXPECT_EQ(Probe::destroyed, 0);
    copy = nullptr;
    EXPECT_EQ(Probe::destroyed, 1);
}

}  // namespace
}  // namespace easel
