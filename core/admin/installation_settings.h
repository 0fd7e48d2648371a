// Settings of the installation file (INSTALACAO.CFG) read where they are
// used: a text with its default, and a secret kept sealed under the
// installation key.
#pragma once
#pragma GCC visibility push(default)

#include <QString>

// the setting, trimmed, or `padrao` when it is empty or the installation's
// settings cannot be read
QString AjusteInstalacao(const char *chave, const QString &padrao = {});
// the sealed setting opened with this installation's key; empty when it is
// missing or does not open (a secret of another installation opens nothing)
QString SegredoInstalacao(const char *chave);
#pragma GCC visibility pop
