/*
 * Prints a line per customer under city headings, marks SIM where the query found an order number
 * for the period, and counts both outcomes. The counts run at two levels: configurar zeroes the
 * overall ones, inicioGrupo the city's, and detalhe raises both together, so at each level
 * customers equal positivados plus negativados. fimGrupo and linhasFinais print their level
 * through linhaContagem. Linha is the shared print position that each step moves on for the next,
 * and the groups depend on the query's city order.
 */
#include "positivado_report.h"

#include "core/data/query.h"
#include "core/report/format_float.h"

const QString &RelatorioClientePositivado::sqlClientes(bool todos)
{
    // Without a matching order MAX gives NULL and the customer still comes out as a row, which an
    // inner join to PEDIDO would drop.
    static const QString base = QStringLiteral(
        "SELECT C.CLIENTE, C.RAZAO, C.FANTASIA, C.ENDERECO, C.BAIRRO, C.CIDADE, C.CEP, CI.DESCRICAO AS NOME_CIDADE, "
        "CI.UF, C.FONEI, C.CONTATO, C.ULTIMO_PEDIDO AS PEDIDO, C.ULTIMO_PEDIDO_DATA AS EMISSAO, "
        "(SELECT MAX(P.PEDIDO) FROM PEDIDO P WHERE P.EMPRESA = :EMPRESA AND P.CLIENTE = C.CLIENTE "
        "AND P.SITUACAO = :SITUACAO AND P.EMISSAO BETWEEN :INICIO AND :FINAL) AS ULTIMO_PEDIDO "
        "FROM CLIENTE C JOIN CIDADE CI ON CI.CIDADE = C.CIDADE ");
    // C.CIDADE follows the name to keep two cities of the same name apart: otherwise their
    // customers would mix by RAZAO and the CIDADE key of grupo() would change back and forth.
    static const QString ordem = QStringLiteral("ORDER BY CI.DESCRICAO, C.CIDADE, C.RAZAO, C.CLIENTE");
    static const QString vendedor = base + QStringLiteral("WHERE C.VENDEDOR = :VENDEDOR ") + ordem;
    static const QString todosSql = base + ordem;
    return todos ? todosSql : vendedor;
}

QString RelatorioClientePositivado::textoPercentual(int parte, int todo)
{
    // 1 of 3 gives " = 33%"; the final 0 of the mask keeps a digit for a zero share, " = 0%".
    return QStringLiteral(" = ") + FormatFloat(QStringLiteral("##0"), percentual(Decimal(parte), Decimal(todo), 0))
           + QStringLiteral("%");
}

QStringList RelatorioClientePositivado::cabecalhoColunas() const
{
    return {QStringLiteral("                                                                                  "
                           "                      Último                          "),
            QStringLiteral("Codigo  Razao Social                                    Fone             Contato    "
                           "                    Pedido                Positivado")};
}

QList<ConsultaRelatorio> RelatorioClientePositivado::consultas() const
{
    QVariantMap p = parametrosBase();
    p.insert(QStringLiteral("VENDEDOR"), codigo(QStringLiteral("VENDEDOR")));
    // The name query must stay second: cabecalho() takes the salesperson's name by position, with
    // nome(1).
    return {consulta(sqlClientes(todosClientes()), p),
            consultaNome(QStringLiteral("VENDEDOR"))};
}

GrupoRelatorio RelatorioClientePositivado::grupo() const
{
    return porChave(QStringLiteral("CIDADE"));
}

CabecalhoPadrao RelatorioClientePositivado::cabecalho() const
{
    CabecalhoPadrao c = RelatorioVendasBase::cabecalho();
    c.linhasExtras << LinhaCabecalho{QStringLiteral("Vendedor : ") + zeros(codigo(QStringLiteral("VENDEDOR")), 3)
                                         + QStringLiteral("-") + ajustar(nome(1), 30),
                                     Estilo::Normal};
    c.estiloColunas = Estilo::Cpi17;
    return c;
}

