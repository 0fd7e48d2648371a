#include "working_context.h"

// constant-initialised: every member's own default, with no code at load
// time (which also leaves nothing to run in an order among the libraries)
constinit WorkingContext ContextoDeTrabalho;

WorkingContext &workingContext() { return ContextoDeTrabalho; }

void ResetWorkingContext() { workingContext() = WorkingContext{}; }
