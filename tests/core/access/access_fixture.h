// A fresh database with the main and the users' data modules on it, four
// users and a master password in a deployment file of its own.
#pragma once

#include "core/access/signed_in_user.h"
#include "core/access/user_data_module.h"
#include "core/access/user_password.h"
#include "core/config/deployment.h"
#include "core/kernel/calc_fields.h"
#include "core/kernel/error_handler.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include "testdb.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

inline const QString MestraTeste = QStringLiteral("QWE482913");

class AccessTest : public ::testing::Test
{
protected:
    TestDatabase db;
    RAVAzorudi dm;
    QTemporaryDir pasta;
    std::unique_ptr<TDMUsuario> dmu;

    void SetUp() override
    {
        ResetWorkingContext();
        LimparUsuarioConectado();
        ServidorBanco = db.address();
        UsuarioBanco = db.params().user;
        SenhaBanco = db.params().password;
        VIVudorov = &dm;
        InstalarCalculosPrincipais();
        dm.CONEXAO.Open();
        dmu = std::make_unique<TDMUsuario>();
        DMUsuario = dmu.get();
        Deployment::ensure(pasta.path());
        Deployment::load(pasta.path());
        Deployment::current().setMasterPassword(MestraTeste);
        TTrataErro::setCaminhoLog(pasta.filePath(QStringLiteral("ERP.LOG"))); // the error log, too

        exec(QStringLiteral("DELETE FROM USUARIO_ACESSO"));
        exec(QStringLiteral("DELETE FROM USUARIO"));
        //           code, name,   password, super, release right
        usuario(1, QStringLiteral("MARIA"), GuardarSenha(QStringLiteral("SENHA1")), "N", "N");
        usuario(2, QStringLiteral("JOAO"), GuardarSenha(QStringLiteral("SENHA2")), "N", "S");
        usuario(3, QStringLiteral("ANA"), GuardarSenha(QStringLiteral("SENHA3")), "S", "N");
        usuario(4, QStringLiteral("PEDRO"), GuardarSenha(QStringLiteral("SENHA4")), "N", "N");
        DefinirUsuarioConectado(1, QStringLiteral("MARIA"), QStringLiteral("N"));
    }
    void TearDown() override
    {
        Dialogs::reset();
        TTrataErro::setCaminhoLog(QString());
        DMUsuario = nullptr;
        VIVudorov = nullptr;
        LimparUsuarioConectado();
    }

    void usuario(int codigo, const QString &nome, const QString &senha, const char *super, const char *liberar)
    {
        Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("INSERT INTO USUARIO (EMPRESA, USUARIO, ATIVO, NOME, SENHA, CADASTRO, SUPER, LIBERAR_PEDIDO) "
                                "VALUES (1, :U, 'S', :N, :S, CURRENT_DATE, :SUPER, :L)"));
        q.setParam(QStringLiteral("U"), codigo);
        q.setParam(QStringLiteral("N"), nome);
        q.setParam(QStringLiteral("S"), senha);
        q.setParam(QStringLiteral("SUPER"), QString::fromLatin1(super));
        q.setParam(QStringLiteral("L"), QString::fromLatin1(liberar));
        q.ExecSQL();
    }
    int exec(const QString &sql)
    {
        Query q(&dm.CONEXAO);
        q.setSQL(sql);
        return q.ExecSQL();
    }
    QVariant scalar(const QString &sql)
    {
        Query q(&dm.CONEXAO);
        q.setSQL(sql);
        q.Open();
        return q.rows().empty() ? QVariant() : q.rows()[0][0];
    }
    long long count(const QString &sql) { return dbvalue::toInt(scalar(sql)); }
};
