#pragma once
// What ended a worker thread's work early: it threw instead of returning.
// The worker carries it back as a failure, so memory running out while a
// project is written or read gives a message instead of ending the program.

#include <functional>
#include <string>

namespace studio {

enum class WorkerFault { None, OutOfMemory, Failed };

// Runs work and answers what it threw, None when it returned.
WorkerFault catchWorkerFault(const std::function<void()>& work);

// The reason, one sentence: "メモリが足りません。…"; empty for None.
std::string workerFaultReason(WorkerFault fault);

}  // namespace studio
