/*
 * Settles one payable instalment and reads the data around it: the instalment itself, the
 * company's chart accounts, a saved settlement and the contents of its payment notice. Locking and
 * writing go through the routines shared by the titles, which learn the payable tables, columns
 * and refusals from LadoBaixaPagar. BaixarParcelaPagar copies the caller's data into the shared
 * BaixaTitulo and, when a cheque pays, supplies its own way of posting. The reads answer a default
 * object or nullopt when no row matches, so a caller has to test for that before using the fields.
 */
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

void parametros(Query &q, int empresa, int fatura)
{
    q.setParam(QStringLiteral("FATURA"), fatura);
    q.setParam(QStringLiteral("EMPRESA"), empresa);
}

} // namespace

// Built on the first call and kept until the program ends, so the shared routines can hold the
// reference. The recusar entry makes a refusal raised by shared code arrive as BaixaPagarRecusada,
// the type this module's callers are told to expect.
const LadoBaixa &LadoBaixaPagar()
{
    static const LadoBaixa lado{
        .tabela = "PAGAR", .tabelaParcela = "PAGAR_PARCELA", .tabelaBaixa = "PAGAR_BAIXA",
        .colunaBaixado = "VALOR_PAGO", .colunaData = "DATA_PAGAMENTO", .parte = "FORNECEDOR",
        .geradorBaixa = "GEN_PAGAR_BAIXA", .avisoAcimaDoAberto = kAvisoPagoAcimaDoAberto, .ultimaBaixa = &BaixaPagar,
        .recusar = [](const QString &m) { throw BaixaPagarRecusada(m); }, .recusaNegativo = true,
        .pagaComCheque = true, .larguraConta = 10
    };
    return lado;
}

bool TravarParcelaPagar(Connection &c, int empresa, int fatura)
{
    return TravarParcelaTitulo(LadoBaixaPagar(), c, empresa, fatura);
}

FaturaPagarBaixa LerFaturaPagar(Connection &c, int empresa, int fatura)
{
    Query q(&c);
    // The outer joins keep the instalment readable when its supplier, payment plan or species row
    // is missing. The supplier's PLANO_CONTAS gets an alias because the payable has a column of
    // the same name and the fields below are fetched by name.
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
    // The default object leaves existe false; an instalment of another company ends here too,
    // since the company is tested on PAGAR.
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
    // A company without a row gives three zeros, and the struct has no flag to tell that from
    // accounts left at 0.
    if (q.IsEmpty())
        return p;
    p.baixa = int(dbvalue::toInt(q.value(QStringLiteral("PLANO_BAIXA_PAGAR"))));
    p.desconto = int(dbvalue::toInt(q.value(QStringLiteral("PLANO_DESCONTO_PAGAR"))));
    p.juro = int(dbvalue::toInt(q.value(QStringLiteral("PLANO_JURO_PAGAR"))));
    return p;
}

