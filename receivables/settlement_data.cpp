/*
 * Reads what the settlement form needs, one query per function, and returns plain structs or a
 * number. A row that is not found is no error: the struct comes back with its defaults, and where
 * it has an existe flag that stays false, so callers test the flag before using the rest. The
 * queries filter by company as well as by key, so a number belonging to another company reads as
 * not found.
 */
#include "settlement_data.h"

#include "core/data/named_statement.h"

#include <QTime>

namespace
{

using Leitura = sql_nomeado::LinhaLida;

} // namespace

FaturaBaixa LerFaturaBaixa(Connection &c, int empresa, int fatura)
{
    // The join to RECEBER is an inner one because the company is stored on the title, not on the
    // instalment. Customer, payment plan and species are left joins, so a bill whose title lacks
    // one of them is still found. The two aliases keep the species' account and the customer's
    // chart account apart from the title's own columns.
    Leitura l(c, QStringLiteral(
                     "SELECT R.RECEBER, R.EMISSAO, R.CLIENTE, R.PEDIDO, R.ESPECIE, R.PLANO_CONTAS, "
                     "E.CONTA_CORRENTE AS CONTA_ESPECIE, C.RAZAO, R.TITULO, PA.PARCELA, F.PARCELAS, F.JURO_MORA, "
                     "PA.VALOR, PA.VALOR_RECEBIDO, PA.VENCIMENTO, PA.VALOR_DESCONTO, C.PLANO_CONTAS AS PLANO_CLIENTE "
                     "FROM RECEBER_PARCELA PA JOIN RECEBER R ON R.RECEBER = PA.RECEBER "
                     "LEFT JOIN CLIENTE C ON C.CLIENTE = R.CLIENTE LEFT JOIN FORMAPGTO F ON F.FORMAPGTO = R.PLANO "
                     "LEFT JOIN ESPECIE E ON E.ESPECIE = R.ESPECIE "
                     "WHERE PA.FATURA = :FATURA AND R.EMPRESA = :EMPRESA"));
    FaturaBaixa f;
    if (!l.p("FATURA", fatura).p("EMPRESA", empresa).abrir())
        return f;
    f.existe = true;
    f.fatura = fatura;
    f.receber = l.i("RECEBER");
    f.emissao = l.data("EMISSAO");
    f.cliente = l.i("CLIENTE");
    f.pedido = l.i("PEDIDO");
    f.especie = l.i("ESPECIE");
    f.planoContas = l.i("PLANO_CONTAS");
    f.contaEspecie = l.i("CONTA_ESPECIE");
    f.razao = l.t("RAZAO");
    f.titulo = l.t("TITULO");
    f.parcela = l.i("PARCELA");
    f.parcelas = l.i("PARCELAS");
    f.juroMora = l.d("JURO_MORA");
    f.valor = l.d("VALOR");
    f.recebido = l.d("VALOR_RECEBIDO");
    f.vencimento = l.data("VENCIMENTO");
    f.valorDesconto = l.d("VALOR_DESCONTO");
    f.planoCliente = l.i("PLANO_CLIENTE");
    return f;
}

PlanosEmpresaBaixa LerPlanosEmpresaBaixa(Connection &c, int empresa)
{
    Leitura l(c, QStringLiteral("SELECT PLANO_BAIXA_RECEBER, PLANO_DESCONTO_RECEBER, PLANO_JURO_RECEBER, "
                                "PLANO_TARIFA_RECEBER FROM EMPRESA "
                                "WHERE EMPRESA = :EMPRESA"));
    PlanosEmpresaBaixa p;
    // A missing company row leaves the four accounts at 0.
    if (!l.p("EMPRESA", empresa).abrir())
        return p;
    p.baixa = l.i("PLANO_BAIXA_RECEBER");
    p.desconto = l.i("PLANO_DESCONTO_RECEBER");
    p.juro = l.i("PLANO_JURO_RECEBER");
    p.tarifa = l.i("PLANO_TARIFA_RECEBER");
    return p;
}

int PesquisarNF(Connection &c, int empresa, int pedido)
{
    // An order number of 0 means the title came from no order, so the query is skipped.
    if (!pedido)
        return 0;
    Leitura l(c, QStringLiteral("select nf.nf from nf_saida nf  where nf.empresa   = :empresa and nf.pedido    = :pedido "
                                " and nf.cancelada <> 'S' "));
    if (!l.p("empresa", empresa).p("pedido", pedido).abrir())
        return 0;
    return l.i("NF");
}

BaixaMostrada LerBaixaMostrada(Connection &c, int empresa, int numero)
{
    Leitura l(c, QStringLiteral("SELECT * FROM RECEBER_BAIXA WHERE NUMERO = :NUMERO_BAIXA AND EMPRESA = :EMPRESA"));
    BaixaMostrada b;
    if (!l.p("NUMERO_BAIXA", numero).p("EMPRESA", empresa).abrir())
        return b;
    b.existe = true;
    b.numero = l.i("NUMERO");
    b.fatura = l.i("FATURA");
    b.atraso = l.i("ATRASO");
    b.especie = l.i("ESPECIE");
    b.contaCorrente = l.i("CONTA_CORRENTE");
    b.cheque = l.i("CHEQUE");
    b.planoContas = l.i("PLANO_CONTAS");
    b.valorRecebido = l.d("VALOR_RECEBIDO");
    b.juros = l.d("JUROS");
    b.descontos = l.d("DESCONTOS");
    b.dataRecebimento = l.data("DATA_RECEBIMENTO");
    b.historico = l.t("HISTORICO");
    b.usuario = l.t("LACTO_USUARIO");
    b.terminal = l.t("LACTO_TERMINAL");
    b.lactoData = l.data("LACTO_DATA");
    // Read from the query itself because the form wants the time as text; a null LACTO_HORA
    // becomes an invalid QTime, whose text is empty.
    b.lactoHora = l.q.value(QStringLiteral("LACTO_HORA")).toTime().toString(QStringLiteral("hh:mm:ss"));
    return b;
}
