#include "base/tasks/TaskStoreSignals.h"

TaskStoreSignals *TaskStoreSignals::instance()
{
    // Never destroyed: receivers may still disconnect from it while the process ends.
    static TaskStoreSignals *const signals_ = new TaskStoreSignals;
    return signals_;
}
