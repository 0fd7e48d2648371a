/*
 * Builds and prints the load summaries: the choice of orders, the two SQL statements and the
 * fixed-column lines for cities, products and totals. One class serves three variants, and tipo_
 * picks the filter, heading, columns and number masks. consultas() gives the per-city rows first
 * and the all-cities product rows second. City rows go through inicioGrupo(), detalhe() and
 * fimGrupo(), while resumo() walks the second table itself and reuses detalhe(). Linha is the
 * shared print cursor: the line methods print relative to it, then move it past what they wrote.
 * Totals build up in members, so preparar() has to clear them before a run.
 */
#include "delivery_reports.h"

#include <QPushButton>

namespace {

using relvendas::periodo;
using relvendas::regua;
using relvendas::zeros;

// the orders of the summaries: not on a shipping list, of the working
// company; the depot's only new or released ones
QString filtro(RelRomaneio::Tipo t)
{
    // A null shipping list number counts as zero, so both mean the order is on no list yet. Each
    // piece ends in a space because further conditions and then GROUP BY are appended directly.
    QString f = QStringLiteral("WHERE P.EMPRESA = :EMPRESA AND COALESCE(P.ROMANEIO, 0) = 0 ");
    // The two branches treat a null state differently: IN ('N', 'L') rejects it, while the
    // COALESCE below reads it as 'N' and keeps the order.
    if (t != RelRomaneio::Tipo::AFaturar)
        f += QStringLiteral("AND P.SITUACAO IN ('N', 'L') ");
    else // an approved order is invoiced already
        f += QStringLiteral("AND COALESCE(P.SITUACAO, 'N') <> 'S' ");
    // :VENDEDOR exists in this variant's text alone, and consultas() binds it under the same
    // condition; the two tests must stay in step.
    if (t == RelRomaneio::Tipo::Vendedor)
        f += QStringLiteral("AND P.VENDEDOR = :VENDEDOR ");
    return f;
}

// units and weight: the weight of one unit times the units, exact in four
// places each so the product does not overflow the engine's 18 digits
const QString kSomas = QStringLiteral(
    "SUM(I.QTD) AS VOLUMES, SUM(CAST(I.QTD AS NUMERIC(18,4)) * CAST(COALESCE(PR.PESO_BRUTO, 0) AS NUMERIC(18,4))) "
    "AS PESO_BRUTO ");
// Product and customer are inner joins, so an item without its product row, or an order without
// its customer, drops out of both statements. Unit and city are left joins: a missing one gives a
// null name, but the units still count.
const QString kOrigem = QStringLiteral(
    "FROM PEDIDO P JOIN PEDIDO_ITEM I ON I.EMPRESA = P.EMPRESA AND I.PEDIDO = P.PEDIDO "
    "JOIN PRODUTO PR ON PR.EMPRESA = I.EMPRESA AND PR.PRODUTO = I.PRODUTO "
    "LEFT JOIN MEDIDA ME ON ME.MEDIDA = PR.MEDIDA "
    "JOIN CLIENTE C ON C.CLIENTE = P.CLIENTE LEFT JOIN CIDADE CI ON CI.CIDADE = C.CIDADE ");

} // namespace

// Sorting by city name and then by code keeps each city's rows together even when two cities share
// a name, which the group break on CIDADE relies on. Codes 5 and 9 with one name come as all of 5,
// then all of 9.
QString RelRomaneio::sqlCidades(Tipo t)
{
    return QStringLiteral("SELECT C.CIDADE, CI.DESCRICAO AS CIDADE_DESCRICAO, I.PRODUTO, PR.DESCRICAO, PR.MEDIDA, "
                          "ME.DESCRICAO AS MEDIDA_DESCRICAO, ")
           + kSomas + kOrigem + filtro(t)
           + QStringLiteral("GROUP BY C.CIDADE, CI.DESCRICAO, I.PRODUTO, PR.DESCRICAO, PR.MEDIDA, ME.DESCRICAO "
                            "ORDER BY CI.DESCRICAO, C.CIDADE, PR.DESCRICAO, I.PRODUTO");
}

