/*
 * Prints three plant reports, of rewinding, of printing and of waste, for one operator and one
 * period. A shared base loads the operator's code and name and adds the code to the query
 * parameters, so preparar() has to run before consultas() and the page heading. detalhe() prints a
 * row at the inherited line counter Linha, adds its figures to the sums and moves Linha and
 * Registros on; linhasFinais() then prints the sums from where Linha stopped. What is summed is
 * the rounded figure, so a total agrees with the lines above it.
 */
#include "plant_operator_reports.h"

namespace {

using reloficina::Quantidade;
using relvendas::zeros;

// The column is read as an integer and handed to zeros() with the width n: 7 for orders, 6 for
// products and 5 for clients in the calls below.
QString codigoOP(const ReportRow &row, const char *campo, int n)
{
    return zeros(dbvalue::toInt(row.valor(QString::fromLatin1(campo))), n);
}

} // namespace

namespace reloficina {

Decimal AreaM2(const Decimal &larguraMm, const Decimal &comprimentoM)
{
    // Multiplying before dividing leaves a single rounding, at six places with ties to the even
    // digit. A strip of 330 mm by 50 m gives 16500 / 1000 = 16.5 m2.
    return (larguraMm * comprimentoM).divide(Decimal(1000), 6, Decimal::Rounding::HalfEven);
}

Decimal ValorDescarte(const Decimal &larguraMm, const Decimal &comprimentoM, const Decimal &precoCompra)
{
    // The area arrives here already at six places, then the product is rounded to money. 330 mm by
    // 50 m at 2.40 a square metre is 16.5 * 2.40 = 39.60.
    return ArredondarDinheiro(AreaM2(larguraMm, comprimentoM) * precoCompra);
}

} // namespace reloficina

void RelatorioDoOperador::preparar()
{
    // The base goes first, then the code, then the name, since the name is looked up with the
    // operador_ just read.
    RelatorioOficina::preparar();
    operador_ = codigoExigido(parametro_, rotulo_);
    nome_ = nomeDoCodigo(sqlNome_(), operador_);
}

QVariantMap RelatorioDoOperador::parametrosOperador() const
{
    QVariantMap p = parametrosPeriodo();
    // The constructor's parameter name serves twice: preparar() reads the code under it and the
    // query binds it here. It must therefore match the placeholder in the SQL, :REBOBINADOR or
    // :IMPRESSOR.
    p.insert(parametro_, operador_);
    return p;
}

LinhaCabecalho RelatorioDoOperador::linhaOperador(const QString &rotulo) const
{
    return {rotulo + zeros(operador_, 3) + QStringLiteral("-") + nome_};
}

// ------------------------------------------------------------ rewinder

QStringList RelProducaoRebobinador::cabecalhoColunas() const
{
    // The spacing of this literal is set by hand against the columns used in detalhe(); moving a
    // field there means moving its title here.
    return {QStringLiteral("OP        DATA       CLIENTE                                          PRODUTO                     "
                           "                 QUANTIDADE     METROS")};
}

void RelProducaoRebobinador::preparar()
{
    RelatorioDoOperador::preparar();
    // detalhe() adds to these with +=, so a second run of the same object would start from the old
    // sums without this reset. The public totals keep their values until then.
    rolos_ = metros_ = Decimal();
}

