// Every form of the main program, registered with the launcher in the order
// the program starts them: the program and the tests that open every form
// register the same catalogue. The cash book's and the journal's writers
// are handed to the kernel's data modules here too.
#pragma once
#pragma GCC visibility push(default)

void RegistrarFormulariosDoPrograma();
#pragma GCC visibility pop