// Uses the same sums, joins and filter as sqlCidades() but drops the city: 3 units in one city and
// 4 in another become one row of 7. Sharing filtro() is what keeps the two blocks in agreement.
QString RelRomaneio::sqlProdutos(Tipo t)
{
    return QStringLiteral("SELECT I.PRODUTO, PR.DESCRICAO, PR.MEDIDA, ME.DESCRICAO AS MEDIDA_DESCRICAO, ") + kSomas
           + kOrigem + filtro(t)
           + QStringLiteral("GROUP BY I.PRODUTO, PR.DESCRICAO, PR.MEDIDA, ME.DESCRICAO ORDER BY PR.DESCRICAO, I.PRODUTO");
}

QString RelRomaneio::titulo() const
{
    return tipo_ == Tipo::AFaturar ? QStringLiteral("PRODUTOS A FATURAR") : QStringLiteral("RESUMO DE PRODUTO VENDIDO");
}

// Must return at least one line, because cabecalhoPagina() takes front() of the list.
QStringList RelRomaneio::cabecalhoColunas() const
{
    switch (tipo_) {
    case Tipo::Resumo:
        return {QStringLiteral("PRODUTO  DESCRICAO DO PRODUTO                                        MEDIDA      QTD  PESO BRUTO")};
    case Tipo::Vendedor:
        return {QStringLiteral("PRODUTO  DESCRICAO DO PRODUTO                                    MEDIDA          QTD  PESO BRUTO")};
    case Tipo::AFaturar:
        break;
    }
    return {QStringLiteral("PRODUTO DESCRICAO                                         MED    QTDD     PESO BRUTO            ")};
}

// The seller variant runs the preparation of its direct base; the other two pass over it and call
// RelatorioVendas.
void RelRomaneio::preparar()
{
    if (tipo_ == Tipo::Vendedor)
        RelatorioDoVendedor::preparar();
    else
        RelatorioVendas::preparar();
    // Lets one object print more than once. Otherwise a second run would add to the old totals,
    // and a produtos_ left true by resumo() would stop detalhe() from adding up the city rows.
    volCidade_ = pesoCidade_ = volGeral_ = pesoGeral_ = Decimal();
    produtos_ = false;
}

QList<ConsultaRelatorio> RelRomaneio::consultas() const
{
    QVariantMap p{{QStringLiteral("EMPRESA"), empresa()}};
    // vendedor_ must hold a value by now, since dereferencing an empty optional is undefined.
    if (tipo_ == Tipo::Vendedor)
        p.insert(QStringLiteral("VENDEDOR"), *vendedor_);
    // The order is fixed: resumo() reads the product statement as tabela(1).
    return {{sqlCidades(tipo_), p}, {sqlProdutos(tipo_), p}};
}

GrupoRelatorio RelRomaneio::grupo() const
{
    GrupoRelatorio g;
    g.campoChave = QStringLiteral("CIDADE");
    g.campoTitulo = QStringLiteral("CIDADE_DESCRICAO");
    return g;
}

void RelRomaneio::cabecalhoPagina(int pagina)
{
    if (tipo_ == Tipo::AFaturar) {
        CabecalhoPadrao c = cabecalho();
        c.titulo = titulo();
        Linha = ImprimirCabecalhoPadrao(RELATORIO, pagina, c, contexto);
        return;
    }
    const QDateTime agora = contexto.agora ? contexto.agora() : QDateTime::currentDateTime();
    RELATORIO.Imp(1, 1, regua(95));
    RELATORIO.ImpF(2, 1, textoEmpresa(FormaEmpresa::ComCodigo, contexto), Estilo::Negrito);
    RELATORIO.Imp(2, 77, QStringLiteral("PAGINA.:") + zeros(pagina, 3));
    RELATORIO.Imp(2, 90, agora.time().toString(QStringLiteral("hh:mm")));
    RELATORIO.ImpF(3, 1, titulo(), Estilo::Negrito | Estilo::Expandido);
    RELATORIO.Imp(3, 77, QStringLiteral("EMISSÃO:") + agora.date().toString(QStringLiteral("dd/MM/yyyy")));
    int l = 4;
    if (tipo_ == Tipo::Vendedor) {
        RELATORIO.Imp(l++, 1, QStringLiteral("VENDEDOR : ") + zeros(vendedor_.value_or(0), 3) + QStringLiteral("-")
                                  + nome_.leftJustified(40, u' ', true));
    }
    RELATORIO.Imp(l++, 1, regua());
    RELATORIO.Imp(l++, 1, cabecalhoColunas().front());
    RELATORIO.Imp(l++, 1, regua());
    Linha = l;
}

