// The reasons libzip gives for a refused or damaged archive, said in
// Portuguese for the messages that name them (libzip's own texts are
// English).
#pragma once
#pragma GCC visibility push(default)

#include <QString>

// the reason of a libzip error code (ZIP_ER_*); the system's error, when
// libzip names one, is added in the system's words
QString MotivoZip(int codigoZip, int codigoSistema = 0);
#pragma GCC visibility pop
