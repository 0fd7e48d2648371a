// State registrations (inscrição estadual, IE): the two validators.
//
// ValidarIE holds one routine per state and is the check of the customer,
// supplier and company registers, the customer and carrier searches and the
// sales order. ValidarInscricaoEstadual describes each state by masks (length,
// template, check-digit options and weight tables) and is the check of the
// carrier register. They are independent on purpose: each keeps its own
// answers where their descriptions of a state differ.
#pragma once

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
// zero) are accepted by at least one mask of uf. uf may also be "CNPJ" or
// "CPF". When uf is not a state code, avisar (when given) receives
// "Unidade federativa informada inválida" and the check goes on.
bool ValidarInscricaoEstadual(const QString &ie, const QString &uf,
                              const AvisoInscricaoEstadual &avisar = {});

// One mask of ValidarInscricaoEstadual applied to a digit string: true when
// the mask accepts it. A mask whose fields are not numbers accepts nothing.
bool MascaraInscricaoAceita(QStringView mascara, QStringView digitos);
