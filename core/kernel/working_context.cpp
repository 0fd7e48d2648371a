#include "working_context.h"

WorkingContext &workingContext()
{
    static WorkingContext ctx;
    return ctx;
}

void ResetWorkingContext() { workingContext() = WorkingContext{}; }
