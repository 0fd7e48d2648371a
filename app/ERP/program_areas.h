// Every area's forms registered with the launcher, with the cash book's and
// the journal's writers handed to the kernel's data modules: the entry of the
// areas' library (erp_registrar_areas_do_programa, for dlsym), which the
// program opens when it first needs an area (program_forms.h).
#pragma once
#pragma GCC visibility push(default)

void RegistrarAreasDoPrograma();
extern "C" void erp_registrar_areas_do_programa();
#pragma GCC visibility pop
