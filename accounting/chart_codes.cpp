#include "chart_codes.h"

#include <algorithm>

namespace PlanoContas {

bool Analitica(const QString &lancto) { return lancto.trimmed() == LanctoAnalitica; }

QString MarcaLancamento(const QString &tipo)
{
    const QString t = tipo.trimmed().toUpper();
    if (t == QLatin1String("A"))
        return LanctoAnalitica;
    if (t == QLatin1String("S"))
        return LanctoSintetica;
    return QString();
}

QString TipoDaMarca(const QString &lancto)
{
    return Analitica(lancto) ? QStringLiteral("A") : QStringLiteral("S");
}

bool ContaAntes(const QString &a, const QString &b) { return a.trimmed().compare(b.trimmed(), Qt::CaseSensitive) < 0; }

void OrdenarContas(QStringList &contas) { std::stable_sort(contas.begin(), contas.end(), ContaAntes); }

// the segment plus one, left-filled with "0" to the old width; a number
// that outgrows the width keeps all its digits
static QString SegmentoSeguinte(const QString &segmento)
{
    bool ok = false;
    const qulonglong n = segmento.toULongLong(&ok);
    const QString novo = QString::number(ok ? n + 1 : 1);
    return novo.rightJustified(segmento.size(), QLatin1Char('0'));
}

static qulonglong UltimoSegmento(const QString &conta, QString *segmento = nullptr)
{
    const QString seg = conta.mid(conta.lastIndexOf(QLatin1Char('.')) + 1);
    if (segmento)
        *segmento = seg;
    return seg.toULongLong();
}

QString ProximaSubconta(const QString &conta, const QStringList &filhos)
{
    QString ultimo;
    for (const QString &f : filhos) {
        const QString filho = f.trimmed();
        if (ultimo.isEmpty() || UltimoSegmento(filho) >= UltimoSegmento(ultimo))
            ultimo = filho;
    }
    if (ultimo.isEmpty())
        return conta.trimmed() + QStringLiteral(".1");
    QString segmento;
    UltimoSegmento(ultimo, &segmento);
    return ultimo.left(ultimo.size() - segmento.size()) + SegmentoSeguinte(segmento);
}

QString ProximaContaRaiz(const QStringList &raizes)
{
    qulonglong maior = qulonglong(raizes.size());
    for (const QString &r : raizes) {
        bool ok = false;
        const qulonglong n = r.trimmed().toULongLong(&ok);
        if (ok && n > maior)
            maior = n;
    }
    return QString::number(maior + 1);
}

QString CodigoDoNo(const QString &textoNo)
{
    const int traco = textoNo.indexOf(QLatin1Char('-'));
    return (traco < 0 ? textoNo : textoNo.left(traco)).trimmed();
}

QString TextoDoNo(const QString &conta, const QString &descricao)
{
    return conta.trimmed() + QStringLiteral(" - ") + descricao;
}

} // namespace PlanoContas
