// Counts every allocation of the program, to show that a frame of the scheduler allocates nothing
// once the stage is set up. A program of its own, as it replaces the global operator new.

#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "support/BusyStage.h"
#include "support/CountingAllocator.h"
#include "support/StageTest.h"

namespace {

using vorn::Director;
using vorn::testing::allocations;

class SchedulerAllocationTest : public vorn::testing::StageTest {};

TEST_F(SchedulerAllocationTest, SteadyFramesAllocateNothing) {
    auto nodes = vorn::testing::fillBusyStage(*scene, 1000);
    vorn::Scheduler& scheduler = Director::get().scheduler();
    // A few frames first, so that every entry has run and fired once.
    for (int i = 0; i < 20; ++i) scheduler.tick(kFrame);

    const long before = allocations;
    for (int i = 0; i < 120; ++i) scheduler.tick(kFrame);
    EXPECT_EQ(allocations - before, 0);

    // And the frames did their work: 140 frames are 2.33 s.
    const vorn::testing::BusyNode& n = *nodes.front();
    EXPECT_NEAR(n.travelled, 140 * kFrame, 1e-3);
    EXPECT_EQ(n.fastTicks, 23);
    EXPECT_EQ(n.slowTicks, 9);
    EXPECT_EQ(n.turns, 2);
    EXPECT_EQ(n.numberOfRunningActions(), 1);
}

}  // namespace
