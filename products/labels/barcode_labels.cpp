#include "barcode_labels.h"

#include "core/korvat/korvat.h"

QString TextoPPLB(const QString &texto)
{
    QString t = texto;
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    t.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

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
        l << QLatin1Char('A') + c + QStringLiteral(",12,0,1,1,1,N,") + TextoPPLB(p.descricao.mid(0, 20))
          << QLatin1Char('A') + c + QStringLiteral(",32,0,1,1,1,N,") + TextoPPLB(p.descricao.mid(20, 20))
          << QLatin1Char('A') + c + QStringLiteral(",52,0,1,1,1,N,") + TextoPPLB(QStringLiteral("Ref. ") + p.referencia)
          << QLatin1Char('B') + c + QStringLiteral(",72,0,1,2,2,51,B,") + TextoPPLB(dados);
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

QStringList CabecalhoArgox()
{
    const QString stx = QStringLiteral(" \x02");
    return {stx + QStringLiteral("O0220"), stx + QStringLiteral("M0500"), stx + QStringLiteral("c0000"),
            stx + QStringLiteral("f138"),  stx + QStringLiteral("LC0010"), QStringLiteral("H12"),
            QStringLiteral("D11"),         QStringLiteral("SD"),           QStringLiteral("PK"),
            QStringLiteral("^01")};
}

QStringList LinhasEtiquetaArgox(const ProdutoArgox &p, const QString &fantasia, int quantidade)
{
    // the record headers of each line at the three positions across, as the
    // printer's layout has them (they differ a little between positions)
    static const char *const prefixos[6][3] = {
        {"120104300700004", "120104300700144", "120104300700288"},
        {"110104300610004", "110104300610144", "110104300610288"},
        {"111100000550004REF: ", "111100000550144REF: ", "111100000550288REF: "},
        {"121100000440004R$:", "121100000440144R$: ", "121100000440288R$: "},
        {"1F2202000140004", "1F2202000140144", "1F2202000140285"},
        {"111100000060004Codigo: ", "111100000060144 Codigo: ", "111100000060283 Codigo: "}};
    const QString textos[6] = {PadL(fantasia, 19, QString(), PadDireita),
                               PadL(p.descricao, 25, QLatin1Char(' '), PadDireita),
                               PadL(p.referencia, 10, QLatin1Char(' '), PadDireita),
                               p.preco,
                               p.ean13.trimmed(),
                               PadL(p.codigo.trimmed(), 7, QLatin1Char('0'))};
    QStringList l;
    int posicao = 1;
    for (int i = 0; i < quantidade; ++i) {
        if (posicao == 1)
            l << CabecalhoArgox();
        for (int linha = 0; linha < 6; ++linha)
            l << QLatin1String(prefixos[linha][posicao - 1]) + textos[linha];
        if (posicao == 3) {
            l << QStringLiteral("Q0001") << QStringLiteral("E");
            posicao = 0;
        }
        ++posicao;
    }
    if (posicao != 1)
        l << QStringLiteral("Q0001") << QStringLiteral("E");
    return l;
}

QStringList LinhasEtiquetaDUN14(const ProdutoArgox &p, int quantidade)
{
    QStringList l = CabecalhoArgox();
    l << QStringLiteral("120104300900005") + PadL(p.descricao, 30, QLatin1Char(' '), PadDireita)
      << QStringLiteral("1E2206000200005") + p.ean13.trimmed()
      << QStringLiteral("120104300100005") + p.ean13.trimmed();
    if (quantidade > 0)
        l << QLatin1Char('Q') + PadL(QString::number(quantidade), 4, QLatin1Char('0')) << QStringLiteral("E");
    return l;
}

QByteArray DadosPortaArgox(const QByteArray &arquivo)
{
    QByteArray saida;
    QList<QByteArray> linhas = arquivo.split('\n');
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast(); // the end of the last line
    for (QByteArray linha : linhas) {
        if (linha.endsWith('\r'))
            linha.chop(1);
        saida += linha.left(40) + "\r\n";
    }
    return saida;
}

int QuantidadeArgox(const QString &texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok && n >= 0 ? n : -1;
}
