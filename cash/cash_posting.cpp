#include "cash_posting.h"

#include "accounting/journal.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/kernel/area_data_modules.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/utils/text_routines.h"

int NumeroCaixaSeguinte(Connection &conexao)
{
    return TDMCaixa::Ultimo(conexao);
}

int InserirCaixa(int /*empresa*/, int contaCorrente, const QDate &data, int planoContas, const QString &codigoPadrao,
                 const QString &historico, const QString &tipo, const QString & /*conciliado*/,
                 const QDate & /*dataConciliado*/, const Decimal &debito, const Decimal &credito, int contabilidade)
{
    Connection &conexao = VIVudorov->CONEXAO;
    NumeroCaixa = NumeroCaixaSeguinte(conexao);

    Query q(&conexao);
    q.setSQL(QStringLiteral(
        "INSERT INTO CAIXA (EMPRESA, DATA, NUMERO, CONTA_CORRENTE, PLANO_CONTAS, CODIGO_PADRAO, HISTORICO, TIPO, "
        "CONCILIADO, CONCILIADO_DATA, CREDITO, DEBITO, CONTABILIDADE, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, "
        "LACTO_HORA) VALUES (:EMPRESA, :DATA, :NUMERO, :CONTA_CORRENTE, :PLANO_CONTAS, :CODIGO_PADRAO, :HISTORICO, "
        ":TIPO, 'S', :DATA, :CREDITO, :DEBITO, :CONTABILIDADE, :LACTO_USUARIO, :LACTO_TERMINAL, :LACTO_DATA, "
        ":LACTO_HORA)"));
    q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    q.setParam(QStringLiteral("DATA"), data);
    q.setParam(QStringLiteral("NUMERO"), NumeroCaixa);
    q.setParam(QStringLiteral("CONTA_CORRENTE"), contaCorrente);
    q.setParam(QStringLiteral("PLANO_CONTAS"), planoContas);
    q.setParam(QStringLiteral("CODIGO_PADRAO"), codigoPadrao);
    q.setParam(QStringLiteral("HISTORICO"), historico.toUpper());
    q.setParam(QStringLiteral("TIPO"), tipo);
    q.setParam(QStringLiteral("CREDITO"), QVariant::fromValue(credito));
    q.setParam(QStringLiteral("DEBITO"), QVariant::fromValue(debito));
    q.setParam(QStringLiteral("CONTABILIDADE"), contabilidade);
    q.setParam(QStringLiteral("LACTO_USUARIO"), NomeProprio(UsuarioAtual));
    q.setParam(QStringLiteral("LACTO_TERMINAL"), NomeProprio(NomeTerminal));
    const QDateTime servidor = DataHoraServidor(VIVudorov->SP_HOST_DATETIME);
    q.setParam(QStringLiteral("LACTO_DATA"), servidor.date());
    q.setParam(QStringLiteral("LACTO_HORA"), servidor.time());
    q.ExecSQL();
    return NumeroCaixa;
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
