// The counting frame of a federal digital bookkeeping file: a line counter
// per register type, the block totals written by each block's closing line
// (X990), and block 9 (9001, a 9900 line per register type, 9990) with the
// file total (9999). A file family (SPED Fiscal, EFD Contribuições) gives the
// fixed order of its 9900 lines and the order of the 9900 lines block 9
// writes of itself; the arithmetic is one for both.
#pragma once
#pragma GCC visibility push(default)

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace Sped {

struct Familia {
    // the register types in the order of their 9900 lines; the closers
    // (X990) end their blocks: a block's types run from the entry after the
    // previous closer to its own closer
    std::vector<const char *> ordem;
    // the 9900 lines block 9 writes of its own registers, in their order
    // ("9001", "9990", "9999", "9900"); the 9900 of 9900 counts every 9900
    // line, itself included; the others count 1
    std::vector<const char *> cauda;
};

class Blocos
{
public:
    explicit Blocos(const Familia &familia);

    // every counter and total back to zero
    void zerar();
    // one more line of the register type
    void contar(const QString &codigo);
    int contador(const QString &codigo) const { return contadores_.value(codigo); }

    // Counts the closer and answers its block's total: the lines of every
    // register type of the block (its opener included) plus the closer.
    // std::logic_error for a code that closes no block of the family.
    int fecharBloco(const QString &fechamento);
    int totalBloco(const QString &fechamento) const { return totais_.value(fechamento); }

    // The lines of block 9 after its 9001 line (the caller writes and counts
    // 9001 first): the 9900 lines, then the 9990 line; all of them counted.
    QStringList linhas9900e9990();
    // the 9999 line: the totals of the closed blocks plus block 9's
    QString linha9999() const;
    int totalArquivo() const;

private:
    const Familia &familia_;
    QHash<QString, int> contadores_;
    QHash<QString, int> totais_;
    int total9990_ = 0;
};

} // namespace Sped
#pragma GCC visibility pop
