/*
 * Prints text reports of customers with their last order: cards by salesperson, cards grouped by
 * city for a region or zone, and a condensed list of one city's customers who bought a brand. Each
 * report states its queries in a fixed order, and the other methods read the results back by
 * position, so the name lookups and the header texts depend on that order. The page header sets
 * the line counter Linha, and the group, detail and closing methods write relative to it and then
 * move it on. In the cards by salesperson, the orders are read in bulk beforehand and found
 * through indexes while the customers print.
 */
#include "last_order_listings.h"

#include "customer_listings.h"

#include "core/data/query.h"
#include "core/report/format_float.h"

namespace ultimo_pedido {

// the header's lines up to `ultima` and its one rule; what the writer
// put on the line after the rule (a second rule) is blanked
void semColunas(TextReport &r, int linhaSeguinte)
{
    r.Imp(linhaSeguinte, 1, QString(96, u' '));
}

} // namespace ultimo_pedido
using namespace ultimo_pedido;

// ------------------------------------------------------------ TRELLISTA_CLIENTE_PEDIDO

int RelatorioClientePedido::diasUltimoPedido(const QDate &ultimo, const QDate &hoje)
{
    // Zero stands for "no day count to show": detalhe prints the last order's date and days only
    // when the result is above zero. A missing date gives 0, and so does an order made today.
    if (!ultimo.isValid())
        return 0;
    const qint64 d = ultimo.daysTo(hoje);
    // Gaps over 4000 days also count as nothing to show: 4000 stays 4000, while 4001 becomes 0.
    // The comparison is made on the 64-bit value, before it is narrowed to int. A date after today
    // gives a negative number, which the caller does not print either.
    return d > 4000 ? 0 : int(d);
}

QList<ConsultaRelatorio> RelatorioClientePedido::consultas() const
{
    const QVariantMap p{{QStringLiteral("VENDEDOR"), codigo(QStringLiteral("VENDEDOR"))},
                        {QStringLiteral("EMPRESA"), contexto.EmpresaAtual}};
    const QString clientes = QStringLiteral(
        "SELECT C.CLIENTE, C.FANTASIA, C.RAZAO, CI.DESCRICAO AS CIDADE, C.CNPJ, C.INSCRICAO, C.FONEI, C.FONEII, "
        "C.FONEIII, C.CONTATO, C.EMAIL, C.ENDERECO, C.NUMERO, C.BAIRRO, C.ULTIMO_PEDIDO, C.ULTIMO_PEDIDO_DATA "
        "FROM CLIENTE C JOIN CIDADE CI ON CI.CIDADE = C.CIDADE WHERE C.VENDEDOR = :VENDEDOR AND C.ATIVO = 'S' "
        "ORDER BY C.FANTASIA, C.CLIENTE");
    // Positions are fixed: 0 the customers, 1 the salesperson's name and, when informacao() holds,
    // 2 the order heads and 3 the order items. configurar, blocoPedido and the header use these
    // numbers.
    QList<ConsultaRelatorio> q{consulta(clientes, p), consultaNome(QStringLiteral("VENDEDOR"))};
    if (informacao()) {
        // the last order of each customer is the working company's order of
        // that customer under that number; heads and items in one read each
        const QString ultimo = QStringLiteral(
            " FROM CLIENTE C JOIN PEDIDO P ON P.EMPRESA = :EMPRESA AND P.PEDIDO = C.ULTIMO_PEDIDO AND P.CLIENTE = "
            "C.CLIENTE ");
        const QString filtro = QStringLiteral(" WHERE C.VENDEDOR = :VENDEDOR AND C.ATIVO = 'S' ");
        // CLIENTE must stay the first column, since configurar indexes the heads by column 0. The
        // joins to ESPECIE and FORMAPGTO are inner ones: an order lacking either row has no head
        // here, and its customer's card prints without an order block.
        q << consulta(QStringLiteral("SELECT C.CLIENTE, P.PEDIDO, P.EMISSAO, E.DESCRICAO AS ESPECIE, F.DESCRICAO AS "
                                     "FORMAPGTO, P.TOTAL")
                          + ultimo
                          + QStringLiteral("JOIN ESPECIE E ON E.ESPECIE = P.ESPECIE JOIN FORMAPGTO F ON F.FORMAPGTO = "
                                           "P.FORMAPGTO")
                          + filtro,
                      p);
        // Here PEDIDO must come first, as it is the key of the item index. The sort puts the items
        // of one order together, by product description, with PRODUTO and ITEM settling ties.
        q << consulta(QStringLiteral("SELECT I.PEDIDO, I.PRODUTO, PR.DESCRICAO, PR.MEDIDA, I.QTD, I.DESCONTO, I.VALOR, ")
                          + valorItem() + QStringLiteral(" AS TOTAL") + ultimo
                          + QStringLiteral("JOIN PEDIDO_ITEM I ON I.EMPRESA = P.EMPRESA AND I.PEDIDO = P.PEDIDO "
                                           "JOIN PRODUTO PR ON PR.EMPRESA = I.EMPRESA AND PR.PRODUTO = I.PRODUTO")
                          + filtro + QStringLiteral("ORDER BY I.PEDIDO, PR.DESCRICAO, I.PRODUTO, I.ITEM"),
                      p);
    }
    return q;
}

