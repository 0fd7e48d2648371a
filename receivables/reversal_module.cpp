#include "reversal_module.h"

#include "settlement_module.h"

#include "core/data/connection.h"
#include "core/data/query.h"

BaixaEstorno LerBaixaEstorno(Connection &c, int empresa, int numero)
{
    Query q(&c);
    q.setSQL(QStringLiteral(
        "SELECT B.NUMERO, B.FATURA, B.VALOR_RECEBIDO, B.DATA_RECEBIMENTO, R.CLIENTE, CL.RAZAO, R.TITULO, "
        "PA.PARCELA, PA.VENCIMENTO, PA.VALOR FROM RECEBER_BAIXA B "
        "JOIN RECEBER_PARCELA PA ON PA.FATURA = B.FATURA JOIN RECEBER R ON R.RECEBER = PA.RECEBER "
        "LEFT JOIN CLIENTE CL ON CL.CLIENTE = R.CLIENTE "
        "WHERE B.EMPRESA = :EMPRESA AND B.NUMERO = :NUMERO AND R.EMPRESA = :EMPRESA"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("NUMERO"), numero);
    q.Open();
    BaixaEstorno b;
    if (q.IsEmpty())
        return b;
    b.existe = true;
    b.numero = int(dbvalue::toInt(q.value(QStringLiteral("NUMERO"))));
    b.fatura = int(dbvalue::toInt(q.value(QStringLiteral("FATURA"))));
    b.valorRecebido = dbvalue::toDecimal(q.value(QStringLiteral("VALOR_RECEBIDO")));
    b.dataRecebimento = dbvalue::toDate(q.value(QStringLiteral("DATA_RECEBIMENTO")));
    b.cliente = QString::number(dbvalue::toInt(q.value(QStringLiteral("CLIENTE")))) + QLatin1Char('-') +
                dbvalue::toString(q.value(QStringLiteral("RAZAO"))).trimmed();
    b.titulo = dbvalue::toString(q.value(QStringLiteral("TITULO"))).trimmed();
    b.parcela = int(dbvalue::toInt(q.value(QStringLiteral("PARCELA"))));
    b.vencimento = dbvalue::toDate(q.value(QStringLiteral("VENCIMENTO")));
    b.valor = dbvalue::toDecimal(q.value(QStringLiteral("VALOR")));
    return b;
}

bool EstornarBaixa(Connection &c, int empresa, int numero)
{
    TransactionScope ts(c);
    const BaixaEstorno antes = LerBaixaEstorno(c, empresa, numero);
    if (!antes.existe || !TravarParcela(c, empresa, antes.fatura))
        return false;
    // read again under the locks: another workstation may have reversed it
    const BaixaEstorno b = LerBaixaEstorno(c, empresa, numero);
    if (!b.existe)
        return false;

    Query postados(&c);
    postados.setSQL(QStringLiteral("SELECT CONTABIL, CAIXA FROM RECEBER_BAIXA_LANCAMENTO WHERE NUMERO = :NUMERO "
                                   "ORDER BY ORDEM"));
    postados.setParam(QStringLiteral("NUMERO"), numero);
    postados.Open();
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
    parcela.setSQL(QStringLiteral("UPDATE RECEBER_PARCELA SET VALOR_RECEBIDO = COALESCE(VALOR_RECEBIDO, 0) - "
                                  ":VALOR_RECEBIDO WHERE FATURA = :FATURA"));
    parcela.setParam(QStringLiteral("VALOR_RECEBIDO"), QVariant::fromValue(b.valorRecebido));
    parcela.setParam(QStringLiteral("FATURA"), b.fatura);
    parcela.ExecSQL();

    Query ligacao(&c);
    ligacao.setSQL(QStringLiteral("DELETE FROM RECEBER_BAIXA_LANCAMENTO WHERE NUMERO = :NUMERO"));
    ligacao.setParam(QStringLiteral("NUMERO"), numero);
    ligacao.ExecSQL();
    Query baixa(&c);
    baixa.setSQL(QStringLiteral("delete from receber_baixa where numero = :numero and empresa = :empresa"));
    baixa.setParam(QStringLiteral("numero"), numero);
    baixa.setParam(QStringLiteral("empresa"), empresa);
    baixa.ExecSQL();
    ts.commit();
    return true;
}

std::vector<BaixaDaFatura> LerBaixasDaFatura(Connection &c, int empresa, int fatura)
{
    Query q(&c);
    q.setSQL(QStringLiteral(
        "SELECT B.NUMERO AS NUMERO_BAIXA, B.DATA_RECEBIMENTO, R.EMISSAO, PA.VENCIMENTO, B.JUROS, B.DESCONTOS, "
        "B.VALOR_RECEBIDO, E.DESCRICAO AS ESPECIE, B.CHEQUE, CC.CONTA_CORRENTE, PC.DESCRICAO AS PLANO_CONTAS, "
        "B.HISTORICO, B.LACTO_DATA, B.LACTO_HORA, B.LACTO_USUARIO, B.LACTO_TERMINAL FROM RECEBER_BAIXA B "
        "JOIN RECEBER_PARCELA PA ON PA.FATURA = B.FATURA JOIN RECEBER R ON R.RECEBER = PA.RECEBER "
        "JOIN CONTA_CORRENTE CC ON CC.EMPRESA = B.EMPRESA AND CC.CODIGO = B.CONTA_CORRENTE "
        "JOIN PLANO_CONTAS PC ON PC.EMPRESA = B.EMPRESA AND PC.CODIGO = B.PLANO_CONTAS "
        "JOIN ESPECIE E ON E.ESPECIE = B.ESPECIE "
        "WHERE B.FATURA = :FATURA AND B.EMPRESA = :EMPRESA ORDER BY B.NUMERO, B.DATA_RECEBIMENTO"));
    q.setParam(QStringLiteral("FATURA"), fatura);
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.Open();
    std::vector<BaixaDaFatura> r;
    for (int i = 0; i < q.RecordCount(); ++i) {
        auto v = [&](const char *campo) { return q.value(QString::fromLatin1(campo), i); };
        BaixaDaFatura b;
        b.numero = int(dbvalue::toInt(v("NUMERO_BAIXA")));
        b.dataRecebimento = dbvalue::toDate(v("DATA_RECEBIMENTO"));
        b.emissao = dbvalue::toDate(v("EMISSAO"));
        b.vencimento = dbvalue::toDate(v("VENCIMENTO"));
        b.atraso = int(b.vencimento.daysTo(b.dataRecebimento));
        b.juros = dbvalue::toDecimal(v("JUROS"));
        b.descontos = dbvalue::toDecimal(v("DESCONTOS"));
        b.valorRecebido = dbvalue::toDecimal(v("VALOR_RECEBIDO"));
        b.total = b.valorRecebido + b.juros - b.descontos;
        b.especie = dbvalue::toString(v("ESPECIE")).trimmed();
        b.cheque = int(dbvalue::toInt(v("CHEQUE")));
        b.contaCorrente = dbvalue::toString(v("CONTA_CORRENTE")).trimmed();
        b.planoContas = dbvalue::toString(v("PLANO_CONTAS")).trimmed();
        b.historico = dbvalue::toString(v("HISTORICO")).trimmed();
        b.lactoData = dbvalue::toDate(v("LACTO_DATA"));
        b.lactoHora = v("LACTO_HORA").toTime().toString(QStringLiteral("hh:mm:ss"));
        b.lactoUsuario = dbvalue::toString(v("LACTO_USUARIO")).trimmed();
        b.lactoTerminal = dbvalue::toString(v("LACTO_TERMINAL")).trimmed();
        r.push_back(b);
    }
    return r;
}
