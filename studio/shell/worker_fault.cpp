#include "studio/shell/worker_fault.h"

#include <exception>
#include <new>

namespace studio {

WorkerFault catchWorkerFault(const std::function<void()>& work) {
  try {
    work();
  } catch (const std::bad_alloc&) {
    return WorkerFault::OutOfMemory;
  } catch (...) {
    // Anything else thrown on a worker thread would end the program too.
    return WorkerFault::Failed;
  }
  return WorkerFault::None;
}

std::string workerFaultReason(WorkerFault fault) {
  switch (fault) {
    case WorkerFault::OutOfMemory:
      return "メモリが足りません。ほかのアプリケーションを終了してから、もう一度お試しください。";
    case WorkerFault::Failed:
      return "予期しないエラーが発生しました。";
    case WorkerFault::None:
      break;
  }
  return {};
}

}  // namespace studio