void RelatorioClientePositivado::configurar(TextReport &)
{
    clientes_ = positivados_ = negativados_ = 0;
}

void RelatorioClientePositivado::inicioGrupo(const ReportRow &row)
{
    if (Linha > 63)
        RELATORIO.Novapagina();
    RELATORIO.ImpF(Linha, 1, row.texto(QStringLiteral("NOME_CIDADE")).trimmed() + QStringLiteral("-")
                                 + row.texto(QStringLiteral("UF")).trimmed(),
                   Estilo::Negrito | Estilo::Expandido);
    Linha += 2;
    cidClientes_ = cidPositivados_ = cidNegativados_ = 0;
}

void RelatorioClientePositivado::detalhe(const ReportRow &row)
{
    const int f = Estilo::Cpi17;
    RELATORIO.ImpF(Linha, 1, zeros(row.valor(QStringLiteral("CLIENTE")), 5), f);
    RELATORIO.ImpF(Linha, 6, ajustar(row.texto(QStringLiteral("RAZAO")).trimmed(), 40), f);
    RELATORIO.ImpF(Linha, 40, ajustar(row.texto(QStringLiteral("FONEI")).trimmed(), 15), f);
    RELATORIO.ImpF(Linha, 52, ajustar(row.texto(QStringLiteral("CONTATO")).trimmed(), 25), f);
    // ULTIMO_PEDIDO is the subquery's alias here, the highest order of the period; the customer's
    // own C.ULTIMO_PEDIDO comes back as PEDIDO and has no say in the mark.
    const Decimal ultimo = row.numero(QStringLiteral("ULTIMO_PEDIDO"));
    if (ultimo < Decimal(1)) {
        RELATORIO.ImpF(Linha, 94, QStringLiteral("   "), f);
        ++cidNegativados_;
        ++negativados_;
    } else {
        RELATORIO.ImpF(Linha, 73, direita(ultimo.toString(), 7), f);
        RELATORIO.ImpF(Linha, 94, QStringLiteral("SIM"), f);
        ++cidPositivados_;
        ++positivados_;
    }
    ++cidClientes_;
    ++clientes_;
    ++Registros;
    ++Linha;
}

void RelatorioClientePositivado::linhaContagem(int linha, int total, int pos, int neg, bool semprePercentual,
                                               int estilos)
{
    RELATORIO.ImpF(linha, 1, zeros(total, 3) + QStringLiteral(" CLIENTE(S)"), estilos);
    RELATORIO.ImpF(linha, 30, zeros(pos, 3) + QStringLiteral(" POSITIVADO(S)"), estilos);
    // total > 0 keeps the division away from zero. A city with 3 customers and no positivado
    // prints no share beside 000 but " = 100%" beside 003; the overall line would print " = 0%" as
    // well.
    if (semprePercentual ? total > 0 : pos > 0)
        RELATORIO.ImpF(linha, 47, textoPercentual(pos, total), estilos);
    RELATORIO.ImpF(linha, 65, zeros(neg, 3) + QStringLiteral(" NEGATIVADO(S)"), estilos);
    if (semprePercentual ? total > 0 : neg > 0)
        RELATORIO.ImpF(linha, 82, textoPercentual(neg, total), estilos);
}

void RelatorioClientePositivado::fimGrupo()
{
    // the city's end lines stay on the page (with 65 as the customers'
    // limit they would pass line 66)
    reservarLinhas(2);
    // Rule on Linha, counts on the next line, then one blank line before the next city.
    regua(Linha);
    linhaContagem(Linha + 1, cidClientes_, cidPositivados_, cidNegativados_, false, Estilo::Normal);
    Linha += 3;
}

void RelatorioClientePositivado::linhasFinais()
{
    if (Linha > 59)
        RELATORIO.Novapagina();
    linhaContagem(Linha, clientes_, positivados_, negativados_, true, Estilo::Negrito);
    Linha += 1;
}
