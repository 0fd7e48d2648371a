#include "settlement_module.h"

#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/utils/text_routines.h"

#include <QDateTime>

#include <stdexcept>

namespace
{

QVariant opcional(int codigo) { return codigo ? QVariant(codigo) : QVariant(); }


const QString kSqlSaldo = QStringLiteral("SELECT PA.VALOR, PA.VALOR_RECEBIDO FROM RECEBER_PARCELA PA "
                                         "JOIN RECEBER R ON R.RECEBER = PA.RECEBER "
                                         "WHERE PA.FATURA = :FATURA AND R.EMPRESA = :EMPRESA");
const QString kSqlTravarCliente = QStringLiteral(
    "UPDATE CLIENTE SET CLIENTE = CLIENTE WHERE CLIENTE = (SELECT R.CLIENTE FROM RECEBER_PARCELA PA "
    "JOIN RECEBER R ON R.RECEBER = PA.RECEBER WHERE PA.FATURA = :FATURA AND R.EMPRESA = :EMPRESA)");
const QString kSqlTravarParcela =
    QStringLiteral("UPDATE RECEBER_PARCELA SET FATURA = FATURA WHERE FATURA = :FATURA AND RECEBER IN "
                   "(SELECT R.RECEBER FROM RECEBER R WHERE R.EMPRESA = :EMPRESA)");

SaldoParcela lerSaldo(Query &q, int empresa, int fatura)
{
    q.setParam(QStringLiteral("FATURA"), fatura);
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.Open();
    SaldoParcela s;
    if (q.IsEmpty())
        return s;
    s.existe = true;
    s.valor = dbvalue::toDecimal(q.value(QStringLiteral("VALOR")));
    s.recebido = dbvalue::toDecimal(q.value(QStringLiteral("VALOR_RECEBIDO")));
    q.Close();
    return s;
}

bool travar(Query &cliente, Query &parcela, int empresa, int fatura)
{
    for (Query *q : {&cliente, &parcela}) {
        q->setParam(QStringLiteral("FATURA"), fatura);
        q->setParam(QStringLiteral("EMPRESA"), empresa);
    }
    ExecutarAguardando(cliente);
    return ExecutarAguardando(parcela) > 0;
}

} // namespace

SaldoParcela LerSaldoParcela(Connection &c, int empresa, int fatura)
{
    Query q(&c);
    q.setSQL(kSqlSaldo);
    return lerSaldo(q, empresa, fatura);
}

bool TravarParcela(Connection &c, int empresa, int fatura)
{
    Query cliente(&c), parcela(&c);
    cliente.setSQL(kSqlTravarCliente);
    parcela.setSQL(kSqlTravarParcela);
    return travar(cliente, parcela, empresa, fatura);
}

TDMReceber::TDMReceber() : conexao_(VIVudorov->CONEXAO) {}
TDMReceber::TDMReceber(Connection &conexao) : conexao_(conexao) {}
TDMReceber::~TDMReceber() = default;

Query &TDMReceber::consulta(std::unique_ptr<Query> &q, const QString &sql)
{
    if (!q) {
        q = std::make_unique<Query>(&conexao_);
        q->setSQL(sql);
    }
    return *q;
}

int TDMReceber::NumeroBaixa()
{
    Query &q = consulta(gerador_, QStringLiteral("SELECT CAST(GEN_ID(GEN_RECEBER_BAIXA,1) AS INTEGER) AS ULTIMO "
                                                 "FROM RDB$DATABASE"));
    q.Open();
    const int n = int(dbvalue::toInt(q.value(QStringLiteral("ULTIMO"))));
    q.Close();
    return n;
}