// Prepares the run before any card prints: it resets the first-card flag and rebuilds both
// indexes, so nothing stays from an earlier run. The indexes hold row numbers, not rows: cabecas_
// goes from customer to a row of table 2, itens_ from order number to rows of table 3. blocoPedido
// can then find an order without another query per customer.
void RelatorioClientePedido::configurar(TextReport &)
{
    primeiro_ = true;
    cabecas_.clear();
    itens_.clear();
    const ReportTable &cab = tabela(2);
    for (int i = 0; i < cab.size(); ++i)
        cabecas_.emplace(int(dbvalue::toInt(cab.linhas[i][0])), i);
    const ReportTable &it = tabela(3);
    for (int i = 0; i < it.size(); ++i)
        itens_.emplace(int(dbvalue::toInt(it.linhas[i][0])), i);
}

void RelatorioClientePedido::cabecalhoPagina(int pagina)
{
    CabecalhoPadrao c = CabecalhoListagemClientes();
    c.linhasExtras << LinhaCabecalho{QStringLiteral("VENDEDOR : ") + zeros(codigo(QStringLiteral("VENDEDOR")), 3)
                                         + QStringLiteral("-") + nome(1),
                                     Estilo::Negrito};
    ImprimirCabecalhoPadrao(RELATORIO, pagina, c, contexto);
    semColunas(RELATORIO, 6);
    Linha = 6;
}

