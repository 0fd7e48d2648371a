#include "settlement_module.h"

#include "payable_numbers.h"

#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "accounting/journal.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/utils/text_routines.h"

#include <QDateTime>

namespace
{

QVariant opcional(int codigo) { return codigo ? QVariant(codigo) : QVariant(); }

void parametros(Query &q, int empresa, int fatura)
{
    q.setParam(QStringLiteral("FATURA"), fatura);
    q.setParam(QStringLiteral("EMPRESA"), empresa);
}

} // namespace

bool TravarParcelaPagar(Connection &c, int empresa, int fatura)
{
    Query q(&c);
    q.setSQL(QStringLiteral("UPDATE PAGAR_PARCELA SET FATURA = FATURA WHERE FATURA = :FATURA AND PAGAR IN "
                            "(SELECT P.PAGAR FROM PAGAR P WHERE P.EMPRESA = :EMPRESA)"));
    parametros(q, empresa, fatura);
    return ExecutarAguardando(q) > 0;
}

FaturaPagarBaixa LerFaturaPagar(Connection &c, int empresa, int fatura)
{
    Query q(&c);
    q.setSQL(QStringLiteral(
        "SELECT P.PAGAR, P.EMISSAO, P.FORNECEDOR, F.RAZAO, F.EMAIL, F.PLANO_CONTAS AS PLANO_FORNECEDOR, P.TITULO, "
        "P.ESPECIE, P.PLANO_CONTAS, E.CONTA_CORRENTE AS CONTA_ESPECIE, P.CENTROCUSTO, PA.PARCELA, P.PARCELAS, "
        "FP.JURO_MORA, PA.VALOR, PA.VALOR_PAGO, PA.VALOR_DESCONTO, PA.VENCIMENTO "
        "FROM PAGAR_PARCELA PA JOIN PAGAR P ON P.PAGAR = PA.PAGAR "
        "LEFT JOIN FORNECEDOR F ON F.FORNECEDOR = P.FORNECEDOR LEFT JOIN FORMAPGTO FP ON FP.FORMAPGTO = P.PLANO "
        "LEFT JOIN ESPECIE E ON E.ESPECIE = P.ESPECIE WHERE PA.FATURA = :FATURA AND P.EMPRESA = :EMPRESA"));
    parametros(q, empresa, fatura);
    q.Open();
    FaturaPagarBaixa f;
    if (q.IsEmpty())
        return f;
    auto t = [&](const char *c) { return dbvalue::toString(q.value(QString::fromLatin1(c))).trimmed(); };
    auto i = [&](const char *c) { return int(dbvalue::toInt(q.value(QString::fromLatin1(c)))); };
    auto d = [&](const char *c) { return dbvalue::toDecimal(q.value(QString::fromLatin1(c))); };
    f.existe = true;
    f.fatura = fatura;
    f.pagar = i("PAGAR");
    f.emissao = dbvalue::toDate(q.value(QStringLiteral("EMISSAO")));
    f.fornecedor = i("FORNECEDOR");
    f.razao = t("RAZAO");
    f.email = t("EMAIL");
    f.planoFornecedor = i("PLANO_FORNECEDOR");
    f.titulo = t("TITULO");
    f.especie = i("ESPECIE");
    f.planoContas = i("PLANO_CONTAS");
    f.contaEspecie = i("CONTA_ESPECIE");
    f.centroCusto = i("CENTROCUSTO");
    f.parcela = i("PARCELA");
    f.parcelas = i("PARCELAS");
    f.juroMora = d("JURO_MORA");
    f.valor = d("VALOR");
    f.pago = d("VALOR_PAGO");
    f.valorDesconto = d("VALOR_DESCONTO");
    f.vencimento = dbvalue::toDate(q.value(QStringLiteral("VENCIMENTO")));
    return f;
}

