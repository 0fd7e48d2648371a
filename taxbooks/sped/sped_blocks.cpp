/*
 * Keeps a line count per register type and turns the counts into block totals, the 9900 lines,
 * 9990 and 9999. contar feeds contadores_ line by line, fecharBloco sums one stretch of
 * familia_.ordem into totais_, and linhas9900e9990 reads the counters and sets total9990_, which
 * totalArquivo adds to the block totals. The calls have to come in that order, with zerar before
 * another file.
 */
#include "taxbooks/sped/sped_blocks.h"

#include <stdexcept>

namespace Sped {

namespace {
QString linhaDe(const QString &codigo, long long valor)
{
    return QLatin1Char('|') + codigo + QLatin1Char('|') + QString::number(valor) + QLatin1Char('|');
}
} // namespace

Blocos::Blocos(const Familia &familia) : familia_(familia) {}

void Blocos::zerar()
{
    contadores_.clear();
    totais_.clear();
    total9990_ = 0;
}

void Blocos::contar(const QString &codigo) { ++contadores_[codigo]; }

int Blocos::fecharBloco(const QString &fechamento)
{
    int inicio = 0;
    for (size_t i = 0; i < familia_.ordem.size(); ++i) {
        const QLatin1String codigo(familia_.ordem[i]);
        if (codigo == fechamento) {
            contar(fechamento);
            int total = 0;
            // The sum covers this block's stretch of ordem only: with 0000, 0990, C001, C100, C990
            // counted 1, 1, 1, 4, 0 times, closing C990 starts at C001 and gives 1 + 4 + 1 = 6.
            for (size_t j = size_t(inicio); j <= i; ++j)
                total += contadores_.value(QLatin1String(familia_.ordem[j]));
            totais_[fechamento] = total;
            return total;
        }
        if (codigo.endsWith(QLatin1String("990")))
            inicio = int(i) + 1;
    }
    throw std::logic_error("registro de encerramento desconhecido: " + fechamento.toStdString());
}

QStringList Blocos::linhas9900e9990()
{
    QStringList linhas;
    for (const char *c : familia_.ordem) {
        const QLatin1String codigo(c);
        const int n = contadores_.value(codigo);
        if (n > 0)
            linhas << QStringLiteral("|9900|") + codigo + QLatin1Char('|') + QString::number(n) + QLatin1Char('|');
    }
    // the 9900 lines block 9 writes of itself: the 9900 of 9900 counts all
    // of them, itself included (and any the caller wrote before)
    const int total9900 = contadores_.value(QStringLiteral("9900")) + int(linhas.size() + familia_.cauda.size());
    // With ten types counted and a tail of three codes, total9900 is 13; with one 9001 line, 9990
    // then reads 1 + 13 + 2 = 16.
    for (const char *c : familia_.cauda) {
        const QLatin1String codigo(c);
        const int n = codigo == QLatin1String("9900") ? total9900 : 1;
        linhas << QStringLiteral("|9900|") + codigo + QLatin1Char('|') + QString::number(n) + QLatin1Char('|');
    }
    contadores_[QStringLiteral("9900")] = total9900;
    // 9990 closes block 9: its 9001, the 9900 lines, itself and the 9999 line
    total9990_ = contadores_.value(QStringLiteral("9001")) + total9900 + 2;
    contar(QStringLiteral("9990"));
    linhas << linhaDe(QStringLiteral("9990"), total9990_);
    return linhas;
}

int Blocos::totalArquivo() const
{
    // A block that was not closed adds nothing here.
    int total = total9990_;
    for (auto it = totais_.cbegin(); it != totais_.cend(); ++it)
        total += it.value();
    return total;
}

QString Blocos::linha9999() const { return linhaDe(QStringLiteral("9999"), totalArquivo()); }

} // namespace Sped