void RelatorioClientePedido::detalhe(const ReportRow &row)
{
    if (primeiro_) {
        // the first card of the first page starts one line higher
        Linha = 5;
        primeiro_ = false;
    }
    // The condensed type is needed for the width: the first line alone can reach 105 characters
    // (14 of label, 5 of code, 30 and 50 of names, 6 of dashes), more than the 96 columns of a
    // page line.
    const int f = Estilo::Cpi17;
    const QDate ultimo = row.data(QStringLiteral("ULTIMO_PEDIDO_DATA"));
    const int dias = diasUltimoPedido(ultimo, hoje());
    RELATORIO.ImpF(Linha + 1, 1,
                   QStringLiteral("CLIENTE.....: ") + zeros(row.valor(QStringLiteral("CLIENTE")), 5)
                       + QStringLiteral(" - ") + ajustar(txt(row, "FANTASIA"), 30) + QStringLiteral(" - ")
                       + ajustar(txt(row, "RAZAO"), 50),
                   f);
    RELATORIO.ImpF(Linha + 2, 1, QStringLiteral("CIDADE......: ") + ajustar(txt(row, "CIDADE"), 15), f);
    RELATORIO.ImpF(Linha + 2, 35, ajustar(txt(row, "ENDERECO") + QStringLiteral(" Nr.") + txt(row, "NUMERO"), 60), f);
    RELATORIO.ImpF(Linha + 2, 64, QStringLiteral("BAIRRO...: ") + ajustar(txt(row, "BAIRRO"), 25), f);
    RELATORIO.ImpF(Linha + 3, 1, QStringLiteral("CNPJ........: ") + ajustar(txt(row, "CNPJ"), 20), f);
    RELATORIO.ImpF(Linha + 3, 64, QStringLiteral("INSCRICAO: ") + ajustar(txt(row, "INSCRICAO"), 15), f);
    RELATORIO.ImpF(Linha + 4, 1, QStringLiteral("CONTATO.....: ") + ajustar(txt(row, "CONTATO"), 30), f);
    RELATORIO.ImpF(Linha + 4, 35,
                   QStringLiteral("FONE : ") + ajustar(txt(row, "FONEI"), 10) + QStringLiteral("/")
                       + ajustar(txt(row, "FONEII"), 10) + QStringLiteral("/") + ajustar(txt(row, "FONEIII"), 10),
                   f);
    if (dias > 0) {
        RELATORIO.ImpF(Linha + 4, 64, QStringLiteral("ULT. PED:") + data(ultimo), f);
        RELATORIO.ImpF(Linha + 4, 85, FormatarNaMascara(QStringLiteral("###0"), Decimal(dias)) + QStringLiteral(" DIA(s) "),
                       f);
    }
    RELATORIO.ImpF(Linha + 5, 1, QStringLiteral("EMAIL.......: ") + txt(row, "EMAIL"), f);
    // Linha must stand on the card's last line before blocoPedido runs, because the block writes
    // from Linha + 1.
    Linha += 5;
    if (informacao())
        blocoPedido(int(dbvalue::toInt(row.valor(QStringLiteral("CLIENTE")))));
    ++Registros;
    ++Linha;
}

// Prints the customer's last order under the card: two bold head lines, a rule, the item headings,
// the items and a closing rule. Linha is left on the closing rule, and detalhe then steps past it.
// A customer with no order head returns at once with Linha untouched, so the card simply ends
// there.
void RelatorioClientePedido::blocoPedido(int cliente)
{
    const auto cab = cabecas_.find(cliente);
    if (cab == cabecas_.end())
        return;
    const ReportRow head(tabela(2), cab->second);
    if (Linha + 4 > 65) {
        RELATORIO.Novapagina();
        Linha = 5;
    }
    const int b = Estilo::Negrito;
    const int pedido = int(dbvalue::toInt(head.valor(QStringLiteral("PEDIDO"))));
    RELATORIO.ImpF(Linha + 1, 1, QStringLiteral("PEDIDO :") + QString::number(pedido), b);
    RELATORIO.ImpF(Linha + 1, 25, QStringLiteral("DATA :") + data(head.data(QStringLiteral("EMISSAO"))), b);
    RELATORIO.ImpF(Linha + 2, 1, QStringLiteral("ESPECIE:") + ajustar(txt(head, "ESPECIE"), 15), b);
    RELATORIO.ImpF(Linha + 2, 25, QStringLiteral("PLANO:") + txt(head, "FORMAPGTO"), b);
    RELATORIO.ImpF(Linha + 2, 75,
                   QStringLiteral("TOTAL R$:")
                       + direita(FormatarNaMascara(QStringLiteral("###,##0.00"), head.numero(QStringLiteral("TOTAL"))), 11),
                   b);
    regua(Linha + 3);
    Linha += 3;
    if (Linha > 65)
        RELATORIO.Novapagina();
    RELATORIO.Imp(Linha + 1, 1,
                  QStringLiteral("CODIGO DESCRICAO                                 MED   QTDD        VALOR   DESCONTO      TOTAL"));
    regua(Linha + 2);
    // Steps over the headings and their rule to the first item line: with Linha at 13, the
    // headings are on 14, the rule on 15 and the first item on 16.
    Linha += 3;
    const ReportTable &itens = tabela(3);
    const QString m = QStringLiteral("###,##0.00");
    // The range is empty when the order has no items; the loop is then skipped and the closing
    // rule follows the headings directly.
    const auto [de, ate] = itens_.equal_range(pedido);
    for (auto it = de; it != ate; ++it) {
        const ReportRow row(itens, it->second);
        // Tested before each item, so a long order continues on the next page; the item headings
        // are not printed again there.
        if (Linha > 61)
            RELATORIO.Novapagina();
        RELATORIO.Imp(Linha, 1, zeros(row.valor(QStringLiteral("PRODUTO")), 5));
        RELATORIO.Imp(Linha, 8, ajustar(txt(row, "DESCRICAO"), 40));
        RELATORIO.Imp(Linha, 50, txt(row, "MEDIDA"));
        valor(Linha, 55, inteiro(row.numero(QStringLiteral("QTD"))), QStringLiteral("###0"));
        valor(Linha, 63, row.numero(QStringLiteral("VALOR")), m);
        valor(Linha, 74, row.numero(QStringLiteral("DESCONTO")), m);
        valor(Linha, 85, row.numero(QStringLiteral("TOTAL")), m);
        ++Linha;
    }
    regua(Linha);
}

