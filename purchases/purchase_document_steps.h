// The steps the purchase documents (the order, the inbound invoice) take
// alike on their forms: the tax set of a line (Ctrl+T, Ctrl+C), the notice
// of a line without one, the supervisor's release before a removal, and the
// payable opened once made.
#pragma once
#pragma GCC visibility push(default)

#include <QString>

#include <functional>

struct TributacaoFaltante;

// Ctrl+T and Ctrl+C on a line: the key of the line's tax set goes into the
// hand-over values the tax registers open on; Ctrl+C opens the tax group
// register, Ctrl+T the set register when `existe` finds the set, else it
// tells the set is not found (and answers false).
bool AbrirTributacaoDeCompra(bool conjunto, long long transacao, const QString &grupo, const QString &ufOrigem,
                             const QString &ufDestino, const std::function<bool()> &existe);

// a line without a tax set told, its key left in the hand-over values
void AvisarTributacaoAusente(const TributacaoFaltante &f);

// the removal of a document: the supervisor's release (not needed by a
// super user), then "Confirma a Exclusão?"; `janela` comes back to the front
// after the release
bool ConfirmarExclusaoDeCompra(class QWidget *janela);

// the payable a step made (or found), opened in its form
void AbrirPagarDaCompra(bool ok, int pagar);
#pragma GCC visibility pop
