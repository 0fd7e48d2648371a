/*
 * Builds and dismantles the accounting state that each test runs in. The row-writing helpers go
 * through one statement runner and the table readers through one single-value reader, both on the
 * data module's connection. Company, user and terminal are globals, so they are set before the
 * test body and reset after it. A derived fixture must call the base set-up before writing rows,
 * and the base tear-down after its own clean-up.
 */
#pragma once

// A real database behind the main data module, working on company 1, with
// helpers that write chart, journal and cash-book rows.
#include "core/data/query.h"
#include "core/forms/search_form.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include "main_module_db.h"
#include "testdb.h"

#include <QDate>

#include <gtest/gtest.h>

#include <ostream>

// texts read as texts in the failure messages
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

class ChartDatabase : public ::testing::Test
{
protected:
    // Declared before the data module and so destroyed after it: members die in reverse order, and
    // the database outlives the module connected to it.
    TestDatabase db;
    RAVAzorudi dm;
    void SetUp() override
    {
        ConectarModuloPrincipal(db, dm);
        EmpresaAtual = 1;
        EmpresaFantasia = QStringLiteral("LOJA TESTE");
        UsuarioAtual = QStringLiteral("JOAO");
        NomeTerminal = QStringLiteral("CAIXA01");
        Dialogs::script({});
    }
    void TearDown() override
    {
        Dialogs::reset();
        // A failing ASSERT leaves the test body at once, possibly inside a transaction; that open
        // work is dropped before the connection closes.
        if (dm.CONEXAO.InTransaction())
            dm.CONEXAO.Rollback();
        dm.CONEXAO.Close();
        // Not a member of the fixture, so a value left here would carry over into the next test of
        // the same process.
        VIVudorov = nullptr;
        ResetWorkingContext();
    }
    // Values bind by position, so the list must follow the placeholders in the statement and not
    // the helper's parameters: conta passes ativa before lancto because :A stands before :L.
    void exec(const QString &sql, const QVariantList &valores = {})
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(sql);
        for (int i = 0; i < valores.size(); ++i)
            q.setParam(i, valores[i]);
        q.ExecSQL();
    }
    // Reads the first column of the first row; a query without rows gives an invalid QVariant.
    QVariant valor(const QString &sql, const QVariantList &valores = {})
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(sql);
        for (int i = 0; i < valores.size(); ++i)
            q.setParam(i, valores[i]);
        q.Open();
        return q.IsEmpty() ? QVariant() : q.rows().front().front();
    }
    // "S" analytic, "N" synthetic
    void conta(int empresa, int codigo, const QString &conta, const QString &descricao, const QString &lancto = QStringLiteral("S"),
               const QString &ativa = QStringLiteral("S"))
    {
        exec(QStringLiteral("INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO) "
                            "VALUES (:E, :C, :CONTA, '2026-01-02', :A, 'D', :L, :D)"),
             {empresa, codigo, conta, ativa, lancto, descricao});
    }
    void lancamento(int empresa, int numero, int debito, int credito)
    {
        exec(QStringLiteral("INSERT INTO CONTABIL (EMPRESA, DATA, LANCAMENTO, CONTA_DEVEDORA, CONTA_CREDORA, HISTORICO, VALOR, "
                            "LCT_USUARIO, LCT_TERMINAL, LCT_DATA, LCT_HORA) VALUES (:E, '2026-03-01', :N, :D, :C, 'VENDA', 10, "
                            "'JOAO', 'CAIXA01', '2026-03-01', '10:00:00')"),
             {empresa, numero, debito, credito});
    }
    void caixa(int empresa, int numero, int plano)
    {
        exec(QStringLiteral("INSERT INTO CAIXA (NUMERO, EMPRESA, DATA, CONTA_CORRENTE, PLANO_CONTAS, HISTORICO, TIPO, CREDITO, DEBITO, "
                            "CONCILIADO, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) VALUES (:N, :E, '2026-03-01', 1, :P, "
                            "'PAGAMENTO', 'D', 0, 10, 'N', 'JOAO', 'CAIXA01', '2026-03-01', '10:00:00')"),
             {numero, empresa, plano});
    }
    // a row of the federal referential chart (shared by every company)
    void referencial(int codigo, const QString &conta, const QString &descricao)
    {
        exec(QStringLiteral("INSERT INTO PLANO_CONTAS_RFB (CODIGO, CONTA, DESCRICAO, TIPO) VALUES (:C, :CONTA, :D, 'A')"),
             {codigo, conta, descricao});
    }
    // the account's columns joined by "|", in the order asked
    QString colunas(int empresa, int codigo, const QString &lista)
    {
        // The names are spliced into the SQL and split at commas, so only plain column names work.
        // COALESCE turns a NULL column into an empty text, as one NULL would otherwise make the
        // whole concatenation NULL. "CONTA, ATIVA" for the active account 1.1.01 gives "1.1.01|S".
        QString sql = QStringLiteral("SELECT ");
        const QStringList nomes = lista.split(QLatin1Char(','));
        for (int i = 0; i < nomes.size(); ++i)
            sql += (i ? QStringLiteral(" || '|' || ") : QString()) + QStringLiteral("COALESCE(TRIM(CAST(%1 AS VARCHAR(100))), '')").arg(nomes[i].trimmed());
        return dbvalue::toString(valor(sql + QStringLiteral(" FROM PLANO_CONTAS WHERE EMPRESA = :E AND CODIGO = :C"), {empresa, codigo}));
    }
    // a column of every row a search shows, in the grid's order
    static QStringList colunaDaPesquisa(PesquisaBase &f, const QString &campo)
    {
        QStringList c;
        // Record numbers run from 1 to the count. The walk moves the form's own cursor, which is
        // left on the first record afterwards.
        for (int r = 1; r <= f.PESQUISA.RecordCount(); ++r) {
            f.PESQUISA.setRecNo(r);
            c << f.PESQUISA.FieldByName(campo).AsString();
        }
        f.PESQUISA.First();
        return c;
    }
    int contas(int empresa)
    {
        return int(dbvalue::toInt(valor(QStringLiteral("SELECT COUNT(*) FROM PLANO_CONTAS WHERE EMPRESA = :E"), {empresa})));
    }
};