void RelatorioClientePedido::linhasFinais()
{
    // Linha already stands one past the last card or block, so the total at Linha + 1 leaves a
    // blank line above it.
    RELATORIO.Imp(Linha + 1, 1, QStringLiteral("TOTAL DE REGISTROS : ") + QString::number(Registros));
    Linha += 2;
}

// ------------------------------------------------------------ TRELCLIENTE_REGIAO, TRELCLIENTE_ZONA

QString RelatorioClienteCidades::titulo() const
{
    // By region, the title is the region's own description, read by the second query of consultas;
    // by zone it is a fixed text.
    return zona_ ? QStringLiteral("Listagem de Clientes") : nome(1);
}

QList<ConsultaRelatorio> RelatorioClienteCidades::consultas() const
{
    QString sql = QStringLiteral(
        "SELECT C.CIDADE, CI.DESCRICAO, C.CLIENTE, C.PESSOA, C.CADASTRO, C.FANTASIA, C.RAZAO, C.CNPJ, C.CPF, "
        "C.INSCRICAO AS IE, C.ENDERECO, C.BAIRRO, C.CEP, C.CONTATO, C.FONEI, C.FONEII, C.ULTIMO_PEDIDO, "
        "C.ULTIMO_PEDIDO_DATA, C.ULTIMO_PEDIDO_TOTAL FROM CLIENTE C JOIN CIDADE CI ON CI.CIDADE = C.CIDADE WHERE ");
    QVariantMap p{{QStringLiteral("EMPRESA"), contexto.EmpresaAtual}};
    QList<ConsultaRelatorio> nomes;
    if (!zona_) {
        p.insert(QStringLiteral("REGIAO"), codigo(QStringLiteral("REGIAO")));
        // the cities of the working company's region
        sql += QStringLiteral("C.EMPRESA = :EMPRESA AND C.CIDADE IN (SELECT RC.CIDADE FROM REGIAO_CIDADE RC "
                              "WHERE RC.EMPRESA = :EMPRESA AND RC.REGIAO = :REGIAO) "
                              "ORDER BY CI.DESCRICAO, C.CIDADE, C.RAZAO, C.CLIENTE");
        nomes << consultaNome(QStringLiteral("SELECT DESCRICAO FROM REGIAO WHERE EMPRESA = :EMPRESA AND REGIAO = :REGIAO"),
                              QStringLiteral("REGIAO"));
    } else {
        // BAIRRO is bound even when no district was typed, because the query for the district's
        // name further down uses it in either case.
        p.insert(QStringLiteral("CIDADE"), codigo(QStringLiteral("CIDADE")));
        p.insert(QStringLiteral("ZONA"), codigo(QStringLiteral("ZONA")));
        p.insert(QStringLiteral("BAIRRO"), codigo(QStringLiteral("BAIRRO")));
        // The zone must also exist in ZONA for that city; without such a row, no customer is
        // listed even if some carry the zone's code.
        sql += QStringLiteral("C.CIDADE = :CIDADE AND C.ZONA = :ZONA AND EXISTS (SELECT 1 FROM ZONA Z WHERE "
                              "Z.CIDADE = :CIDADE AND Z.ZONA = :ZONA) ");
        // a district typed narrows the zone to it; none lists the whole zone
        if (temCodigo(QStringLiteral("BAIRRO")))
            sql += QStringLiteral("AND C.BAIRRO = (SELECT B.NOME FROM BAIRRO B WHERE B.CIDADE = :CIDADE AND "
                                  "B.ZONA = :ZONA AND B.BAIRRO = :BAIRRO) ");
        sql += QStringLiteral("ORDER BY C.BAIRRO, C.ENDERECO, C.NUMERO, C.CLIENTE");
        nomes << consulta(QStringLiteral("SELECT DESCRICAO FROM ZONA WHERE CIDADE = :CIDADE AND ZONA = :ZONA"), p)
              << consulta(QStringLiteral("SELECT NOME FROM BAIRRO WHERE CIDADE = :CIDADE AND ZONA = :ZONA AND "
                                         "BAIRRO = :BAIRRO"),
                          p);
    }
    // The customers come first and the names after them: nome(1) is the region or the zone, and
    // nome(2), by zone only, the district.
    return QList<ConsultaRelatorio>{consulta(sql, p)} + nomes;
}

