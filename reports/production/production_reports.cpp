/*
 * Prints the production of a period with its cost, and the stock movement of the raw materials of
 * a group. The first is a single grouped query whose rows are printed and summed. The second
 * gathers purchases and consumption into movimentos_, keyed by material, while preparar() runs;
 * its main query then lists the group's materials, and detalhe() looks up the movement of each.
 * Amounts of money are rounded line by line before they are summed.
 */
#include "production_reports.h"

namespace {

using reloficina::Quantidade;
using relvendas::zeros;

} // namespace

// ------------------------------------------------------------ production of a period

QStringList RelProducao::cabecalhoColunas() const
{
    return {QStringLiteral("PRODUTO       DESCRICAO                                            MED        QUANT       CUSTO ")};
}

void RelProducao::preparar()
{
    RelatorioOficina::preparar();
    total_ = Decimal();
}

// The period is tested on APROVADA, while the stock report below goes by the lot's DATA, so a lot
// dated in January and approved in February falls in different months in the two. Grouping is by
// product alone; MAX() merely carries along the description, unit and cost of that product.
QList<ConsultaRelatorio> RelProducao::consultas() const
{
    // the lots approved in the period; the product of the lot's company,
    // empty when that company does not register it
    QVariantMap p = parametrosPeriodo();
    p.insert(QStringLiteral("CONFIRMADA"), QStringLiteral("S"));
    return {{QStringLiteral(
                 "SELECT I.PRODUTO, MAX(PR.DESCRICAO) AS DESCRICAO, MAX(ME.DESCRICAO) AS MEDIDA, "
                 "MAX(PR.PRECO_CUSTO) AS PRECO_CUSTO, SUM(I.QTD) AS QUANTIDADE "
                 "FROM PRODUCAO_ITEM I JOIN PRODUCAO P ON P.EMPRESA = I.EMPRESA AND P.PRODUCAO = I.PRODUCAO "
                 "LEFT JOIN PRODUTO PR ON PR.EMPRESA = I.EMPRESA AND PR.PRODUTO = I.PRODUTO "
                 "LEFT JOIN MEDIDA ME ON ME.MEDIDA = PR.MEDIDA "
                 "WHERE P.EMPRESA = :EMPRESA AND P.SITUACAO = :CONFIRMADA AND P.APROVADA BETWEEN :INICIO AND :FINAL "
                 "GROUP BY I.PRODUTO ORDER BY I.PRODUTO"),
             p}};
}

void RelProducao::detalhe(const ReportRow &row)
{
    const Decimal qtd = Quantidade(row.numero(QStringLiteral("QUANTIDADE")), 0);
    // The cost uses the full quantity, not the whole number printed beside it: 2.5 units at 4.00
    // cost 10.00.
    const Decimal custo = ArredondarDinheiro(row.numero(QStringLiteral("QUANTIDADE")) * row.numero(QStringLiteral("PRECO_CUSTO")));
    RELATORIO.Imp(Linha, 1, row.texto(QStringLiteral("PRODUTO")).trimmed());
    RELATORIO.Imp(Linha, 15, row.texto(QStringLiteral("DESCRICAO")).leftJustified(35, u' ', true));
    RELATORIO.Imp(Linha, 70, row.texto(QStringLiteral("MEDIDA")).trimmed().leftJustified(3, u' ', true));
    RELATORIO.ImpVal(Linha, 79, qtd, QStringLiteral("####0"));
    RELATORIO.ImpVal(Linha, 86, custo, reloficina::MascaraValor());
    total_ += custo;
    ++Registros;
    ++Linha;
}

void RelProducao::linhasFinais()
{
    regua(Linha);
    RELATORIO.Imp(Linha + 2, 60, QStringLiteral("CUSTO TOTAL    R$:"));
    RELATORIO.ImpVal(Linha + 2, 86, total_, reloficina::MascaraValor());
    Linha += 3;
}

// ------------------------------------------------------------ raw materials of a group

