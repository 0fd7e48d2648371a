// Every form of the main program made known to the launcher: the forms of
// the core (the main window's dialogs, administration, reference tables)
// registered at once, and the areas' library (program_areas.h,
// liberp_program_areas.so, found beside this library) opened the first
// time a form of an area or a posting asks for it: the program starts
// without the areas' code. The program and the tests that open every form
// register the same catalogue.
#pragma once
#pragma GCC visibility push(default)

void RegistrarFormulariosDoPrograma();
#pragma GCC visibility pop
