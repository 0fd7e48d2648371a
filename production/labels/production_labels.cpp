/*
 * Builds the command lists for two printed labels out of plain structs. Both builders start a
 * label with the setup commands from inicio, add text records made by a and close it with a P
 * command that carries the number of copies. The box builder gives one label per call, while the
 * leftover builder puts one complete label after another into the same list. No state is kept
 * between calls.
 */
#include "production_labels.h"

#include "products/labels/barcode_labels.h"

namespace {

// A text record: position, rotation 0, font, multipliers, N/R, the text
QString a(int x, int y, int fonte, int h, int v, char nr, const QString &texto)
{
    // The text is joined on after the last arg, so a %1 typed in a description is not taken for a
    // placeholder.
    return QStringLiteral("A%1,%2,0,%3,%4,%5,%6,").arg(x).arg(y).arg(fonte).arg(h).arg(v).arg(QLatin1Char(nr)) +
           TextoPPLB(texto);
}

void inicio(QStringList &l)
{
    // N goes first because it clears the printer's image buffer; without it, fields of an earlier
    // label could print again on this one.
    l << QStringLiteral("N") << QStringLiteral("ZB") << QStringLiteral("D5") << QStringLiteral("S1")
      << QStringLiteral("JF") << QStringLiteral("O");
}

QString brasileiro(const Decimal &d)
{
    QString t = d.toString(QLatin1Char(','));
    if (t.contains(QLatin1Char(','))) {
        // Zeros are cut only behind a comma: 12,50 becomes 12,5 and 3,00 becomes 3, but 100 stays
        // 100.
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char(',')))
            t.chop(1);
    }
    return t;
}

} // namespace

QStringList LinhasEtiquetaCaixa(const EtiquetaCaixa &e, int copias)
{
    QStringList l;
    inicio(l);
    // The cut at 40 covers code and name together: customer 12 gives "00012-", which leaves 34
    // characters for the name.
    l << a(30, 30, 4, 1, 1, 'N', (QStringLiteral("%1").arg(e.cliente, 5, 10, QLatin1Char('0')) + QLatin1Char('-') + e.razao).left(40))
      << a(30, 60, 3, 1, 1, 'N', e.fantasia.left(30)) << a(30, 130, 4, 1, 1, 'N', e.cidade + QLatin1Char('/') + e.uf)
      << a(300, 170, 4, 1, 1, 'R', QStringLiteral("PD    ")) << a(420, 170, 4, 1, 1, 'R', QStringLiteral("OP    "))
      << a(540, 170, 4, 1, 1, 'R', QStringLiteral("OS    ")) << a(30, 210, 4, 1, 1, 'R', QStringLiteral("DOC. SISTEMA"))
      << a(300, 210, 4, 1, 1, 'N', e.pdSistema) << a(420, 210, 4, 1, 1, 'N', e.opSistema)
      << a(540, 210, 4, 1, 1, 'N', e.osSistema) << a(300, 240, 4, 1, 1, 'N', e.nf)
      << a(420, 240, 4, 1, 1, 'N', e.cupom) << a(540, 240, 4, 1, 1, 'N', e.servico)
      << a(30, 250, 3, 1, 1, 'N', QStringLiteral("Quant  Codigo  Descricao"));
    int y = 290;
    int linhas = 0;
    for (const ProdutoEtiquetaCaixa &p : e.produtos) {
        // Rows with an empty code count towards the six as well, but they do not move y, so the
        // printed rows stay together.
        if (linhas++ == 6)
            break;
        if (p.codigo.trimmed().isEmpty())
            continue;
        l << a(30, y, 2, 1, 2, 'R', p.quantidade)
          << a(130, y, 2, 1, 2, 'R', p.codigo.trimmed().rightJustified(7, QLatin1Char('0')))
          << a(240, y, 2, 1, 2, 'R', p.descricao.left(40));
        y += 40;
    }
    l << a(30, 490, 4, 1, 1, 'R', QStringLiteral("Produzido em :") + e.fabricacao)
      << a(420, 490, 4, 1, 1, 'N', QStringLiteral("Conferente :") + e.conferente.left(10))
      << a(70, 530, 4, 1, 1, 'R', QStringLiteral(">>> ARMAZENAR EM LUGAR SECO E FRESCO <<<"))
      << QStringLiteral("P%1").arg(copias);
    return l;
}

QStringList LinhasEtiquetaSobra(int numero, const QDate &data, const std::vector<SobraBobina> &bobinas, int copias)
{
    QStringList l;
    for (const SobraBobina &b : bobinas) {
        // A reel with zero or negative leftover is passed over before the setup commands, so it
        // leaves no empty label behind.
        if (!(b.sobra > Decimal()))
            continue;
        // Setup and P are repeated for each reel: two reels with copias 3 make two labels of three
        // copies, six in all.
        inicio(l);
        l << a(60, 20, 4, 1, 3, 'R', QStringLiteral("  >>>   SOBRA DE PAPEL - DPTO PRODUCAO  <<<  "))
          << a(60, 130, 4, 1, 2, 'N', QStringLiteral("Codigo.........:"))
          << a(320, 150, 4, 1, 1, 'N', QString::number(b.produto).left(30)) << a(530, 130, 2, 1, 2, 'N', QStringLiteral("Lote "))
          << a(620, 150, 2, 1, 1, 'N', b.lote) << a(60, 200, 4, 1, 1, 'N', b.descricao.left(30))
          << a(60, 230, 4, 1, 2, 'N', QStringLiteral("Ordem Origem...:")) << a(320, 250, 4, 1, 1, 'N', QString::number(numero))
          << a(540, 230, 4, 1, 2, 'N', QStringLiteral("Data.:"))
          << a(640, 250, 4, 1, 1, 'N', data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString())
          << a(60, 280, 4, 1, 2, 'N', QStringLiteral("Largura Bobina.:")) << a(320, 300, 4, 1, 1, 'N', brasileiro(b.largura))
          << a(60, 330, 4, 1, 2, 'N', QStringLiteral("Sobra em metros:")) << a(320, 350, 4, 1, 1, 'N', brasileiro(b.sobra))
          << QStringLiteral("P%1").arg(copias);
    }
    return l;
}
