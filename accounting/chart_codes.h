// Rules of the chart-of-accounts codes (no widgets): the dotted code CONTA
// places an account in the tree, the integer CODIGO identifies it.
//
// Codes sort as text, so under 1 the account 1.10 comes before 1.2 and a
// parent always comes before its children. A new sub-account continues the
// last child's last segment with that segment's width (2.1.09 -> 2.1.10,
// 9 -> 10 keeps every digit); the first child of an account is .1.
//
// The posting mark LANCTO has one meaning in the whole system:
// "S" an analytic account (takes postings), "N" a synthetic account
// (groups others). The edit form offers "A - Analítca" / "S - Sintética" and
// stores the mark with MarcaLancamento.
#pragma once
#pragma GCC visibility push(default)

#include <QString>
#include <QStringList>

namespace PlanoContas {

inline const QString LanctoAnalitica = QStringLiteral("S");
inline const QString LanctoSintetica = QStringLiteral("N");

// true when LANCTO marks an account that takes postings
bool Analitica(const QString &lancto);
// the stored mark of a kind as the edit form and the import file give it
// ("A" analytic, "S" synthetic, case and blanks ignored); empty for
// anything else
QString MarcaLancamento(const QString &tipo);
// the kind shown for a stored mark ("A" or "S")
QString TipoDaMarca(const QString &lancto);

// text order of two codes (the order of the database's ORDER BY CONTA)
bool ContaAntes(const QString &a, const QString &b);
// sorts the codes in text order
void OrdenarContas(QStringList &contas);

// The code of a new sub-account of `conta` whose children have the codes
// `filhos` (none: conta.1). The last child is the one whose last segment is
// the highest number, so that 1.10 (shown before 1.9) is followed by 1.11
// and never by a code already taken.
QString ProximaSubconta(const QString &conta, const QStringList &filhos);
// The code of a new top-level account beside the top-level codes `raizes`:
// their count plus one (37 top nodes give 38), or the highest of them plus
// one where the codes skip numbers, so that no code in use comes back.
QString ProximaContaRaiz(const QStringList &raizes);

// the code of a node text "CONTA - DESCRICAO" (text up to the first "-",
// trimmed)
QString CodigoDoNo(const QString &textoNo);
QString TextoDoNo(const QString &conta, const QString &descricao);

} // namespace PlanoContas
#pragma GCC visibility pop