// Rows are picked by R.DATA, but the date selected, printed and sorted on is the order's own. An
// order dated 28 February and rewound on 2 March appears in the March report under 28 February.
// Nothing is grouped, so an order rewound twice in the period takes two lines.
QList<ConsultaRelatorio> RelProducaoRebobinador::consultas() const
{
    // by the date of the rewinding row
    return {{QStringLiteral(
                 "SELECT OP.NUMERO, OP.DATA, OP.CLIENTE, C.RAZAO, OP.PRODUTO, PR.DESCRICAO, R.QUANTIDADE, R.METROS, "
                 "OP.PEDIDO, OP.NUMERO_MANUAL AS PEDIDO_VENDEDOR "
                 "FROM ORDEM_PRODUCAO_REBOBINADOR R JOIN ORDEM_PRODUCAO OP ON OP.NUMERO = R.NUMERO "
                 "JOIN CLIENTE C ON C.CLIENTE = OP.CLIENTE "
                 "JOIN PRODUTO PR ON PR.EMPRESA = OP.EMPRESA AND PR.PRODUTO = OP.PRODUTO "
                 "WHERE OP.EMPRESA = :EMPRESA AND R.REBOBINADOR = :REBOBINADOR AND R.DATA BETWEEN :INICIO AND :FINAL "
                 "ORDER BY OP.DATA, PR.DESCRICAO, OP.NUMERO, R.DATA"),
             parametrosOperador()}};
}

void RelProducaoRebobinador::cabecalhoPagina(int pagina)
{
    cabecalhoOficina(pagina, true, {linhaOperador(QStringLiteral("REBOBINADOR :"))});
}

void RelProducaoRebobinador::detalhe(const ReportRow &row)
{
    // Rounded to whole units before printing and summing, so the totals add up the figures the
    // reader sees and not hidden decimals.
    const Decimal rolos = Quantidade(row.numero(QStringLiteral("QUANTIDADE")), 0);
    const Decimal metros = Quantidade(row.numero(QStringLiteral("METROS")), 0);
    LinhaComprimida l = linhaCondensada();
    // leftJustified() with true both fills with dots and cuts at 40 characters, so a long name
    // can't run into the next field. The column numbers are wider than the condensed characters:
    // 40 of them go between columns 20 and 50.
    l.em(1, codigoOP(row, "NUMERO", 7))
        .em(8, row.data(QStringLiteral("DATA")).toString(QStringLiteral("dd/MM/yyyy")))
        .em(16, codigoOP(row, "CLIENTE", 5))
        .em(20, row.texto(QStringLiteral("RAZAO")).leftJustified(40, u'.', true))
        .em(50, codigoOP(row, "PRODUTO", 6))
        .em(55, row.texto(QStringLiteral("DESCRICAO")).leftJustified(40, u'.', true))
        .valor(85, rolos, QStringLiteral("#####0"))
        .valor(92, metros, QStringLiteral("#####0"));
    imprimir(l, Linha);
    rolos_ += rolos;
    metros_ += metros;
    ++Registros;
    ++Linha;
}

// Linha stays put while the rule, the count with the rolls, and the metres go to Linha, Linha + 1
// and Linha + 2; the final += 3 leaves it on the first free line. The totals start one column left
// of the detail's 85 and 92, their mask being one character longer.
void RelProducaoRebobinador::linhasFinais()
{
    regua(Linha);
    LinhaComprimida contagem = linhaCondensada();
    contagem.em(1, textoContagem(Registros))
        .em(50, QStringLiteral("Quantidade de Rolos"))
        .valor(84, rolos_, QStringLiteral("###,##0"));
    imprimir(contagem, Linha + 1);
    LinhaComprimida metros(50);
    metros.em(50, QStringLiteral("Total Metros Linear")).valor(91, metros_, QStringLiteral("###,##0"));
    imprimir(metros, Linha + 2);
    Linha += 3;
}

// ------------------------------------------------------------ printer operator