QString RelEstoqueMP::sqlMaterias()
{
    // Movements play no part here, so a material without any is still listed, with zeros. PRODUTO
    // settles the order of equal descriptions.
    return QStringLiteral("SELECT PRODUTO, DESCRICAO, MEDIDA, PRECO_CUSTO FROM PRODUTO "
                          "WHERE EMPRESA = :EMPRESA AND GRUPO = :GRUPO ORDER BY DESCRICAO, PRODUTO");
}

// Each purchase falls on one side of the start. With a period from 1 March, 10 bought on 20
// February go to ANTERIOR and 4 bought on 1 March to PERIODO.
QString RelEstoqueMP::sqlCompras()
{
    // the confirmed purchases of each material of the group up to the end,
    // split at the start
    return QStringLiteral(
        "SELECT CI.PRODUTO, "
        "SUM(CASE WHEN C.EMISSAO < :INICIO THEN CI.QUANT ELSE 0 END) AS ANTERIOR, "
        "SUM(CASE WHEN C.EMISSAO >= :INICIO THEN CI.QUANT ELSE 0 END) AS PERIODO "
        "FROM COMPRA_ITEM CI JOIN COMPRA C ON C.COMPRA = CI.COMPRA "
        "JOIN PRODUTO M ON M.EMPRESA = CI.EMPRESA AND M.PRODUTO = CI.PRODUTO "
        "WHERE C.EMPRESA = :EMPRESA AND CI.EMPRESA = :EMPRESA AND C.SITUACAO = 'S' AND C.EMISSAO <= :FINAL "
        "AND M.GRUPO = :GRUPO GROUP BY CI.PRODUTO");
}

// The sums are in finished units; preparar() multiplies them by COMPOSICAO. That quantity is the
// one in PRODUTO_COMPOSTO at the time of the run, so changing a composition also changes the
// consumption shown for past lots. PC.QTD is in the grouping, so a material entered with two
// quantities for one product gives two rows, and both count.
QString RelEstoqueMP::sqlConsumo()
{
    // per material and finished product: the quantities of the product made
    // by the approved lots up to the end, split at the start, and the
    // material's quantity in one unit of it
    return QStringLiteral(
        "SELECT PC.COMPOSTO, PC.PRODUTO, PC.QTD AS COMPOSICAO, "
        "SUM(CASE WHEN P.DATA < :INICIO THEN I.QTD ELSE 0 END) AS ANTERIOR, "
        "SUM(CASE WHEN P.DATA >= :INICIO THEN I.QTD ELSE 0 END) AS PERIODO "
        "FROM PRODUCAO P JOIN PRODUCAO_ITEM I ON I.EMPRESA = P.EMPRESA AND I.PRODUCAO = P.PRODUCAO "
        "JOIN PRODUTO_COMPOSTO PC ON PC.EMPRESA = I.EMPRESA AND PC.PRODUTO = I.PRODUTO "
        "JOIN PRODUTO M ON M.EMPRESA = PC.EMPRESA AND M.PRODUTO = PC.COMPOSTO "
        "WHERE P.EMPRESA = :EMPRESA AND P.SITUACAO = 'S' AND P.DATA <= :FINAL AND M.GRUPO = :GRUPO "
        "GROUP BY PC.COMPOSTO, PC.PRODUTO, PC.QTD");
}

QStringList RelEstoqueMP::cabecalhoColunas() const
{
    return {QStringLiteral("CODIGO                                                SALDO                                SALDO"),
            QStringLiteral("PRODUTO  DESCRICAO DO PRODUTO                         ANTERIOR     ENTRADA      SAIDA      ATUAL")};
}

QVariantMap RelEstoqueMP::parametrosGrupo() const
{
    QVariantMap p = parametrosPeriodo();
    p.insert(QStringLiteral("GRUPO"), grupo_);
    return p;
}

