// State registrations (inscrição estadual, IE): the two validators.
//
// ValidarIE holds one routine per state and is the check of the customer,
// supplier and company registers, the customer and carrier searches and the
// sales order. ValidarInscricaoEstadual describes each state by masks (length,
// template, check-digit options and weight tables) and is the check of the
// carrier register. Both follow each state's published check-digit rule
// (length, fixed prefixes, weights, the choice of modulus or parameters);
// they differ only in how they read the text: ValidarIE takes it as typed
// and zero-fills the shorter forms of Ceará, Mato Grosso and Rondônia, the
// masks read its digits at their exact length, and their exempt words differ.
#pragma once
#pragma GCC visibility push(default)

#include <QString>
#include <QStringView>

#include <functional>

// True when ie is a valid registration for the state uf (upper-cased here).
// An empty registration, or one beginning "ISENT" (any case), is valid for any
// uf; "." is not. The registration is taken as typed: punctuation or blanks
// inside it make it invalid (Rondônia alone drops them). An unknown uf answers
// false. Never shows a message.
bool ValidarIE(const QString &ie, const QString &uf);

// Shows an error text to the user (the caller's message box).
using AvisoInscricaoEstadual = std::function<void(const QString &texto)>;

// True when ie is "ISENTO"/"ISENTA", or when its digits (at most 30, not all
// zero) are accepted by at least one mask of uf that applies to them (a mask
// may be kept for a range of numbers, or for registrations typed with a
// leading letter such as São Paulo's "P"). uf may also be "CNPJ" or
// "CPF". When uf is not a state code, avisar (when given) receives
// "Unidade federativa informada inválida" and the check goes on.
bool ValidarInscricaoEstadual(const QString &ie, const QString &uf,
                              const AvisoInscricaoEstadual &avisar = {});

// One mask of ValidarInscricaoEstadual applied to a digit string: true when
// the mask accepts it. A mask whose fields are not numbers accepts nothing.
bool MascaraInscricaoAceita(QStringView mascara, QStringView digitos);
#pragma GCC visibility pop