void RelRomaneio::inicioGrupo(const ReportRow &row)
{
    GrupoChave = row.valor(QStringLiteral("CIDADE"));
    volCidade_ = pesoCidade_ = Decimal();
    if (tipo_ == Tipo::AFaturar)
        verificarPagina();
    else
        reservarLinhas(3);
    const int estilo = tipo_ == Tipo::AFaturar ? Estilo::Expandido : Estilo::Negrito | Estilo::Expandido;
    // The line at Linha itself stays blank as a gap. With Linha at 10 the city goes on 11, the
    // rule on 12 and the first product on 13.
    RELATORIO.ImpF(Linha + 1, 1,
                   QStringLiteral("CIDADE :") + zeros(dbvalue::toInt(GrupoChave), 5) + QStringLiteral("-")
                       + row.texto(QStringLiteral("CIDADE_DESCRICAO")).trimmed(),
                   estilo);
    RELATORIO.Imp(Linha + 2, 1, regua());
    Linha += 3;
}

// Prints one product line for both the city block and the product block; produtos_ tells them
// apart. The description is cut or dotted to stop before the unit: 10 + 59 = 69 with the unit at
// 70, or 10 + 45 = 55 with the unit at 60.
void RelRomaneio::detalhe(const ReportRow &row)
{
    const Decimal vol = row.numero(QStringLiteral("VOLUMES"));
    const Decimal peso = row.numero(QStringLiteral("PESO_BRUTO"));
    const int estiloUnidade = produtos_ ? Estilo::Negrito : Estilo::Normal;
    RELATORIO.Imp(Linha, 1, zeros(dbvalue::toInt(row.valor(QStringLiteral("PRODUTO"))), 6));
    RELATORIO.Imp(Linha, 10, row.texto(QStringLiteral("DESCRICAO")).leftJustified(tipo_ == Tipo::AFaturar ? 45 : 59, u'.', true));
    if (tipo_ == Tipo::AFaturar) {
        RELATORIO.ImpF(Linha, 60, row.texto(QStringLiteral("MEDIDA")).trimmed(), estiloUnidade);
        RELATORIO.ImpVal(Linha, 65, vol, QStringLiteral("####0"));
        RELATORIO.ImpVal(Linha, 78, peso, QStringLiteral("######0"));
    } else {
        RELATORIO.ImpF(Linha, 70, row.texto(QStringLiteral("MEDIDA_DESCRICAO")).trimmed().left(9), estiloUnidade);
        const bool vendedor = tipo_ == Tipo::Vendedor && !produtos_;
        RELATORIO.ImpVal(Linha, 80, vol, vendedor ? QStringLiteral("#####0") : QStringLiteral("####0"));
        RELATORIO.ImpVal(Linha, 90, peso, vendedor ? QStringLiteral("#####0") : QStringLiteral("######0"));
    }
    // The product block repeats units already counted by city, so adding them here would count
    // them twice. Registros therefore counts city and product pairs: a product sold in two cities
    // counts as two.
    if (!produtos_) {
        volCidade_ += vol;
        pesoCidade_ += peso;
        ++Registros;
    }
    ++Linha;
}

void RelRomaneio::fimGrupo()
{
    reservarLinhas(2);
    RELATORIO.Imp(Linha, 1, regua());
    switch (tipo_) {
    case Tipo::Resumo:
        RELATORIO.ImpVal(Linha + 1, 80, volCidade_, QStringLiteral("####0"));
        RELATORIO.ImpVal(Linha + 1, 90, pesoCidade_, QStringLiteral("######0"));
        break;
    case Tipo::Vendedor:
        RELATORIO.ImpVal(Linha + 1, 80, volCidade_, QStringLiteral("#####0"), Estilo::Negrito);
        RELATORIO.ImpVal(Linha + 1, 90, pesoCidade_, QStringLiteral("#####0"), Estilo::Negrito);
        break;
    case Tipo::AFaturar:
        RELATORIO.ImpVal(Linha + 1, 61, volCidade_, QStringLiteral("########0"), Estilo::Negrito);
        RELATORIO.ImpVal(Linha + 1, 76, pesoCidade_, QStringLiteral("########0"), Estilo::Negrito);
        break;
    }
    Linha += 2;
    // The grand totals grow here and not in detalhe(), so a city must be closed before its units
    // show in linhasFinais().
    volGeral_ += volCidade_;
    pesoGeral_ += pesoCidade_;
}

