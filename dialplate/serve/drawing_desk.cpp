// Drawing desk: a queue of jobs and the one thread that runs them.
#include "drawing_desk.h"

#include "extended_arithmetic.h"

namespace {

void runJobs(DrawingDesk& desk) {
  // The mode main sets for the command line: each thread keeps its own.
  useExtendedArithmetic(false);
  std::unique_lock<std::mutex> lock(desk.guard);
  for (;;) {
    desk.wake.wait(lock, [&] { return desk.closed || !desk.jobs.empty(); });
    if (desk.closed) return;
    std::function<void()> job = std::move(desk.jobs.front());
    desk.jobs.pop_front();
    lock.unlock();
    job();
    lock.lock();
  }
}

}  // namespace

void openDesk(DrawingDesk& desk) { desk.worker = std::thread(runJobs, std::ref(desk)); }

void closeDesk(DrawingDesk& desk) {
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard<std::mutex> lock(desk.guard);
    desk.closed = true;
    dropped.swap(desk.jobs);
  }
  desk.wake.notify_all();
  dropped.clear();  // their callers' futures end at once
  if (desk.worker.joinable()) desk.worker.join();
}

bool placeJob(DrawingDesk& desk, std::function<void()> job) {
  {
    std::lock_guard<std::mutex> lock(desk.guard);
    if (desk.closed || desk.jobs.size() >= kDeskQueue) return false;
    desk.jobs.push_back(std::move(job));
  }
  desk.wake.notify_one();
  return true;
}