// Groups break where CIDADE changes, so the rows must arrive city by city. The region query sorts
// by description and then by code, which also keeps two cities of the same name apart; the zone
// query holds a single city.
GrupoRelatorio RelatorioClienteCidades::grupo() const
{
    return porChave(QStringLiteral("CIDADE"));
}

void RelatorioClienteCidades::cabecalhoPagina(int pagina)
{
    CabecalhoPadrao c = RelatorioVendasBase::cabecalho();
    c.estiloTitulo = Estilo::Negrito;
    ImprimirCabecalhoPadrao(RELATORIO, pagina, c, contexto);
    semColunas(RELATORIO, 5);
    Linha = 5;
}

void RelatorioClienteCidades::inicioGrupo(const ReportRow &row)
{
    const QString cidade = QStringLiteral("CIDADE :") + zeros(row.valor(QStringLiteral("CIDADE")), 3)
                           + QStringLiteral("-") + txt(row, "DESCRICAO");
    if (zona_)
        RELATORIO.ImpF(Linha, 1, cidade + QStringLiteral("/") + nome(1) + QStringLiteral("/") + nome(2), Estilo::Negrito);
    else
        RELATORIO.ImpF(Linha, 1, cidade, Estilo::Negrito | Estilo::Expandido);
    regua(Linha + 1);
    Linha += 2;
    // Both counters belong to one city: detalhe raises them and fimGrupo prints them, so they must
    // start again at zero with each group.
    clientes_ = semPedido_ = 0;
}

void RelatorioClienteCidades::detalhe(const ReportRow &row)
{
    // Only "F" prints the CPF; any other value, an empty one included, prints the CNPJ.
    const bool fisica = txt(row, "PESSOA") == QLatin1String("F");
    RELATORIO.Imp(Linha, 1, QStringLiteral("Codigo    :") + zeros(row.valor(QStringLiteral("CLIENTE")), 5));
    RELATORIO.Imp(Linha, 60, QStringLiteral("Cadastro  :") + data(row.data(QStringLiteral("CADASTRO"))));
    RELATORIO.Imp(Linha + 1, 1, QStringLiteral("Nome/Razao:") + ajustar(txt(row, "RAZAO"), 40));
    RELATORIO.Imp(Linha + 1, 60,
                  fisica ? QStringLiteral("CPF       :") + ajustar(txt(row, "CPF"), 20)
                         : QStringLiteral("CNPJ      :") + ajustar(txt(row, "CNPJ"), 20));
    RELATORIO.Imp(Linha + 2, 1, QStringLiteral("Fantasia  :") + ajustar(txt(row, "FANTASIA"), 32));
    RELATORIO.Imp(Linha + 2, 60, QStringLiteral("Inscricao :") + ajustar(txt(row, "IE"), 20));
    RELATORIO.Imp(Linha + 3, 1, QStringLiteral("Endereco  :") + ajustar(txt(row, "ENDERECO"), 40));
    RELATORIO.Imp(Linha + 3, 60, QStringLiteral("Bairro    :") + ajustar(txt(row, "BAIRRO"), 25));
    RELATORIO.Imp(Linha + 4, 1, QStringLiteral("Contato   :") + ajustar(txt(row, "CONTATO"), 45));
    RELATORIO.Imp(Linha + 4, 60, QStringLiteral("Fone      :") + ajustar(txt(row, "FONEI") + QStringLiteral(" ") + txt(row, "FONEII"), 20));
    const Decimal total = row.numero(QStringLiteral("ULTIMO_PEDIDO_TOTAL"));
    const int b = Estilo::Negrito;
    RELATORIO.ImpF(Linha + 5, 1, QStringLiteral("Ult.Pedido:") + direita(txt(row, "ULTIMO_PEDIDO"), 7), b);
    RELATORIO.ImpF(Linha + 5, 35,
                   QStringLiteral("Emissao:") + direita(data(row.data(QStringLiteral("ULTIMO_PEDIDO_DATA"))), 10), b);
    RELATORIO.ImpF(Linha + 5, 60,
                   QStringLiteral("Valor     :") + direita(FormatarNaMascara(QStringLiteral("###,##0.00"), total), 11), b);
    Linha += 7;
    ++clientes_;
    // The test looks at the last order's total alone, so a customer whose total is zero counts as
    // without an order even if a number or date is printed on the card.
    if (total.isZero())
        ++semPedido_;
    ++Registros;
}

