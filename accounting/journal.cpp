/*
 * Writes, finds and removes rows of the journal. Inserts converge on the InserirContabil that
 * takes a connection: the shorter overload supplies the main one, and the callback handed over by
 * RegistrarLancadorContabil goes through that overload. An insert also leaves its number in the
 * global LancamentoContabil, which the entry form opens by.
 */
#include "journal.h"

#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/kernel/area_data_modules.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/utils/text_routines.h"

#include <QTime>

int NumeroLancamentoContabil(Connection &conexao)
{
    return int(ProximoValorGerador(conexao, QStringLiteral("GEN_CONTABILIDADE")));
}

// Runs on the main connection and compares the text as passed, with no trimming or change of case.
// With several matching rows the first one returned wins, and the statement sets no order.
int ConsultarLancamentoContabil(const QString &documento)
{
    Query q(&VIVudorov->CONEXAO);
    q.setSQL(QStringLiteral("select lancamento from contabil where empresa = :empresa and documento = :documento"));
    q.setParam(QStringLiteral("empresa"), EmpresaAtual);
    q.setParam(QStringLiteral("documento"), documento);
    q.Open();
    return q.IsEmpty() ? 0 : int(dbvalue::toInt(q.value(QStringLiteral("LANCAMENTO"))));
}

int InserirContabil(int empresa, const QString &contabilizar, const QDate &data, const QString &documento,
                    int contaDevedora, int contaCredora, const QString &historico, const Decimal &valor,
                    const QString &tipo)
{
    return InserirContabil(VIVudorov->CONEXAO, empresa, contabilizar, data, documento, contaDevedora, contaCredora,
                           historico, valor, tipo);
}

int InserirContabil(Connection &conexao, int empresa, const QString &contabilizar, const QDate &data,
                    const QString &documento, int contaDevedora, int contaCredora, const QString &historico,
                    const Decimal &valor, const QString &tipo)
{
    // Cleared first, so that an insert that throws leaves 0 here and not the number of an earlier
    // entry.
    LancamentoContabil = 0;

    // the entry's number drawn from GEN_CONTABILIDADE by the insert itself:
    // one statement for both
    const QTime agora = QTime::currentTime();
    // Without a kind the column is left out of the statement altogether; sending a null instead
    // would override the database default.
    const bool comTipo = !tipo.isEmpty();
    Query &q = conexao.prepared(QStringLiteral(
        "INSERT INTO CONTABIL (EMPRESA, DATA, LANCAMENTO, CONTABILIZAR, DOCUMENTO, CONTA_DEVEDORA, CONTA_CREDORA, "
        "HISTORICO, VALOR, LCT_USUARIO, LCT_TERMINAL, LCT_DATA, LCT_HORA%1) VALUES (:EMPRESA, :DATA, "
        "GEN_ID(GEN_CONTABILIDADE, 1), :CONTABILIZAR, :DOCUMENTO, :CONTA_DEVEDORA, :CONTA_CREDORA, :HISTORICO, "
        ":VALOR, :LCT_USUARIO, :LCT_TERMINAL, :LCT_DATA, :LCT_HORA%2) RETURNING LANCAMENTO")
                                    .arg(comTipo ? QStringLiteral(", TIPO") : QString(),
                                         comTipo ? QStringLiteral(", :TIPO") : QString()));
    if (comTipo)
        q.setParam(QStringLiteral("TIPO"), tipo);
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("DATA"), data);
    q.setParam(QStringLiteral("CONTABILIZAR"), contabilizar);
    q.setParam(QStringLiteral("DOCUMENTO"), documento);
    q.setParam(QStringLiteral("CONTA_DEVEDORA"), contaDevedora);
    q.setParam(QStringLiteral("CONTA_CREDORA"), contaCredora);
    q.setParam(QStringLiteral("HISTORICO"), historico.toUpper());
    // Half to even: 10.125 is stored as 10.12 and 10.135 as 10.14.
    q.setParam(QStringLiteral("VALOR"), QVariant::fromValue(ArredondarDinheiro(valor)));
    q.setParam(QStringLiteral("LCT_USUARIO"), NomeProprio(UsuarioAtual));
    q.setParam(QStringLiteral("LCT_TERMINAL"), NomeProprio(NomeTerminal));
    q.setParam(QStringLiteral("LCT_DATA"), QDate::currentDate());
    // Rebuilt from hour, minute and second to drop the milliseconds: 14:05:09.873 becomes
    // 14:05:09.
    q.setParam(QStringLiteral("LCT_HORA"), QTime(agora.hour(), agora.minute(), agora.second()));
    // Opened rather than executed because RETURNING answers a row, which holds the number just
    // drawn.
    q.Open();
    LancamentoContabil = int(dbvalue::toInt(q.value(QStringLiteral("LANCAMENTO"))));
    q.Close();
    return LancamentoContabil;
}

// Runs the same delete on both tables and adds up the row counts. A number of 0 or less returns
// before any statement.
int ExcluirLancamentoContabil(Connection &conexao, int empresa, int lancamento)
{
    if (lancamento <= 0)
        return 0;
    int removidos = 0;
    for (const QString &tabela : {QStringLiteral("CONTABIL"), QStringLiteral("CONTABILIDADE")}) {
        // A table name cannot be a bound parameter, so it is put into the text; it comes from the
        // fixed pair above.
        Query &q = conexao.prepared(
            QStringLiteral("DELETE FROM %1 WHERE EMPRESA = :EMPRESA AND LANCAMENTO = :LANCAMENTO").arg(tabela));
        q.setParam(QStringLiteral("EMPRESA"), empresa);
        q.setParam(QStringLiteral("LANCAMENTO"), lancamento);
        removidos += ExecutarAguardando(q);
    }
    return removidos;
}

[[gnu::cold]] void RegistrarLancadorContabil()
{
    // The lambdas look up VIVudorov when they are called, not when they are registered.
    DefinirLancadorContabil({[] { return NumeroLancamentoContabil(VIVudorov->CONEXAO); },
                             [](int empresa, const QString &documento, const Decimal &valor, const QString &historico,
                                int contaCredora, int contaDevedora, const QDate &data) {
                                 // The callback receives the credited account before the debited
                                 // one, while InserirContabil takes the debited first. Both are
                                 // int, so the compiler would not notice a swap.
                                 return InserirContabil(empresa, QStringLiteral("S"), data, documento, contaDevedora,
                                                        contaCredora, historico, valor);
                             }});
}
