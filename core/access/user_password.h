// The user passwords: kept as salted hashes in USUARIO.SENHA, typed in upper
// case and compared trimmed. The master password of the installation is kept
// (as a hash too) in the deployment settings. Nothing here logs or keeps a
// clear-text password.
#pragma once

#include <QString>

// the longest password of the user register and of the release dialog
inline constexpr int TamanhoSenha = 10;
// the longest password of the user switch
inline constexpr int TamanhoSenhaTroca = 12;

// the text that is hashed and compared: trimmed, in upper case
QString NormalizarSenha(const QString &digitada);

// the stored form of a password typed in the user register
QString GuardarSenha(const QString &digitada);

// Whether the typed password matches the stored one. A stored hash is
// verified against the normalised typed text; a password still stored in
// the older clear form (before "Corrigir Senha" ran) is compared trimmed.
// An empty typed password never matches.
bool SenhaConfere(const QString &stored, const QString &typed);

// whether the stored value is still in the older clear form
bool SenhaEmTextoClaro(const QString &stored);

// Whether the typed text is the installation's master password (compared
// as typed). False when the installation has none.
bool SenhaMestraConfere(const QString &typed);