void RelatorioClienteCidades::fimGrupo()
{
    // a card that ends at the foot of the page leaves no room for the
    // city's end lines: they go to the next page
    reservarLinhas(2);
    regua(Linha);
    RELATORIO.ImpF(Linha + 1, 1, QString::number(clientes_) + QStringLiteral(" Registro(s)"), Estilo::Negrito);
    // With 3 of 12 customers lacking an order, the text reads 25%. The divisor cannot be zero
    // here, since detalhe raises clientes_ for every customer it counts in semPedido_.
    if (semPedido_ > 0) {
        RELATORIO.ImpF(Linha + 1, 40,
                       FormatFloat(QStringLiteral("0"), percentual(Decimal(semPedido_), Decimal(clientes_), 0))
                           + QStringLiteral("% DESTA CIDADE NAO FEZ PEDIDO"),
                       Estilo::Negrito);
        // These three lines add to the two below: from Linha 30, the next city starts at 35 when
        // the percentage is printed and at 32 when it is not.
        Linha += 3;
    }
    Linha += 2;
}

// ------------------------------------------------------------ TRELCLIENTE_MARCA

QStringList RelatorioClientesMarca::cabecalhoColunas() const
{
    // Two heading lines read as one: NUMERO and DATA on the first stand over PEDIDO and PEDIDO on
    // the second. They are longer than 96 characters, hence the condensed column style set in
    // cabecalho.
    return {QStringLiteral("                                                                                            "
                           "            NUMERO   DATA                   "),
            QStringLiteral("CODIGO  RAZAO SOCIAL                                    FONE             CONTATO            "
                           "            PEDIDO   PEDIDO       DIA       ")};
}

QList<ConsultaRelatorio> RelatorioClientesMarca::consultas() const
{
    QVariantMap p = parametrosBase();
    p.insert(QStringLiteral("VENDEDOR"), codigo(QStringLiteral("VENDEDOR")));
    p.insert(QStringLiteral("CIDADE"), codigo(QStringLiteral("CIDADE")));
    p.insert(QStringLiteral("MARCA"), codigo(QStringLiteral("MARCA")));
    // EXISTS lists a customer once, however many items of the brand were bought from the
    // salesperson in the period. The order number and date shown come from the customer's
    // register, so they are those of the last order recorded there, which may be of another brand
    // or salesperson. Within the city, the oldest last order comes first.
    const QString sql = QStringLiteral(
        "SELECT C.CLIENTE, C.CIDADE, CI.DESCRICAO AS NOME_CIDADE, C.RAZAO, C.FONEI, C.ENDERECO, C.BAIRRO, C.CONTATO, "
        "C.ULTIMO_PEDIDO AS PEDIDO, C.ULTIMO_PEDIDO_DATA AS EMISSAO FROM CLIENTE C JOIN CIDADE CI ON CI.CIDADE = "
        "C.CIDADE WHERE C.CIDADE = :CIDADE AND C.ATIVO = 'S' AND EXISTS (SELECT 1")
                        + itensDoPeriodo() + QStringLiteral("WHERE") + pedidosDoPeriodo()
                        + QStringLiteral("AND P.CLIENTE = C.CLIENTE AND P.VENDEDOR = :VENDEDOR AND PR.MARCA = :MARCA) "
                                         "ORDER BY CI.DESCRICAO, C.CIDADE, C.ULTIMO_PEDIDO_DATA, C.CLIENTE");
    return {consulta(sql, p), consultaNome(QStringLiteral("VENDEDOR")),
            consultaNome(QStringLiteral("CIDADE")),
            consultaNome(QStringLiteral("MARCA"))};
}