QString RelProducaoImpressor::sql()
{
    // per order: a line per raw material (metres run and square metres) and
    // a line for its product (rolls rewound); every row kept, the lines of
    // one order together
    const QString filtro = QStringLiteral(
        "WHERE OP.EMPRESA = :EMPRESA AND OP.IMPRESSOR = :IMPRESSOR AND OP.DATA BETWEEN :INICIO AND :FINAL ");
    // The two halves are matched by column position, and the names come from the first, so a
    // column added to one needs its partner in the other. PARTE sorts an order's materials (1)
    // ahead of its product (2). The area is width * quantity * length / 1000: two reels of 330 mm
    // by 1000 m make 660 m2. COALESCE turns a missing factor into zero, and the shared filtro
    // keeps both halves on the same orders.
    return QStringLiteral(
               "SELECT OP.NUMERO AS OP, OP.DATA, 1 AS PARTE, A.PRODUTO, PR.DESCRICAO, "
               "CAST(SUM(COALESCE(A.METRO_RODADO, 0)) AS NUMERIC(18,6)) AS METROS_RODADOS, "
               "CAST(0 AS NUMERIC(18,6)) AS QUANTIDADE, "
               "CAST(SUM(CAST(COALESCE(A.LARGURA, 0) AS NUMERIC(18,3)) * CAST(COALESCE(A.QUANTIDADE, 0) AS NUMERIC(18,3)) "
               "* CAST(COALESCE(A.COMPRIMENTO, 0) AS NUMERIC(18,3)) / 1000) AS NUMERIC(18,6)) AS M2 "
               "FROM ORDEM_PRODUCAO OP JOIN ORDEM_PRODUCAO_ALMOXARIFADO A ON A.EMPRESA = OP.EMPRESA AND A.NUMERO = OP.NUMERO "
               "JOIN PRODUTO PR ON PR.EMPRESA = OP.EMPRESA AND PR.PRODUTO = A.PRODUTO ")
           + filtro
           + QStringLiteral("GROUP BY OP.NUMERO, OP.DATA, A.PRODUTO, PR.DESCRICAO "
                            "UNION ALL "
                            "SELECT OP.NUMERO AS OP, OP.DATA, 2 AS PARTE, OP.PRODUTO, PR.DESCRICAO, "
                            "CAST(0 AS NUMERIC(18,6)), CAST(SUM(COALESCE(R.QUANTIDADE, 0)) AS NUMERIC(18,6)), "
                            "CAST(0 AS NUMERIC(18,6)) "
                            "FROM ORDEM_PRODUCAO OP JOIN ORDEM_PRODUCAO_REBOBINADOR R ON R.NUMERO = OP.NUMERO "
                            "JOIN PRODUTO PR ON PR.EMPRESA = OP.EMPRESA AND PR.PRODUTO = OP.PRODUTO ")
           + filtro
           + QStringLiteral("GROUP BY OP.NUMERO, OP.DATA, OP.PRODUTO, PR.DESCRICAO ORDER BY 1, 2, 3, 4");
}

QStringList RelProducaoImpressor::cabecalhoColunas() const
{
    return {QStringLiteral("                                                                                                    "
                           "METROS     QUANTIDADE          TOTAL"),
            QStringLiteral("OP        DATA                    PRODUTO                                                           "
                           "RODADOS    ROLOS                  M2")};
}

void RelProducaoImpressor::preparar()
{
    RelatorioDoOperador::preparar();
    rolos_ = metros_ = m2_ = Decimal();
}

// Just the operator is added to parametrosPeriodo(), which has to supply :EMPRESA, :INICIO and
// :FINAL for both halves of the query.
QList<ConsultaRelatorio> RelProducaoImpressor::consultas() const { return {{sql(), parametrosOperador()}}; }

void RelProducaoImpressor::cabecalhoPagina(int pagina)
{
    cabecalhoOficina(pagina, true, {linhaOperador(QStringLiteral("IMPRESSOR :"))});
}

void RelProducaoImpressor::detalhe(const ReportRow &row)
{
    // A material row carries zero rolls and a product row zero metres and zero area, so adding all
    // three figures from every row counts nothing twice.
    const Decimal metros = Quantidade(row.numero(QStringLiteral("METROS_RODADOS")), 0);
    const Decimal rolos = Quantidade(row.numero(QStringLiteral("QUANTIDADE")), 0);
    const Decimal m2 = Quantidade(row.numero(QStringLiteral("M2")), 3);
    LinhaComprimida l = linhaCondensada();
    l.em(1, codigoOP(row, "OP", 7))
        .em(8, row.data(QStringLiteral("DATA")).toString(QStringLiteral("dd/MM/yyyy")).rightJustified(10))
        .em(25, codigoOP(row, "PRODUTO", 6) + QStringLiteral("-"))
        .em(30, row.texto(QStringLiteral("DESCRICAO")).leftJustified(50, u'.', true))
        .valor(72, metros, QStringLiteral("##,##0"))
        .valor(82, rolos, QStringLiteral("#####0"))
        .valor(91, m2, QStringLiteral("###0.000"));
    imprimir(l, Linha);
    metros_ += metros;
    rolos_ += rolos;
    m2_ += m2;
    // This counts printed lines, not orders: an order with two materials and a rewound product
    // adds 3.
    ++Registros;
    ++Linha;
}

