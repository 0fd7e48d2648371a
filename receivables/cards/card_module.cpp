/*
 * Data access for cards and their entries, limited to the company in EmpresaAtual, which is read
 * at each call. Opening a card and opening its entries are separate steps, and the caller takes
 * both. Balance and delete go straight to the database, not through the open datasets.
 */
#include "card_module.h"

#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"

TDMFicha::TDMFicha(Connection &c)
    : SQL_FICHA(&c), DSP_FICHA(&SQL_FICHA, UpdateMode::WhereAll), FICHA(&DSP_FICHA), SQL_ITEM(&c),
      DSP_ITEM(&SQL_ITEM, UpdateMode::WhereAll), ITEM(&DSP_ITEM), conn_(c)
{
    SQL_FICHA.setSQL(QStringLiteral("SELECT * FROM FICHA WHERE EMPRESA = :EMPRESA AND FICHA = :FICHA"));
    DSP_FICHA.tableName = QStringLiteral("FICHA");
    FICHA.Name = QStringLiteral("FICHA");
    FICHA.AddCalculatedField(QStringLiteral("NOME"), FieldType::String, 60);
    // Runs a query of its own to name the customer. No customer, or one without a row, gives an
    // empty name.
    FICHA.OnCalcFields = [this](ClientDataSet &ds) {
        const Field &cliente = ds.FieldByName(QStringLiteral("CLIENTE"));
        QString nome;
        if (!cliente.IsNull() && cliente.AsInteger() != 0) {
            ::Query q(&conn_);
            q.setSQL(QStringLiteral("SELECT RAZAO FROM CLIENTE WHERE CLIENTE = :CLIENTE"));
            if (AbrirConsultaSQL(q, {cliente.AsInteger()}))
                nome = dbvalue::toString(q.value(QStringLiteral("RAZAO"))).trimmed();
        }
        ds.FieldByName(QStringLiteral("NOME")).setAsString(nome.left(60));
    };
    // the entries of the working company's card only
    SQL_ITEM.setSQL(QStringLiteral("SELECT * FROM FICHA_ITEM WHERE FICHA = (SELECT F.FICHA FROM FICHA F WHERE "
                                   "F.EMPRESA = :EMPRESA AND F.FICHA = :FICHA) ORDER BY LANCAMENTO"));
    DSP_ITEM.tableName = QStringLiteral("FICHA_ITEM");
    // LANCAMENTO alone identifies an entry; the numbers come from one generator for all cards.
    DSP_ITEM.keyFields = {QStringLiteral("LANCAMENTO")};
    ITEM.Name = QStringLiteral("ITEM");
}

bool TDMFicha::AbrirFicha(int ficha) { return AbrirConsulta(SQL_FICHA, FICHA, {EmpresaAtual, ficha}); }

// For another company's card the subquery yields null, which equals nothing, so no entries are
// listed.
bool TDMFicha::AbrirItens(int ficha) { return AbrirConsulta(SQL_ITEM, ITEM, {EmpresaAtual, ficha}); }

// Sums without GROUP BY always return one row, with nulls when the card has no entries; those
// count as zero. Credits of 150.00 and 50.00 against a debit of 80.00 give 120.00.
Decimal TDMFicha::Saldo(int ficha)
{
    ::Query q(&conn_);
    q.setSQL(QStringLiteral("SELECT SUM(I.CREDITO) AS CREDITO, SUM(I.DEBITO) AS DEBITO FROM FICHA_ITEM I WHERE "
                            "I.FICHA = :FICHA AND EXISTS (SELECT 1 FROM FICHA F WHERE F.EMPRESA = :EMPRESA AND "
                            "F.FICHA = I.FICHA)"));
    q.setParam(QStringLiteral("FICHA"), ficha);
    q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    q.Open();
    auto valor = [&](const char *c) {
        const QVariant v = q.value(QString::fromLatin1(c));
        return dbvalue::isNull(v) ? Decimal() : dbvalue::toDecimal(v);
    };
    return valor("CREDITO") - valor("DEBITO");
}

int TDMFicha::ProximaFicha() { return int(ProximoValorGerador(conn_, QStringLiteral("GEN_FICHA"))); }

int TDMFicha::ProximoLancamento() { return int(ProximoValorGerador(conn_, QStringLiteral("GEN_LANCAMENTO_FICHA"))); }

bool TDMFicha::ExcluirFicha(int ficha)
{
    // A conflict repeats the whole lambda, so each attempt needs its own transaction scope inside
    // it.
    return RepetirEmConflito(conn_, [&] {
        TransactionScope tx(conn_);
        // the card first: its row locked, the entries go with it
        Query &card = conn_.prepared(QStringLiteral("DELETE FROM FICHA WHERE EMPRESA = :EMPRESA AND FICHA = :FICHA"));
        card.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
        card.setParam(QStringLiteral("FICHA"), ficha);
        // No row deleted means the company has no such card. Leaving here protects the entries, as
        // the next delete filters by card number only.
        if (card.ExecSQL() == 0)
            return false;
        Query &itens = conn_.prepared(QStringLiteral("DELETE FROM FICHA_ITEM WHERE FICHA = :FICHA"));
        itens.setParam(QStringLiteral("FICHA"), ficha);
        itens.ExecSQL();
        tx.commit();
        return true;
    });
}