// Builds the neutral record, chooses how the postings are made and hands both to GravadorBaixa,
// together with the cheque check. The two lambdas refer to c, empresa and d, so they are valid
// only during this call.
int BaixarParcelaPagar(Connection &c, int empresa, const DadosBaixaPagar &d)
{
    // InserirContabil is given no connection, so with another one in c the journal rows would fall
    // outside the settlement's transaction. This is a caller's mistake rather than a refusal for
    // the user, hence logic_error and not BaixaPagarRecusada.
    if (!d.lancamentos.empty() && (!VIVudorov || &c != &VIVudorov->CONEXAO))
        throw std::logic_error("postings of a settlement go on the program's connection");
    BaixaTitulo b;
    b.numero = d.numero;
    b.fatura = d.fatura;
    b.valor = d.valorPago;
    b.juros = d.juros;
    b.descontos = d.descontos;
    b.data = d.dataPagamento;
    b.atraso = d.atraso;
    b.especie = d.especie;
    b.contaCorrente = d.contaCorrente;
    b.planoContas = d.planoContas;
    b.historico = d.historico;
    b.lactoData = d.lactoData;
    b.lactoHora = d.lactoHora;
    b.lancamentos = d.lancamentos;
    // paid by cheque: the journal rows, and the cheque's row as the one cash
    // row of the payment (pointing at the journal row of the amount)
    auto porCheque = [&](BaixaTitulo &baixa) {
        // One entry per posting, in the order given, holding the journal row and a cash row of 0,
        // because the cheque brings the cash row later.
        std::vector<PostadoBaixa> postados;
        for (const MovimentoCaixa &m : baixa.lancamentos)
            postados.push_back({InserirContabil(m.empresa, m.contabilizar, m.data, m.documento, m.contaDevedora,
                                                m.contaCredora, m.historico, m.valor),
                                0});
        QString numero;
        int caixa = 0;
        // The journal rows are already inserted when the cheque is refused, so the refusal has to
        // leave as an exception for the surrounding transaction to take them back. It is
        // translated so that callers handle a single refusal type.
        try {
            caixa = GravarChequeEmitido(c, empresa, *d.cheque, &numero);
        } catch (const ChequeRecusado &e) {
            throw BaixaPagarRecusada(QString::fromUtf8(e.what()));
        }
        baixa.cheque = numero.toInt();
        // The cheque's cash row goes on the first entry. With journal rows 501, 502 and 503 and
        // cash row 90 the result is {501, 90}, {502, 0}, {503, 0}; without postings it is just {0,
        // 90}, so the cash row is still reported for a reversal.
        if (postados.empty())
            postados.push_back({0, caixa});
        else
            postados.front().caixa = caixa;
        // The cash row was written by the cheque routine without knowing the journal row, so the
        // link is added afterwards. A journal number of 0 means there is nothing to link.
        if (postados.front().contabil) {
            Query ligar(&c);
            ligar.setSQL(QStringLiteral("UPDATE CAIXA SET CONTABILIDADE = :CONTABIL WHERE EMPRESA = :EMPRESA AND "
                                        "NUMERO = :NUMERO"));
            ligar.setParam(QStringLiteral("CONTABIL"), postados.front().contabil);
            ligar.setParam(QStringLiteral("EMPRESA"), empresa);
            ligar.setParam(QStringLiteral("NUMERO"), caixa);
            ligar.ExecSQL();
        }
        return postados;
    };
    // The cheque must cover the whole payment exactly: 100.00 of principal, 2.50 of interest and
    // 5.00 of discount need a cheque of 97.50. A payment without a cheque passes.
    auto conferirCheque = [&] {
        if (d.cheque &&
            (d.cheque->valor != d.valorPago + d.juros - d.descontos || d.cheque->contaCorrente != d.contaCorrente))
            throw BaixaPagarRecusada(QString::fromUtf8(kAvisoChequeDiferente));
    };
    // Since b is moved into Gravar, porCheque works on the record it is handed and sets the cheque
    // number there. An empty Postagem leaves the postings to GravadorBaixa.
    GravadorBaixa gravador(LadoBaixaPagar(), c);
    return gravador.Gravar(empresa, std::move(b), d.cheque ? GravadorBaixa::Postagem(porCheque) : GravadorBaixa::Postagem(),
                           conferirCheque);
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
    // This is the int declared in BaixaPagarGravada, which hides the optional cheque of
    // DadosBaixaPagar. That optional and lancamentos stay empty, so the object read here is for
    // display and does not carry all that is needed to write the settlement again.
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
    // With inner joins throughout, a missing payment plan or species also leaves existe false. The
    // species is the settlement's, which may differ from the payable's, and the number of
    // instalments comes from the payment plan, not from PAGAR.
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
    // The notice structure is shared with the receivable side, so the supplier goes into cliente
    // as code and name, and the payment into the valorRecebido and dataRecebimento fields.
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