int TDMReceber::InserirBaixa(const DadosBaixa &d)
{
    if (!d.lancamentos.empty() && (!VIVudorov || &conexao_ != &VIVudorov->CONEXAO))
        throw std::logic_error("postings of a settlement go on the program's connection");
    TransactionScope ts(conexao_);
    const int empresa = EmpresaAtual;
    if (!travar(consulta(cliente_, kSqlTravarCliente), consulta(parcela_, kSqlTravarParcela), empresa, d.fatura))
        throw BaixaRecusada(QString::fromUtf8(kAvisoFaturaInexistente));
    const SaldoParcela saldo = lerSaldo(consulta(saldo_, kSqlSaldo), empresa, d.fatura);
    if (!saldo.existe)
        throw BaixaRecusada(QString::fromUtf8(kAvisoFaturaInexistente));
    if (d.apenasEmAberto && saldo.recebido > Decimal())
        throw BaixaRecusada(QString::fromUtf8(kAvisoFaturaJaBaixada));
    if (d.valorRecebido > saldo.aberto())
        throw BaixaRecusada(QString::fromUtf8(kAvisoValorAcimaDoAberto));

    const int numero = d.numero ? d.numero : NumeroBaixa();

    Query &parcela = consulta(receber_, QStringLiteral("UPDATE RECEBER_PARCELA SET VALOR_RECEBIDO = "
                                                       "COALESCE(VALOR_RECEBIDO, 0) + :VALOR_RECEBIDO WHERE FATURA = :FATURA"));
    parcela.setParam(QStringLiteral("VALOR_RECEBIDO"), QVariant::fromValue(d.valorRecebido));
    parcela.setParam(QStringLiteral("FATURA"), d.fatura);
    parcela.ExecSQL();

    struct Postado {
        int contabil, caixa;
    };
    std::vector<Postado> postados;
    for (const MovimentoCaixa &m : d.lancamentos) {
        const int caixa = InserirContabilCaixa(m);
        postados.push_back({LancamentoContabil, caixa});
    }

    QDate data = d.lactoData;
    QTime hora = d.lactoHora;
    if (!data.isValid() || !hora.isValid()) {
        const QDateTime agora = QDateTime::currentDateTime();
        data = agora.date();
        hora = QTime(agora.time().hour(), agora.time().minute(), agora.time().second());
    }
    Query &baixa = consulta(baixa_, QStringLiteral(
        "INSERT INTO RECEBER_BAIXA (EMPRESA, NUMERO, FATURA, VALOR_RECEBIDO, DATA_RECEBIMENTO, ATRASO, JUROS, "
        "DESCONTOS, TARIFA, ESPECIE, CONTA_CORRENTE, CHEQUE, PLANO_CONTAS, LOTE_CONTABILIDADE, HISTORICO, "
        "LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) VALUES (:empresa, :numero, :fatura, :valor_recebido, "
        ":data_recebimento, :atraso, :juros, :descontos, :tarifa, :especie, :conta_corrente, :cheque, :plano_contas, "
        ":contabilidade, :historico, :lacto_usuario, :lacto_terminal, :lacto_data, :lacto_hora)"));
    baixa.setParam(QStringLiteral("empresa"), empresa);
    baixa.setParam(QStringLiteral("numero"), numero);
    baixa.setParam(QStringLiteral("fatura"), d.fatura);
    baixa.setParam(QStringLiteral("valor_recebido"), QVariant::fromValue(d.valorRecebido));
    baixa.setParam(QStringLiteral("data_recebimento"), d.dataRecebimento);
    baixa.setParam(QStringLiteral("atraso"), d.atraso);
    baixa.setParam(QStringLiteral("juros"), QVariant::fromValue(d.juros));
    baixa.setParam(QStringLiteral("descontos"), QVariant::fromValue(d.descontos));
    baixa.setParam(QStringLiteral("tarifa"), QVariant::fromValue(d.tarifa));
    baixa.setParam(QStringLiteral("especie"), d.especie);
    baixa.setParam(QStringLiteral("conta_corrente"), d.contaCorrente);
    baixa.setParam(QStringLiteral("cheque"), d.cheque);
    baixa.setParam(QStringLiteral("plano_contas"), d.planoContas);
    baixa.setParam(QStringLiteral("contabilidade"), opcional(d.loteContabilidade));
    baixa.setParam(QStringLiteral("historico"), d.historico.left(255));
    baixa.setParam(QStringLiteral("lacto_usuario"), NomeProprio(UsuarioAtual).left(30));
    baixa.setParam(QStringLiteral("lacto_terminal"), NomeProprio(NomeTerminal).left(30));
    baixa.setParam(QStringLiteral("lacto_data"), data);
    baixa.setParam(QStringLiteral("lacto_hora"), hora);
    baixa.ExecSQL();

    if (!postados.empty()) {
        Query &ligacao = consulta(ligacao_, QStringLiteral("INSERT INTO RECEBER_BAIXA_LANCAMENTO (NUMERO, ORDEM, "
                                                           "CONTABIL, CAIXA) VALUES (:NUMERO, :ORDEM, :CONTABIL, :CAIXA)"));
        for (size_t i = 0; i < postados.size(); ++i) {
            ligacao.setParam(QStringLiteral("NUMERO"), numero);
            ligacao.setParam(QStringLiteral("ORDEM"), int(i + 1));
            ligacao.setParam(QStringLiteral("CONTABIL"), opcional(postados[i].contabil));
            ligacao.setParam(QStringLiteral("CAIXA"), opcional(postados[i].caixa));
            ligacao.ExecSQL();
        }
    }
    ts.commit();
    BaixaReceber = numero;
    return numero;
}
