// Every area's registration routine: each registers the area's forms with
// the launcher (and some hand the kernel what its data modules post through:
// the cash book's and the journal's writers, the reference loader's file
// steps). The build runs them one by one to make the catalogue of which
// routine, in which library, registers which form (area_catalog_gen.cpp);
// the program opens an area's library and runs its routine when it first
// needs one of its forms (program_forms.h).
#pragma once
#pragma GCC visibility push(default)

#include <span>

struct EntradaDeArea {
    void (*registrar)();
    const char *outraChave; // the key of a need other than forms (AberturaDasAreas), or nullptr
};

std::span<const EntradaDeArea> EntradasDasAreas();
#pragma GCC visibility pop
