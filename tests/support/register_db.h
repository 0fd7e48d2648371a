// A fresh database behind the main data module, signed in as a supervisor
// of company 1 at terminal CAIXA01: the ground of the register and search
// form tests. The boxes a driven form shows are recorded (Dialogs).
#pragma once

#include "core/forms/register_form.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include "testdb.h"

#include <gtest/gtest.h>

class RegisterDbTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VIVudorov = &dm;
        ServidorBanco = db.address();
        UsuarioBanco = db.params().user;
        SenhaBanco = db.params().password;
        dm.CONEXAO.Open();
        EmpresaAtual = 1;
        EmpresaFantasia = QStringLiteral("LOJA TESTE");
        UsuarioAtual = QStringLiteral("JOAO SILVA");
        UsuarioSuper = QStringLiteral("S");
        NomeTerminal = QStringLiteral("CAIXA01");
        Dialogs::script({}); // keeps the record of the boxes past each driven form
    }
    void TearDown() override
    {
        Dialogs::reset();
        setFonteDireitos(nullptr);
        dm.CONEXAO.Close();
        VIVudorov = nullptr;
        ResetWorkingContext();
    }
    void exec(const QString &sql)
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(sql);
        q.ExecSQL();
    }
    QVariant scalar(const QString &sql)
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(sql);
        q.Open();
        return q.rows().empty() ? QVariant() : q.rows().front().front();
    }

    TestDatabase db;
    RAVAzorudi dm;
};