void RelProducaoImpressor::linhasFinais()
{
    regua(Linha);
    LinhaComprimida contagem = linhaCondensada();
    contagem.em(1, textoContagem(Registros));
    imprimir(contagem, Linha + 1);
    // The table holds pointers to the sums, so it must not outlive this call. The area starts at
    // column 79 instead of 82 because its mask is four characters longer than the one for rolls.
    const struct {
        const char *rotulo;
        const Decimal *total;
        int coluna;
        const char *mascara;
    } kTotais[] = {{"Total Metros Linear", &metros_, 82, "##,##0"},
                   {"Quantidade Rolos", &rolos_, 82, "###,##0"},
                   {"Total M2", &m2_, 79, "###,##0.000"}};
    // A local counter runs over the totals and is copied to Linha at the end. With Linha at 20,
    // the rule is on 20, the count on 21, the totals on 22 to 24, and Linha ends at 25.
    int l = Linha + 2;
    for (const auto &t : kTotais) {
        RELATORIO.Imp(l, 50, QString::fromLatin1(t.rotulo));
        LinhaComprimida v(t.coluna);
        v.valor(t.coluna, *t.total, QString::fromLatin1(t.mascara));
        imprimir(v, l);
        ++l;
    }
    Linha = l;
}

// ------------------------------------------------------------ waste

QString RelProducaoDescarte::sql()
{
    // the approved orders of the operator in the period; each kind of waste
    // names a material of the company, and equal rows stay apart
    const QString filtro = QStringLiteral("WHERE OP.EMPRESA = :EMPRESA AND OP.SITUACAO = 'S' AND OP.IMPRESSOR = :IMPRESSOR "
                                          "AND OP.DATA BETWEEN :INICIO AND :FINAL ");
    // One SELECT per kind of waste, numbered by PARTE so that an order lists trimming, then other
    // waste, then set-up. The inner join on PRODUTO drops a kind whose material is empty or not
    // registered in the order's company. For set-up the length is A.REGULAGEM, and the condition
    // that it be above zero can follow filtro directly because that text ends inside its WHERE
    // clause; it limits the third SELECT alone.
    return QStringLiteral("SELECT OP.NUMERO AS OP, 1 AS PARTE, CAST('Refilamento' AS VARCHAR(15)) AS TIPO, "
                          "OP.REFILAMENTO_PRODUTO AS PRODUTO, PR.DESCRICAO, "
                          "CAST(OP.REFILAMENTO_LARGURA AS NUMERIC(18,6)) AS LARGURA, "
                          "CAST(OP.REFILAMENTO_COMPRIMENTO AS NUMERIC(18,6)) AS COMPRIMENTO, PR.PRECO_COMPRA AS COMPRA "
                          "FROM ORDEM_PRODUCAO OP JOIN PRODUTO PR ON PR.EMPRESA = OP.EMPRESA "
                          "AND PR.PRODUTO = OP.REFILAMENTO_PRODUTO ")
           + filtro
           + QStringLiteral("UNION ALL "
                            "SELECT OP.NUMERO, 2, CAST('Outros' AS VARCHAR(15)), OP.REGULAGEM_OUTRO, PR.DESCRICAO, "
                            "CAST(OP.REGULAGEM_OUTRO_LARGURA AS NUMERIC(18,6)), "
                            "CAST(OP.REGULAGEM_OUTRO_COMPRIMENTO AS NUMERIC(18,6)), PR.PRECO_COMPRA "
                            "FROM ORDEM_PRODUCAO OP JOIN PRODUTO PR ON PR.EMPRESA = OP.EMPRESA "
                            "AND PR.PRODUTO = OP.REGULAGEM_OUTRO ")
           + filtro
           + QStringLiteral("UNION ALL "
                            "SELECT OP.NUMERO, 3, CAST('Regulagem' AS VARCHAR(15)), A.PRODUTO, PR.DESCRICAO, "
                            "CAST(A.LARGURA AS NUMERIC(18,6)), CAST(A.REGULAGEM AS NUMERIC(18,6)), PR.PRECO_COMPRA "
                            "FROM ORDEM_PRODUCAO OP JOIN ORDEM_PRODUCAO_ALMOXARIFADO A ON A.EMPRESA = OP.EMPRESA "
                            "AND A.NUMERO = OP.NUMERO JOIN CLIENTE C ON C.CLIENTE = OP.CLIENTE "
                            "JOIN PRODUTO PR ON PR.EMPRESA = OP.EMPRESA AND PR.PRODUTO = A.PRODUTO ")
           + filtro + QStringLiteral("AND A.REGULAGEM > 0 ORDER BY 1, 2, 4");
}

