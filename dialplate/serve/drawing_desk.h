// One thread that makes every template of the page, in turn, for the threads of the connections.
//
// Contract.  The drawing code reads the zone database through the process's
// TZ (zone_database.h) and keeps the floating-point mode of its thread
// (extended_arithmetic.h), so the templates are made on one thread, which
// sets that mode first.  openDesk starts that thread, and a DrawingDesk
// takes jobs (the command's reading and the template's making) in their
// order: placeJob queues one, false when the desk is closed or holds
// kDeskQueue already; runOnDesk runs one there and gives
// its result, or false when the desk is closed, holds kDeskQueue jobs
// already, or has not finished this one within the time given (the job is
// still made, and its result dropped).  closeDesk ends the thread after the
// job in hand and drops those waiting, whose callers are told false at once.
//   runOnDesk(desk, [] { return 42; }, 5s, result) -> true, result 42
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

constexpr std::size_t kDeskQueue = 64;

struct DrawingDesk {
  std::mutex guard;
  std::condition_variable wake;
  std::deque<std::function<void()>> jobs;
  bool closed = false;
  std::thread worker;
};

void openDesk(DrawingDesk& desk);
void closeDesk(DrawingDesk& desk);
bool placeJob(DrawingDesk& desk, std::function<void()> job);

template <typename Result>
bool runOnDesk(DrawingDesk& desk, std::function<Result()> work, std::chrono::seconds limit,
               Result& result) {
  auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
  std::future<Result> future = task->get_future();
  // The queue holds the task alone, so that a job dropped ends the future.
  if (!placeJob(desk, [task = std::move(task)] { (*task)(); })) return false;
  if (future.wait_for(limit) != std::future_status::ready) return false;
  try {
    result = future.get();
  } catch (const std::future_error&) {
    return false;  // dropped by closeDesk
  }
  return true;
}
