// Every form of the main program, registered with the launcher in the order
// the program starts them: the program and the tests that open every form
// register the same catalogue.
#pragma once

void RegistrarFormulariosDoPrograma();
