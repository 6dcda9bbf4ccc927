// The drawing desk: jobs run in turn on its one thread, a full or closed desk refuses, a
// late result is dropped, and the thread keeps the arithmetic's mode.
#include "drawing_desk.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

TEST(DrawingDesk, RunsEachJobOnItsOneThread) {
  DrawingDesk desk;
  openDesk(desk);
  int result = 0;
  EXPECT_TRUE(runOnDesk<int>(
      desk, [] { return 42; }, 5s, result));
  EXPECT_EQ(result, 42);
  std::thread::id first, second;
  EXPECT_TRUE(runOnDesk<std::thread::id>(
      desk, [] { return std::this_thread::get_id(); }, 5s, first));
  EXPECT_TRUE(runOnDesk<std::thread::id>(
      desk, [] { return std::this_thread::get_id(); }, 5s, second));
  EXPECT_EQ(first, second);
  EXPECT_NE(first, std::this_thread::get_id());
  // The mode main sets: rounding to nearest, whatever the caller's.
  std::fesetround(FE_UPWARD);
  int rounding = 0;
  EXPECT_TRUE(runOnDesk<int>(
      desk, [] { return std::fegetround(); }, 5s, rounding));
  std::fesetround(FE_TONEAREST);
  EXPECT_EQ(rounding, FE_TONEAREST);
  closeDesk(desk);
}

TEST(DrawingDesk, LateResultDroppedAndTheDeskGoesOn) {
  DrawingDesk desk;
  openDesk(desk);
  int result = -1;
  const auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(runOnDesk<int>(
      desk,
      [] {
        std::this_thread::sleep_for(3s);
        return 1;
      },
      1s, result));
  EXPECT_LT(std::chrono::steady_clock::now() - started, 2500ms);
  EXPECT_EQ(result, -1);
  EXPECT_TRUE(runOnDesk<int>(
      desk, [] { return 2; }, 5s, result));
  EXPECT_EQ(result, 2);
  closeDesk(desk);
}

TEST(DrawingDesk, FullAndClosedDesksRefuse) {
  DrawingDesk desk;
  openDesk(desk);
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  ASSERT_TRUE(placeJob(desk, [released] { released.wait(); }));  // holds the thread
  // The one in hand may not yet be taken off the queue: fill it whole.
  std::size_t placed = 0;
  while (placed < kDeskQueue + 1 && placeJob(desk, [] {})) ++placed;
  EXPECT_GE(placed, kDeskQueue - 1);
  EXPECT_LE(placed, kDeskQueue);
  EXPECT_FALSE(placeJob(desk, [] {}));
  int result = 0;
  EXPECT_FALSE(runOnDesk<int>(
      desk, [] { return 3; }, 5s, result));
  release.set_value();
  closeDesk(desk);
  EXPECT_FALSE(placeJob(desk, [] {}));
  EXPECT_FALSE(runOnDesk<int>(
      desk, [] { return 4; }, 5s, result));
  EXPECT_EQ(result, 0);
}

TEST(DrawingDesk, ClosingDropsTheWaitingJobsAtOnce) {
  DrawingDesk desk;
  openDesk(desk);
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  ASSERT_TRUE(placeJob(desk, [released] { released.wait(); }));
  bool told = true;
  std::thread waiter([&] {
    int result = 0;
    told = runOnDesk<int>(
        desk, [] { return 5; }, 30s, result);
  });
  std::this_thread::sleep_for(200ms);
  const auto closing = std::chrono::steady_clock::now();
  std::thread closer([&] { closeDesk(desk); });
  waiter.join();  // told at once, though the job in hand still runs
  EXPECT_FALSE(told);
  EXPECT_LT(std::chrono::steady_clock::now() - closing, 10s);  // not after its 30 s
  release.set_value();
  closer.join();
}

}  // namespace
