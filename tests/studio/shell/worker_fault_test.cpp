// A write on the worker thread that throws comes back as a failure with its
// fault, and the progress window is no longer told to watch members.

#include "studio/shell/worker_fault.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "studio/shell/project_io.h"

namespace {

// Progress report that ignores captions, status and members and only records, in order, each call
// that turns member watching on or off.
class WatchRecord : public studio::ProgressReport {
public:
  void setCaption(const std::string&) override {}
  void selectStatus(int) override {}
  void appendMember(int) override {}
  void watchMemberProgress(bool on) override { watches.push_back(on); }
  std::vector<bool> watches;
};

TEST(WorkerFault, AWriteThatThrowsFailsWithItsFaultAndStopsTheWatch) {
  // Each case reports the compressed-bitmap status first, then succeeds, refuses, throws bad_alloc
  // or throws another exception; only the two throwing cases expect a fault.
  const struct {
    const char* name;
    std::function<bool()> rest;  // what the write does once bitmaps are being written
    bool written;
    studio::WorkerFault fault;
  } cases[] = {
      {"done", [] { return true; }, true, studio::WorkerFault::None},
      {"refused", [] { return false; }, false, studio::WorkerFault::None},
      {"memory", []() -> bool { throw std::bad_alloc(); }, false, studio::WorkerFault::OutOfMemory},
      {"other", []() -> bool { throw std::runtime_error("broken"); }, false,
       studio::WorkerFault::Failed},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    WatchRecord report;
    std::atomic<int> progress{0};
    // Starts as Failed so the non-throwing cases show that runWriteWorker sets the fault to None
    // rather than leaving it.
    studio::WorkerFault fault = studio::WorkerFault::Failed;
    const bool written = studio::runWriteWorker(
        studio::ProgressMode::Export, report, progress,
        [&](const codec::ContainerHooks& hooks) {
          hooks.status(codec::kWriteCompressedBitmaps);
          return each.rest();
        },
        &fault);
    EXPECT_EQ(written, each.written);
    EXPECT_EQ(fault, each.fault);
    // Whether the write returns or throws, watching is turned on once and then off once.
    EXPECT_EQ(report.watches, (std::vector<bool>{true, false}));
  }
}

TEST(WorkerFault, EveryFaultHasItsOwnReasonAndNoneHasNone) {
  EXPECT_TRUE(studio::workerFaultReason(studio::WorkerFault::None).empty());
  const std::string memory = studio::workerFaultReason(studio::WorkerFault::OutOfMemory);
  const std::string other = studio::workerFaultReason(studio::WorkerFault::Failed);
  // The out-of-memory reason must contain this Japanese text, and the other reason must be
  // non-empty and different from it.
  EXPECT_NE(memory.find("メモリが足りません"), std::string::npos) << memory;
  EXPECT_FALSE(other.empty());
  EXPECT_NE(memory, other);
}

}  // namespace
