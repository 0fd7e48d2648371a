#include "cash_posting.h"

#include "accounting/journal.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/kernel/area_data_modules.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/utils/text_routines.h"

#include <stdexcept>

int NumeroCaixaSeguinte(Connection &conexao)
{
    return TDMCaixa::Ultimo(conexao);
}

namespace
{

// the cash row's insert with its number as given (`numero`: ":NUMERO") or
// drawn from GEN_CAIXA by the insert itself and answered
QString inserirCaixa(const char *numero, const char *resposta)
{
    return QStringLiteral(
               "INSERT INTO CAIXA (EMPRESA, DATA, NUMERO, CONTA_CORRENTE, PLANO_CONTAS, CODIGO_PADRAO, HISTORICO, TIPO, "
               "CONCILIADO, CONCILIADO_DATA, CREDITO, DEBITO, CONTABILIDADE, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, "
               "LACTO_HORA) VALUES (:EMPRESA, :DATA, %1, :CONTA_CORRENTE, :PLANO_CONTAS, :CODIGO_PADRAO, :HISTORICO, "
               ":TIPO, 'S', :DATA, :CREDITO, :DEBITO, :CONTABILIDADE, :LACTO_USUARIO, :LACTO_TERMINAL, :LACTO_DATA, "
               ":LACTO_HORA)%2")
        .arg(QLatin1String(numero), QLatin1String(resposta));
}

const QString kInserirCaixa = inserirCaixa(":NUMERO", "");
const QString kInserirCaixaNumerando = inserirCaixa("GEN_ID(GEN_CAIXA, 1)", " RETURNING NUMERO");

} // namespace

struct LancadorCaixa::Estado {
    // the connection's prepared insert: the same statement for every posting
    // (a single posting draws its number in the insert)
    Query *inserir = nullptr;
    bool numerando = false;
    long long proximo = 0;
    long long ultimo = 0;
    QString usuario;
    QString terminal;
    QDateTime servidor;
};

LancadorCaixa::LancadorCaixa(int quantos) : e_(std::make_unique<Estado>())
{
    if (quantos < 1)
        throw std::invalid_argument("LancadorCaixa: nenhum lançamento");
    Connection &conexao = VIVudorov->CONEXAO;
    if (quantos == 1) {
        e_->numerando = true;
        e_->inserir = &conexao.prepared(kInserirCaixaNumerando);
        e_->proximo = e_->ultimo = 1; // one posting left; its number comes with the insert
    } else {
        Query gerador(&conexao);
        gerador.setSQL(QStringLiteral("SELECT GEN_ID(GEN_CAIXA, %1) AS ULTIMO FROM RDB$DATABASE").arg(quantos));
        gerador.Open();
        e_->ultimo = dbvalue::toInt(gerador.value(QStringLiteral("ULTIMO")));
        e_->proximo = e_->ultimo - quantos + 1;
        e_->inserir = &conexao.prepared(kInserirCaixa);
    }
    e_->usuario = NomeProprio(UsuarioAtual);
    e_->terminal = NomeProprio(NomeTerminal);
    e_->servidor = DataHoraServidor(VIVudorov->SP_HOST_DATETIME);
}

LancadorCaixa::~LancadorCaixa() = default;

int LancadorCaixa::Lancar(int contaCorrente, const QDate &data, int planoContas, const QString &codigoPadrao,
                          const QString &historico, const QString &tipo, const Decimal &debito,
                          const Decimal &credito, int contabilidade)
{
    if (e_->proximo > e_->ultimo)
        throw std::logic_error("LancadorCaixa: mais lançamentos que os números reservados");
    Query &q = *e_->inserir;
    if (!e_->numerando) {
        NumeroCaixa = int(e_->proximo);
        q.setParam(QStringLiteral("NUMERO"), NumeroCaixa);
    }
    q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    q.setParam(QStringLiteral("DATA"), data);
    q.setParam(QStringLiteral("CONTA_CORRENTE"), contaCorrente);
    q.setParam(QStringLiteral("PLANO_CONTAS"), planoContas);
    q.setParam(QStringLiteral("CODIGO_PADRAO"), codigoPadrao);
    q.setParam(QStringLiteral("HISTORICO"), historico.toUpper());
    q.setParam(QStringLiteral("TIPO"), tipo);
    q.setParam(QStringLiteral("CREDITO"), QVariant::fromValue(credito));
    q.setParam(QStringLiteral("DEBITO"), QVariant::fromValue(debito));
    q.setParam(QStringLiteral("CONTABILIDADE"), contabilidade);
    q.setParam(QStringLiteral("LACTO_USUARIO"), e_->usuario);
    q.setParam(QStringLiteral("LACTO_TERMINAL"), e_->terminal);
    q.setParam(QStringLiteral("LACTO_DATA"), e_->servidor.date());
    q.setParam(QStringLiteral("LACTO_HORA"), e_->servidor.time());
    if (e_->numerando) {
        q.Open();
        NumeroCaixa = int(dbvalue::toInt(q.value(QStringLiteral("NUMERO"))));
        q.Close();
    } else {
        q.ExecSQL();
    }
    ++e_->proximo;
    return NumeroCaixa;
}

int InserirCaixa(int /*empresa*/, int contaCorrente, const QDate &data, int planoContas, const QString &codigoPadrao,
                 const QString &historico, const QString &tipo, const QString & /*conciliado*/,
                 const QDate & /*dataConciliado*/, const Decimal &debito, const Decimal &credito, int contabilidade)
{
    return LancadorCaixa(1).Lancar(contaCorrente, data, planoContas, codigoPadrao, historico, tipo, debito, credito,
                                   contabilidade);
}

int InserirContabilCaixa(const MovimentoCaixa &m)
{
    // inside a caller's transaction a savepoint: a cash row that fails takes
    // its journal row back even when the caller goes on and commits
    SavepointScope passo(VIVudorov->CONEXAO);
    try {
        const int lancamento = InserirContabil(m.empresa, m.contabilizar, m.data, m.documento, m.contaDevedora,
                                               m.contaCredora, m.historico, m.valor);
        const int numero = InserirCaixa(m.empresa, m.contaCorrente, m.data, m.planoContas, m.codigoPadrao,
                                        m.historicoCaixa.isEmpty() ? m.historico : m.historicoCaixa, m.tipo,
                                        QStringLiteral("S"), m.data, m.debito, m.credito, lancamento);
        passo.release();
        return numero;
    } catch (...) {
        // the rows are undone with the step: no number points at them
        LancamentoContabil = 0;
        NumeroCaixa = 0;
        throw;
    }
}

// the cash data module's name for the writer
int TDMCaixa::LancarCaixa(int empresa, int contaCorrente, const QDate &data, int planoContas,
                          const QString &codigoPadrao, const QString &historico, const QString &tipo,
                          const QString &conciliado, const QDate &dataConciliado, const Decimal &debito,
                          const Decimal &credito, int contabilidade)
{
    return InserirCaixa(empresa, contaCorrente, data, planoContas, codigoPadrao, historico, tipo, conciliado,
                        dataConciliado, debito, credito, contabilidade);
}