PlanosPagamento LerPlanosPagamento(Connection &c, int empresa)
{
    Query q(&c);
    q.setSQL(QStringLiteral("SELECT PLANO_BAIXA_PAGAR, PLANO_DESCONTO_PAGAR, PLANO_JURO_PAGAR FROM EMPRESA "
                            "WHERE EMPRESA = :EMPRESA"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.Open();
    PlanosPagamento p;
    if (q.IsEmpty())
        return p;
    p.baixa = int(dbvalue::toInt(q.value(QStringLiteral("PLANO_BAIXA_PAGAR"))));
    p.desconto = int(dbvalue::toInt(q.value(QStringLiteral("PLANO_DESCONTO_PAGAR"))));
    p.juro = int(dbvalue::toInt(q.value(QStringLiteral("PLANO_JURO_PAGAR"))));
    return p;
}

int BaixarParcelaPagar(Connection &c, int empresa, const DadosBaixaPagar &d)
{
    if (!d.lancamentos.empty() && (!VIVudorov || &c != &VIVudorov->CONEXAO))
        throw std::logic_error("postings of a settlement go on the program's connection");
    TransactionScope ts(c);
    if (!TravarParcelaPagar(c, empresa, d.fatura))
        throw BaixaPagarRecusada(QString::fromUtf8(kAvisoFaturaPagarInexistente));
    // the open amount under the lock: what another workstation paid meanwhile counts
    const FaturaPagarBaixa f = LerFaturaPagar(c, empresa, d.fatura);
    if (!f.existe)
        throw BaixaPagarRecusada(QString::fromUtf8(kAvisoFaturaPagarInexistente));
    if (d.valorPago > f.aberto() || d.valorPago < Decimal())
        throw BaixaPagarRecusada(QString::fromUtf8(kAvisoPagoAcimaDoAberto));
    if (d.cheque && (d.cheque->valor != d.valorPago + d.juros - d.descontos || d.cheque->contaCorrente != d.contaCorrente))
        throw BaixaPagarRecusada(QString::fromUtf8(kAvisoChequeDiferente));

    const int numero = d.numero ? d.numero : NumeroBaixaPagar(c);

    Query parcela(&c);
    parcela.setSQL(QStringLiteral("UPDATE PAGAR_PARCELA SET VALOR_PAGO = COALESCE(VALOR_PAGO, 0) + :VALOR_PAGO "
                                  "WHERE FATURA = :FATURA"));
    parcela.setParam(QStringLiteral("VALOR_PAGO"), QVariant::fromValue(d.valorPago));
    parcela.setParam(QStringLiteral("FATURA"), d.fatura);
    parcela.ExecSQL();

    struct Postado {
        int contabil, caixa;
    };
    std::vector<Postado> postados;
    int numeroCheque = 0;
    if (d.cheque) {
        // paid by cheque: the journal rows, and the cheque's row as the one
        // cash row of the payment (pointing at the journal row of the amount)
        for (const MovimentoCaixa &m : d.lancamentos)
            postados.push_back({InserirContabil(m.empresa, m.contabilizar, m.data, m.documento, m.contaDevedora,
                                                m.contaCredora, m.historico, m.valor),
                                0});
        QString numero;
        int caixa = 0;
        try {
            caixa = GravarChequeEmitido(c, empresa, *d.cheque, &numero);
        } catch (const ChequeRecusado &e) {
            throw BaixaPagarRecusada(QString::fromUtf8(e.what()));
        }
        numeroCheque = numero.toInt();
        if (postados.empty())
            postados.push_back({0, caixa});
        else
            postados.front().caixa = caixa;
        if (postados.front().contabil) {
            Query ligar(&c);
            ligar.setSQL(QStringLiteral("UPDATE CAIXA SET CONTABILIDADE = :CONTABIL WHERE EMPRESA = :EMPRESA AND "
                                        "NUMERO = :NUMERO"));
            ligar.setParam(QStringLiteral("CONTABIL"), postados.front().contabil);
            ligar.setParam(QStringLiteral("EMPRESA"), empresa);
            ligar.setParam(QStringLiteral("NUMERO"), caixa);
            ligar.ExecSQL();
        }
    } else {
        for (const MovimentoCaixa &m : d.lancamentos) {
            const int caixa = InserirContabilCaixa(m);
            postados.push_back({LancamentoContabil, caixa});
        }
    }

    QDate data = d.lactoData;
    QTime hora = d.lactoHora;
    if (!data.isValid() || !hora.isValid()) {
        const QDateTime agora = QDateTime::currentDateTime();
        data = agora.date();
        hora = QTime(agora.time().hour(), agora.time().minute(), agora.time().second());
    }
    Query baixa(&c);
    baixa.setSQL(QStringLiteral(
        "INSERT INTO PAGAR_BAIXA (NUMERO, EMPRESA, FATURA, VALOR_PAGO, DATA_PAGAMENTO, ATRASO, JUROS, DESCONTOS, "
        "CONTA_CORRENTE, PLANO_CONTAS, ESPECIE, CHEQUE, HISTORICO, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, "
        "LACTO_HORA) VALUES (:NUMERO, :EMPRESA, :FATURA, :VALOR_PAGO, :DATA_PAGAMENTO, :ATRASO, :JUROS, :DESCONTOS, "
        ":CONTA_CORRENTE, :PLANO_CONTAS, :ESPECIE, :CHEQUE, :HISTORICO, :LACTO_USUARIO, :LACTO_TERMINAL, "
        ":LACTO_DATA, :LACTO_HORA)"));
    baixa.setParam(QStringLiteral("NUMERO"), numero);
    baixa.setParam(QStringLiteral("EMPRESA"), empresa);
    baixa.setParam(QStringLiteral("FATURA"), d.fatura);
    baixa.setParam(QStringLiteral("VALOR_PAGO"), QVariant::fromValue(d.valorPago));
    baixa.setParam(QStringLiteral("DATA_PAGAMENTO"), d.dataPagamento);
    baixa.setParam(QStringLiteral("ATRASO"), d.atraso);
    baixa.setParam(QStringLiteral("JUROS"), QVariant::fromValue(d.juros));
    baixa.setParam(QStringLiteral("DESCONTOS"), QVariant::fromValue(d.descontos));
    baixa.setParam(QStringLiteral("CONTA_CORRENTE"), d.contaCorrente);
    baixa.setParam(QStringLiteral("PLANO_CONTAS"), d.planoContas);
    baixa.setParam(QStringLiteral("ESPECIE"), d.especie);
    baixa.setParam(QStringLiteral("CHEQUE"), numeroCheque);
    baixa.setParam(QStringLiteral("HISTORICO"), d.historico.left(255));
    baixa.setParam(QStringLiteral("LACTO_USUARIO"), NomeProprio(UsuarioAtual).left(30));
    baixa.setParam(QStringLiteral("LACTO_TERMINAL"), NomeProprio(NomeTerminal).left(30));
    baixa.setParam(QStringLiteral("LACTO_DATA"), data);
    baixa.setParam(QStringLiteral("LACTO_HORA"), hora);
    baixa.ExecSQL();

    Query ligacao(&c);
    ligacao.setSQL(QStringLiteral("INSERT INTO PAGAR_BAIXA_LANCAMENTO (NUMERO, ORDEM, CONTABIL, CAIXA) VALUES "
                                  "(:NUMERO, :ORDEM, :CONTABIL, :CAIXA)"));
    for (size_t i = 0; i < postados.size(); ++i) {
        ligacao.setParam(QStringLiteral("NUMERO"), numero);
        ligacao.setParam(QStringLiteral("ORDEM"), int(i + 1));
        ligacao.setParam(QStringLiteral("CONTABIL"), opcional(postados[i].contabil));
        ligacao.setParam(QStringLiteral("CAIXA"), opcional(postados[i].caixa));
        ligacao.ExecSQL();
    }
    ts.commit();
    BaixaPagar = numero;
    return numero;
}

std::optional<BaixaPagarGravada> LerBaixaPagar(Connection &c, int empresa, int numero)
{
    Query q(&c);
    q.setSQL(QStringLiteral("SELECT * FROM PAGAR_BAIXA WHERE NUMERO = :NUMERO_BAIXA AND EMPRESA = :EMPRESA"));
    q.setParam(QStringLiteral("NUMERO_BAIXA"), numero);
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    auto v = [&](const char *campo) { return q.value(QString::fromLatin1(campo)); };
    auto i = [&](const char *campo) { return int(dbvalue::toInt(v(campo))); };
    BaixaPagarGravada b;
    b.numero = i("NUMERO");
    b.fatura = i("FATURA");
    b.atraso = i("ATRASO");
    b.especie = i("ESPECIE");
    b.contaCorrente = i("CONTA_CORRENTE");
    b.cheque = i("CHEQUE");
    b.planoContas = i("PLANO_CONTAS");
    b.valorPago = dbvalue::toDecimal(v("VALOR_PAGO"));
    b.juros = dbvalue::toDecimal(v("JUROS"));
    b.descontos = dbvalue::toDecimal(v("DESCONTOS"));
    b.dataPagamento = dbvalue::toDate(v("DATA_PAGAMENTO"));
    b.historico = dbvalue::toString(v("HISTORICO")).trimmed();
    b.usuario = dbvalue::toString(v("LACTO_USUARIO")).trimmed();
    b.terminal = dbvalue::toString(v("LACTO_TERMINAL")).trimmed();
    b.lactoData = dbvalue::toDate(v("LACTO_DATA"));
    b.lactoHora = v("LACTO_HORA").toTime();
    return b;
}

DadosAviso LerDadosAvisoPagar(Connection &c, int empresa, int numero)
{
    Query q(&c);
    q.setSQL(QStringLiteral(
        "SELECT B.NUMERO, B.FATURA, P.ANOTACAO AS HISTORICO, P.EMISSAO, P.FORNECEDOR, F.RAZAO, F.FANTASIA, "
        "F.ENDERECO, CI.DESCRICAO AS CIDADE, CI.UF, F.EMAIL, P.TITULO AS DOCUMENTO, PA.PARCELA, FP.PARCELAS, "
        "PA.VENCIMENTO, PA.VALOR, B.VALOR_PAGO, B.DATA_PAGAMENTO, E.DESCRICAO AS ESPECIE "
        "FROM PAGAR_BAIXA B JOIN PAGAR_PARCELA PA ON PA.FATURA = B.FATURA JOIN PAGAR P ON P.PAGAR = PA.PAGAR "
        "JOIN FORNECEDOR F ON F.FORNECEDOR = P.FORNECEDOR JOIN CIDADE CI ON CI.CIDADE = F.CIDADE "
        "JOIN FORMAPGTO FP ON FP.FORMAPGTO = P.PLANO JOIN ESPECIE E ON E.ESPECIE = B.ESPECIE "
        "WHERE B.EMPRESA = :EMPRESA AND B.NUMERO = :NUMERO AND P.EMPRESA = :EMPRESA"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("NUMERO"), numero);
    q.Open();
    DadosAviso d;
    if (q.IsEmpty())
        return d;
    auto v = [&](const char *campo) { return q.value(QString::fromLatin1(campo)); };
    auto t = [&](const char *campo) { return dbvalue::toString(v(campo)).trimmed(); };
    auto i = [&](const char *campo) { return int(dbvalue::toInt(v(campo))); };
    d.existe = true;
    d.numero = i("NUMERO");
    d.fatura = i("FATURA");
    d.historico = t("HISTORICO");
    d.emissao = dbvalue::toDate(v("EMISSAO"));
    d.cliente = QString::number(i("FORNECEDOR")) + QLatin1Char('-') + t("RAZAO");
    d.fantasia = t("FANTASIA");
    d.endereco = t("ENDERECO");
    d.cidade = t("CIDADE");
    d.uf = t("UF");
    d.email = t("EMAIL");
    d.documento = t("DOCUMENTO");
    d.parcela = QString::number(i("PARCELA")) + QLatin1Char('/') + QString::number(i("PARCELAS"));
    d.vencimento = dbvalue::toDate(v("VENCIMENTO"));
    d.valor = dbvalue::toDecimal(v("VALOR"));
    d.valorRecebido = dbvalue::toDecimal(v("VALOR_PAGO"));
    d.dataRecebimento = dbvalue::toDate(v("DATA_PAGAMENTO"));
    d.especie = t("ESPECIE");
    return d;
}
