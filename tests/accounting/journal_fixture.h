#pragma once

// A real database behind the main data module, signed in as a lower-case
// user on a lower-case terminal of company 1, the journal's writer handed to
// the accounting data module as at start-up.
#include "accounting/journal.h"
#include "core/data/query.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"

#include "main_module_db.h"
#include "testdb.h"

#include <gtest/gtest.h>

class JournalDatabase : public ::testing::Test
{
protected:
    TestDatabase db;
    RAVAzorudi dm;
    void SetUp() override
    {
        ConectarModuloPrincipal(db, dm);
        EmpresaAtual = 1;
        UsuarioAtual = QStringLiteral("MARIA da silva");
        NomeTerminal = QStringLiteral("caixa-02 LOJA");
        RegistrarLancadorContabil();
    }
    void TearDown() override
    {
        if (dm.CONEXAO.InTransaction())
            dm.CONEXAO.Rollback();
        VIVudorov = nullptr;
    }
    // the first row of a select with positional values
    Row linha(const QString &sql, const QVariantList &valores = {})
    {
        Query q(&dm.CONEXAO);
        q.setSQL(sql);
        for (int i = 0; i < valores.size(); ++i)
            q.setParam(i, valores[i]);
        q.Open();
        return q.IsEmpty() ? Row{} : q.rows().front();
    }
    int contar(const QString &tabela)
    {
        return int(dbvalue::toInt(linha(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).at(0)));
    }
};