void RelEstoqueMP::preparar()
{
    RelatorioOficina::preparar();
    // grupo_ has to be set before the reads below, as parametrosGrupo() binds it in both.
    grupo_ = codigoExigido(QStringLiteral("GRUPO"), QStringLiteral("grupo"));
    nome_ = nomeDoCodigo(reloficina::SqlNomeGrupoProduto(), grupo_);
    valor_ = Decimal();
    // The loops below add to the entries, so what an earlier run left would be counted again.
    movimentos_.clear();
    // two grouped reads for the whole group, not four queries a material
    const ReportTable compras = ler({sqlCompras(), parametrosGrupo()});
    for (int i = 0; i < compras.size(); ++i) {
        const ReportRow r(compras, i);
        Movimento &m = movimentos_[dbvalue::toInt(r.valor(QStringLiteral("PRODUTO")))];
        m.compraAnterior += r.numero(QStringLiteral("ANTERIOR"));
        m.compraPeriodo += r.numero(QStringLiteral("PERIODO"));
    }
    const ReportTable consumo = ler({sqlConsumo(), parametrosGrupo()});
    // A material comes once for each finished product that uses it, hence the +=. Three units at
    // 0.5 and two at 1.25 consume 1.5 + 2.5 = 4.
    for (int i = 0; i < consumo.size(); ++i) {
        const ReportRow r(consumo, i);
        const Decimal composicao = r.numero(QStringLiteral("COMPOSICAO"));
        Movimento &m = movimentos_[dbvalue::toInt(r.valor(QStringLiteral("COMPOSTO")))];
        m.consumoAnterior += r.numero(QStringLiteral("ANTERIOR")) * composicao;
        m.consumoPeriodo += r.numero(QStringLiteral("PERIODO")) * composicao;
    }
}

QList<ConsultaRelatorio> RelEstoqueMP::consultas() const
{
    // sqlMaterias() has no date placeholders, so the period is left out of the parameters.
    return {{sqlMaterias(), {{QStringLiteral("EMPRESA"), empresa()}, {QStringLiteral("GRUPO"), grupo_}}}};
}

// These four return the amounts as gathered, before detalhe() takes them to three places. The
// lookup goes through value(), which adds no entry for an unknown material.
Decimal RelEstoqueMP::EntradaAnterior(qlonglong materia) const { return movimento(materia).compraAnterior; }
Decimal RelEstoqueMP::EntradaPeriodo(qlonglong materia) const { return movimento(materia).compraPeriodo; }
Decimal RelEstoqueMP::ProducaoAnterior(qlonglong materia) const { return movimento(materia).consumoAnterior; }
Decimal RelEstoqueMP::ProducaoPeriodo(qlonglong materia) const { return movimento(materia).consumoPeriodo; }

void RelEstoqueMP::cabecalhoPagina(int pagina)
{
    cabecalhoOficina(pagina, false,
                     {{QStringLiteral("GRUPO :") + zeros(grupo_, 2) + QStringLiteral("-") + nome_, Estilo::Negrito}});
}

void RelEstoqueMP::detalhe(const ReportRow &row)
{
    const QString mascara = QStringLiteral("#####0.000");
    const qlonglong materia = dbvalue::toInt(row.valor(QStringLiteral("PRODUTO")));
    const Movimento m = movimento(materia);
    // The closing balance is worked out from the rounded figures, so the line adds up as printed:
    // 10.000 + 4.000 - 1.500 = 12.500. Consumption above the purchases makes the balance negative.
    const Decimal anterior = Quantidade(m.compraAnterior - m.consumoAnterior, 3);
    const Decimal entrada = Quantidade(m.compraPeriodo, 3);
    const Decimal saida = Quantidade(m.consumoPeriodo, 3);
    LinhaComprimida l = linhaCondensada();
    l.em(1, QString::number(materia))
        .em(10, row.texto(QStringLiteral("DESCRICAO")).leftJustified(30, u'.', true))
        .valor(54, anterior, mascara)
        .valor(65, entrada, mascara)
        .valor(76, saida, mascara)
        .valor(90, anterior + entrada - saida, mascara);
    imprimir(l, Linha);
    // The value is taken from the unrounded consumption and rounded once per material.
    valor_ += ArredondarDinheiro(m.consumoPeriodo * row.numero(QStringLiteral("PRECO_CUSTO")));
    ++Registros;
    ++Linha;
}

void RelEstoqueMP::linhasFinais()
{
    regua(Linha);
    // Column 76 is that of the consumption in detalhe(), so the value stands beneath the
    // quantities it prices.
    RELATORIO.ImpVal(Linha + 1, 76, valor_, reloficina::MascaraValor());
    Linha += 2;
}