QStringList RelProducaoDescarte::cabecalhoColunas() const
{
    return {QStringLiteral("                                                                                                    "
                           "        Preco               Vlr     "),
            QStringLiteral("OP                                 Produto                                       Largura    "
                           "Comprimento     Compra      M2      Descarte")};
}

void RelProducaoDescarte::preparar()
{
    RelatorioDoOperador::preparar();
    total_ = Decimal();
}

QList<ConsultaRelatorio> RelProducaoDescarte::consultas() const { return {{sql(), parametrosOperador()}}; }

void RelProducaoDescarte::detalhe(const ReportRow &row)
{
    const Decimal largura = row.numero(QStringLiteral("LARGURA"));
    const Decimal comprimento = row.numero(QStringLiteral("COMPRIMENTO"));
    const Decimal compra = ArredondarDinheiro(row.numero(QStringLiteral("COMPRA")));
    // The value takes the purchase price as stored, not the rounded compra that is printed. At
    // 2.3456 a square metre, 100 m2 come to 234.56, which differs from 100 times the two-place
    // price on the line.
    const Decimal valor = reloficina::ValorDescarte(largura, comprimento, row.numero(QStringLiteral("COMPRA")));
    LinhaComprimida l = linhaCondensada();
    // Width, length and area are printed without decimals, so the value can't be recomputed from
    // the line: 330 mm by 5 m is valued on 1.65 m2 though the area column shows a whole number.
    l.em(1, codigoOP(row, "OP", 7))
        .campo(8, row.texto(QStringLiteral("TIPO")).trimmed(), 15)
        .em(25, codigoOP(row, "PRODUTO", 6))
        .em(30, row.texto(QStringLiteral("DESCRICAO")).leftJustified(30, u'.', true))
        .valor(60, Quantidade(largura, 0), QStringLiteral("###0"))
        .valor(67, Quantidade(comprimento, 0), QStringLiteral("###0"))
        .valor(75, compra, QStringLiteral("##,##0.00"))
        .valor(84, Quantidade(reloficina::AreaM2(largura, comprimento), 0), QStringLiteral("###0"))
        .valor(90, valor, QStringLiteral("#,##0.00"));
    imprimir(l, Linha);
    // valor is already at two places, so the sum needs no rounding of its own and matches the
    // printed column.
    total_ += valor;
    ++Registros;
    ++Linha;
}

void RelProducaoDescarte::linhasFinais()
{
    regua(Linha);
    LinhaComprimida l = linhaCondensada();
    l.em(1, textoContagem(Registros)).valor(90, total_, QStringLiteral("#,##0.00"));
    imprimir(l, Linha + 1);
    Linha += 2;
}
