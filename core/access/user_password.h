// The user passwords: kept as salted hashes in USUARIO.SENHA, typed in upper
// case and compared trimmed. The master password of the installation is kept
// (as a hash too) in the deployment settings. Nothing here logs or keeps a
// clear-text password.
#pragma once
#pragma GCC visibility push(default)

#include <QString>

class Connection;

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

// After a successful sign-in with `digitada`: when the stored hash was made
// with weaker parameters than today's (an older, lower cost), stores a hash
// of the typed password at today's cost in the user's row of that company.
// It joins the caller's transaction, or runs in a short one of its own; the
// row changes only while it still holds the hash that was checked. A
// failure (the row locked by another workstation, say) keeps the old hash,
// which still serves, and the next sign-in tries again. Answers whether the
// row was rewritten.
bool RenovarHashSenha(Connection &c, int empresa, int usuario, const QString &stored, const QString &digitada);

// Whether the typed text is the installation's master password (compared
// as typed). False when the installation has none.
bool SenhaMestraConfere(const QString &typed);
#pragma GCC visibility pop
