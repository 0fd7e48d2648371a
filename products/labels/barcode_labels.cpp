#include "barcode_labels.h"

#include "core/korvat/korvat.h"

namespace {

// a text argument of a PPLB command
QString entreAspas(const QString &texto)
{
    QString t = texto;
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    t.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

} // namespace

QString DadosCodigoBarras(const ProdutoEtiqueta &p, CodigoEtiqueta codigo)
{
    return codigo == CodigoEtiqueta::Interno ? PadL(p.produto.trimmed(), 7, QLatin1Char('0'))
                                             : PadL(p.codigoBarras.trimmed(), 13, QLatin1Char('0'));
}

QStringList LinhasEtiquetaPPLB(const ProdutoEtiqueta &p, CodigoEtiqueta codigo, int quantidade)
{
    QStringList l{QStringLiteral("N"), QStringLiteral("D5"), QStringLiteral("S1"), QStringLiteral("JF"),
                  QStringLiteral("O")};
    const QString dados = DadosCodigoBarras(p, codigo);
    for (const int x : {10, 300, 590}) {
        const QString c = QString::number(x);
        l << QLatin1Char('A') + c + QStringLiteral(",12,0,1,1,1,N,") + entreAspas(p.descricao.mid(0, 20))
          << QLatin1Char('A') + c + QStringLiteral(",32,0,1,1,1,N,") + entreAspas(p.descricao.mid(20, 20))
          << QLatin1Char('A') + c + QStringLiteral(",52,0,1,1,1,N,") + entreAspas(QStringLiteral("Ref. ") + p.referencia)
          << QLatin1Char('B') + c + QStringLiteral(",72,0,1,2,2,51,B,") + entreAspas(dados);
    }
    l << QLatin1Char('P') + QString::number(quantidade);
    return l;
}

int QuantidadeEtiquetas(const QString &texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}
