#pragma once

// A real database behind the main data module, working on company 1, with
// helpers that write chart, journal and cash-book rows.
#include "core/data/query.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include "main_module_db.h"
#include "testdb.h"

#include <QDate>

#include <gtest/gtest.h>

class ChartDatabase : public ::testing::Test
{
protected:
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
        if (dm.CONEXAO.InTransaction())
            dm.CONEXAO.Rollback();
        dm.CONEXAO.Close();
        VIVudorov = nullptr;
        ResetWorkingContext();
    }
    void exec(const QString &sql, const QVariantList &valores = {})
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(sql);
        for (int i = 0; i < valores.size(); ++i)
            q.setParam(i, valores[i]);
        q.ExecSQL();
    }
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
    int contas(int empresa)
    {
        return int(dbvalue::toInt(valor(QStringLiteral("SELECT COUNT(*) FROM PLANO_CONTAS WHERE EMPRESA = :E"), {empresa})));
    }
};
