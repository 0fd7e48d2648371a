#include "reversal_module.h"

#include "settlement_module.h"

#include "core/data/connection.h"
#include "core/data/query.h"

#include <QTime>

BaixaPagarEstorno LerBaixaPagarEstorno(Connection &c, int empresa, int numero)
{
    Query q(&c);
    q.setSQL(QStringLiteral(
        "SELECT B.NUMERO, B.FATURA, B.VALOR_PAGO, B.DATA_PAGAMENTO, P.FORNECEDOR, F.RAZAO, P.TITULO, PA.PARCELA, "
        "PA.VENCIMENTO, PA.VALOR FROM PAGAR_BAIXA B JOIN PAGAR_PARCELA PA ON PA.FATURA = B.FATURA "
        "JOIN PAGAR P ON P.PAGAR = PA.PAGAR LEFT JOIN FORNECEDOR F ON F.FORNECEDOR = P.FORNECEDOR "
        "WHERE B.EMPRESA = :EMPRESA AND B.NUMERO = :NUMERO AND P.EMPRESA = :EMPRESA"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("NUMERO"), numero);
    q.Open();
    BaixaPagarEstorno b;
    if (q.IsEmpty())
        return b;
    auto v = [&](const char *campo) { return q.value(QString::fromLatin1(campo)); };
    b.existe = true;
    b.numero = int(dbvalue::toInt(v("NUMERO")));
    b.fatura = int(dbvalue::toInt(v("FATURA")));
    b.valorPago = dbvalue::toDecimal(v("VALOR_PAGO"));
    b.dataPagamento = dbvalue::toDate(v("DATA_PAGAMENTO"));
    b.fornecedor = QString::number(dbvalue::toInt(v("FORNECEDOR"))) + QLatin1Char('-') +
                   dbvalue::toString(v("RAZAO")).trimmed();
    b.titulo = dbvalue::toString(v("TITULO")).trimmed();
    b.parcela = int(dbvalue::toInt(v("PARCELA")));
    b.vencimento = dbvalue::toDate(v("VENCIMENTO"));
    b.valor = dbvalue::toDecimal(v("VALOR"));
    return b;
}

bool EstornarBaixaPagar(Connection &c, int empresa, int numero)
{
    TransactionScope ts(c);
    const BaixaPagarEstorno antes = LerBaixaPagarEstorno(c, empresa, numero);
    if (!antes.existe || !TravarParcelaPagar(c, empresa, antes.fatura))
        return false;
    // read again under the lock: another workstation may have reversed it
    const BaixaPagarEstorno b = LerBaixaPagarEstorno(c, empresa, numero);
    if (!b.existe)
        return false;

    Query postados(&c);
    postados.setSQL(QStringLiteral("SELECT CONTABIL, CAIXA FROM PAGAR_BAIXA_LANCAMENTO WHERE NUMERO = :NUMERO "
                                   "ORDER BY ORDEM"));
    postados.setParam(QStringLiteral("NUMERO"), numero);
    postados.Open();
    // the cheque that paid it goes with the reversal unless the bank has cleared it
    Query compensado(&c);
    compensado.setSQL(QStringLiteral("SELECT FIRST 1 C.CHEQUE FROM PAGAR_BAIXA_LANCAMENTO L JOIN CAIXA C ON "
                                     "C.NUMERO = L.CAIXA AND C.EMPRESA = :EMPRESA WHERE L.NUMERO = :NUMERO AND "
                                     "C.CHEQUE IS NOT NULL AND C.CONCILIADO = 'S'"));
    compensado.setParam(QStringLiteral("EMPRESA"), empresa);
    compensado.setParam(QStringLiteral("NUMERO"), numero);
    compensado.Open();
    if (!compensado.IsEmpty())
        throw BaixaPagarRecusada(QStringLiteral("Atenção: O cheque %1 desse pagamento já foi compensado; o estorno "
                                                "não pode ser feito !")
                                     .arg(dbvalue::toString(compensado.value(QStringLiteral("CHEQUE"))).trimmed()));
    Query caixa(&c);
    caixa.setSQL(QStringLiteral("DELETE FROM CAIXA WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"));
    Query contabil(&c);
    contabil.setSQL(QStringLiteral("DELETE FROM CONTABIL WHERE EMPRESA = :EMPRESA AND LANCAMENTO = :LANCAMENTO"));
    for (int r = 0; r < postados.RecordCount(); ++r) {
        const QVariant numeroCaixa = postados.value(QStringLiteral("CAIXA"), r);
        if (!dbvalue::isNull(numeroCaixa)) {
            caixa.setParam(QStringLiteral("EMPRESA"), empresa);
            caixa.setParam(QStringLiteral("NUMERO"), numeroCaixa);
            caixa.ExecSQL();
        }
        const QVariant lancamento = postados.value(QStringLiteral("CONTABIL"), r);
        if (!dbvalue::isNull(lancamento)) {
            contabil.setParam(QStringLiteral("EMPRESA"), empresa);
            contabil.setParam(QStringLiteral("LANCAMENTO"), lancamento);
            contabil.ExecSQL();
        }
    }

    Query parcela(&c);
    parcela.setSQL(QStringLiteral("UPDATE PAGAR_PARCELA SET VALOR_PAGO = COALESCE(VALOR_PAGO, 0) - :VALOR_PAGO "
                                  "WHERE FATURA = :FATURA"));
    parcela.setParam(QStringLiteral("VALOR_PAGO"), QVariant::fromValue(b.valorPago));
    parcela.setParam(QStringLiteral("FATURA"), b.fatura);
    parcela.ExecSQL();

    // the postings' list goes with the settlement row
    Query baixa(&c);
    baixa.setSQL(QStringLiteral("DELETE FROM PAGAR_BAIXA WHERE NUMERO = :NUMERO AND EMPRESA = :EMPRESA"));
    baixa.setParam(QStringLiteral("NUMERO"), numero);
    baixa.setParam(QStringLiteral("EMPRESA"), empresa);
    baixa.ExecSQL();
    ts.commit();
    return true;
}

std::vector<BaixaPagarDaFatura> LerBaixasDaFaturaPagar(Connection &c, int empresa, int fatura)
{
    Query q(&c);
    q.setSQL(QStringLiteral(
        "SELECT B.NUMERO AS NUMERO_BAIXA, B.DATA_PAGAMENTO, P.EMISSAO, PA.VENCIMENTO, B.JUROS, B.DESCONTOS, "
        "B.VALOR_PAGO, E.DESCRICAO AS ESPECIE, B.CHEQUE, B.CONTA_CORRENTE AS CODIGO_CONTA, CC.CONTA_CORRENTE, "
        "PC.DESCRICAO AS PLANO_CONTAS, B.HISTORICO, B.LACTO_DATA, B.LACTO_HORA, B.LACTO_USUARIO, B.LACTO_TERMINAL "
        "FROM PAGAR_BAIXA B JOIN PAGAR_PARCELA PA ON PA.FATURA = B.FATURA JOIN PAGAR P ON P.PAGAR = PA.PAGAR "
        "JOIN CONTA_CORRENTE CC ON CC.EMPRESA = B.EMPRESA AND CC.CODIGO = B.CONTA_CORRENTE "
        "JOIN PLANO_CONTAS PC ON PC.EMPRESA = B.EMPRESA AND PC.CODIGO = B.PLANO_CONTAS "
        "JOIN ESPECIE E ON E.ESPECIE = B.ESPECIE "
        "WHERE B.FATURA = :FATURA AND B.EMPRESA = :EMPRESA ORDER BY B.NUMERO, B.DATA_PAGAMENTO"));
    q.setParam(QStringLiteral("FATURA"), fatura);
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.Open();
    std::vector<BaixaPagarDaFatura> r;
    for (int i = 0; i < q.RecordCount(); ++i) {
        auto v = [&](const char *campo) { return q.value(QString::fromLatin1(campo), i); };
        auto t = [&](const char *campo) { return dbvalue::toString(v(campo)).trimmed(); };
        BaixaPagarDaFatura b;
        b.numero = int(dbvalue::toInt(v("NUMERO_BAIXA")));
        b.dataPagamento = dbvalue::toDate(v("DATA_PAGAMENTO"));
        b.emissao = dbvalue::toDate(v("EMISSAO"));
        b.vencimento = dbvalue::toDate(v("VENCIMENTO"));
        b.atraso = int(b.vencimento.daysTo(b.dataPagamento));
        b.juros = dbvalue::toDecimal(v("JUROS"));
        b.descontos = dbvalue::toDecimal(v("DESCONTOS"));
        b.valorPago = dbvalue::toDecimal(v("VALOR_PAGO"));
        b.total = b.valorPago + b.juros - b.descontos;
        b.especie = t("ESPECIE");
        b.cheque = int(dbvalue::toInt(v("CHEQUE")));
        b.codigoConta = int(dbvalue::toInt(v("CODIGO_CONTA")));
        b.contaCorrente = t("CONTA_CORRENTE").left(10);
        b.planoContas = t("PLANO_CONTAS");
        b.historico = t("HISTORICO");
        b.lactoData = dbvalue::toDate(v("LACTO_DATA"));
        b.lactoHora = v("LACTO_HORA").toTime().toString(QStringLiteral("hh:mm:ss"));
        b.lactoUsuario = t("LACTO_USUARIO");
        b.lactoTerminal = t("LACTO_TERMINAL");
        r.push_back(b);
    }
    return r;
}
