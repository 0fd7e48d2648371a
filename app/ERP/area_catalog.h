// The catalogue of the program's areas, written by the build
// (area_catalog_gen.cpp): for each area's registration routine, in the order
// the program runs them all, the library that defines it, its symbol there,
// and the keys of what it registers (its forms' classes in upper case, and
// the key of another need, AberturaDasAreas).
#pragma once
#pragma GCC visibility push(default)

#include <cstddef>

struct AreaDoCatalogo {
    const char *biblioteca;
    const char *simbolo;
    const char *const *chaves; // ends with nullptr
};

extern const AreaDoCatalogo CatalogoDasAreas[];
extern const std::size_t QuantasAreasNoCatalogo;
#pragma GCC visibility pop