void RelRomaneio::linhasFinais()
{
    reservarLinhas(2);
    switch (tipo_) {
    case Tipo::Resumo:
        RELATORIO.ImpVal(Linha + 1, 80, volGeral_, QStringLiteral("#####0"), Estilo::Negrito);
        RELATORIO.ImpVal(Linha + 1, 90, pesoGeral_, QStringLiteral("######0"), Estilo::Negrito);
        break;
    case Tipo::Vendedor:
        RELATORIO.ImpVal(Linha + 1, 70, volGeral_, QStringLiteral("#####0"));
        RELATORIO.ImpVal(Linha + 1, 90, pesoGeral_, QStringLiteral("#####0"));
        break;
    case Tipo::AFaturar:
        RELATORIO.ImpVal(Linha + 1, 59, volGeral_, QStringLiteral("#####0"), Estilo::Negrito | Estilo::Expandido);
        RELATORIO.ImpVal(Linha + 1, 72, pesoGeral_, QStringLiteral("######0"), Estilo::Negrito | Estilo::Expandido);
        break;
    }
    Linha += 3;
}

// Sets produtos_ before the first line, as detalhe() depends on it for the bold unit and for
// leaving the totals alone. With no rows only the heading and the closing rule are printed.
void RelRomaneio::resumo()
{
    produtos_ = true;
    if (tipo_ == Tipo::AFaturar) {
        reservarLinhas(3);
        RELATORIO.Imp(Linha, 1, regua());
        RELATORIO.Imp(Linha + 1, 1, QStringLiteral("RESUMO DE PRODUTOS A FATURAR"));
        RELATORIO.Imp(Linha + 2, 1, regua());
        Linha += 3;
    } else {
        reservarLinhas(2);
        RELATORIO.ImpF(Linha, 1, QStringLiteral("QUANTIDADE POR PRODUTO"), Estilo::Negrito);
        RELATORIO.Imp(Linha + 1, 1, regua());
        Linha += 2;
    }
    const ReportTable &t = tabela(1);
    for (int i = 0; i < t.size(); ++i) {
        if (Linha > 63)
            RELATORIO.Novapagina();
        detalhe(ReportRow(t, i));
    }
    reservarLinhas(1);
    RELATORIO.Imp(Linha, 1, regua());
    ++Linha;
}

// ------------------------------------------------------------------ forms

namespace {
void botoesDeposito(FormRelatorio &f)
{
    f.cmdImprimir->setText(QStringLiteral("&OK"));
    f.cmdSair->setText(QStringLiteral("&SAIR"));
    f.cmdSair->setObjectName(QStringLiteral("cmdFechar"));
}
} // namespace

TRELROMANEIORESUMO::TRELROMANEIORESUMO(Connection *conexao, QWidget *parent)
    : FormRelatorioVendas(QStringLiteral("Resumo para entrega de produto vendido"), conexao, parent)
{
    setObjectName(QStringLiteral("TRELROMANEIORESUMO"));
    // The statements have no date condition, so the form works without a period.
    setUsaPeriodo(false);
    botoesDeposito(*this);
}

TRELROMANEIOVENDEDOR::TRELROMANEIOVENDEDOR(Connection *conexao, QWidget *parent)
    : FormRelatorioVendas(QStringLiteral("Resumo para entrega de produto vendido"), conexao, parent)
{
    setObjectName(QStringLiteral("TRELROMANEIOVENDEDOR"));
    setUsaPeriodo(false);
    botoesDeposito(*this);
    CodigoRelatorio c = relvendas::CodigoDoCadastro(relvendas::Cadastro::Vendedor, QStringLiteral("txtVendedor"),
                                                    QStringLiteral("pnl_vendedor"), QStringLiteral("Vendedor"),
                                                    QStringLiteral("VENDEDOR"), conexao);
    // The statement for this variant filters on exactly one seller, so an empty field cannot stand
    // for all of them.
    c.vazioTodos = false;
    c.avisoNaoLocalizado = QStringLiteral("Registro Não Encontrado !!!");
    c.avisoEmCaixa = true;
    adicionarCodigo(c);
}

TRelProdutosFaturarCidade::TRelProdutosFaturarCidade(Connection *conexao, QWidget *parent)
    : FormRelatorioVendas(QStringLiteral("PRODUTOS A FATURAR"), conexao, parent)
{
    setObjectName(QStringLiteral("TRelProdutosFaturarCidade"));
    setUsaPeriodo(false);
}