GrupoRelatorio RelatorioClientesMarca::grupo() const
{
    return porChave(QStringLiteral("CIDADE"));
}

CabecalhoPadrao RelatorioClientesMarca::cabecalho() const
{
    CabecalhoPadrao c = RelatorioVendasBase::cabecalho();
    // nomeTabela is the position of the name's query in consultas: 1 salesperson, 2 city, 3 brand.
    // A change of order there must be followed here.
    auto linha = [this](const char *rotulo, const char *parametro, int nomeTabela) {
        return LinhaCabecalho{QString::fromLatin1(rotulo) + zeros(codigo(QString::fromLatin1(parametro)), 4)
                                  + QStringLiteral("-") + ajustar(nome(nomeTabela), 30),
                              Estilo::Normal};
    };
    c.linhasExtras << linha("VENDEDOR : ", "VENDEDOR", 1) << linha("CIDADE   : ", "CIDADE", 2)
                   << linha("MARCA    : ", "MARCA", 3);
    c.estiloColunas = Estilo::Cpi17;
    return c;
}

void RelatorioClientesMarca::inicioGrupo(const ReportRow &row)
{
    // The page is checked before the city's name is written, as the name takes two lines: its own
    // and a blank one.
    verificarPagina();
    RELATORIO.ImpF(Linha, 1, txt(row, "NOME_CIDADE"), Estilo::Negrito | Estilo::Expandido);
    Linha += 2;
}

void RelatorioClientesMarca::detalhe(const ReportRow &row)
{
    const int f = Estilo::Cpi17;
    const QDate emissao = row.data(QStringLiteral("EMISSAO"));
    RELATORIO.ImpF(Linha, 1, zeros(row.valor(QStringLiteral("CLIENTE")), 5), f);
    // The spacing relies on the condensed type: 40 characters from column 6 would run past column
    // 40, where the telephone starts, if printed at normal width.
    RELATORIO.ImpF(Linha, 6, ajustar(txt(row, "RAZAO"), 40), f);
    RELATORIO.ImpF(Linha, 40, ajustar(txt(row, "FONEI"), 15), f);
    RELATORIO.ImpF(Linha, 52, ajustar(txt(row, "CONTATO"), 25), f);
    RELATORIO.ImpF(Linha, 73, direita(txt(row, "PEDIDO"), 7), f);
    RELATORIO.ImpF(Linha, 80, data(emissao), f);
    // Without a valid date there is nothing to count from, so the days are left out. An order made
    // 14 days ago prints " 14 dia(s)"; unlike in the cards by salesperson, an order made today
    // shows 0 and long gaps are not cut off.
    if (emissao.isValid())
        RELATORIO.ImpF(Linha, 89, direita(QString::number(emissao.daysTo(hoje())), 3) + QStringLiteral(" dia(s)"), f);
    ++Registros;
    ++Linha;
}

void RelatorioClientesMarca::linhasFinais()
{
    regua(Linha);
    // The count is padded to three digits, so 7 customers print as "007 CLIENTE(S)".
    RELATORIO.ImpF(Linha + 1, 1, zeros(Registros, 3) + QStringLiteral(" CLIENTE(S)"), Estilo::Negrito);
    Linha += 2;
}
