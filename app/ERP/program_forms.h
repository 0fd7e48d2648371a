// Every form of the main program made known to the launcher: the forms of
// the core (the main window's dialogs, administration, reference tables)
// registered at once, and each area's library (by this one's RUNPATH) opened
// and its registration run the first time the program needs one of its
// forms, by the catalogue the build writes (area_catalog.h); the cash book's
// and the journal's writers come with the first area. The program starts
// without the areas' code. The program and the tests that open every form
// register the same catalogue.
#pragma once
#pragma GCC visibility push(default)

void RegistrarFormulariosDoPrograma();
#pragma GCC visibility pop
