// The ground of the administrative tool tests: a fresh database behind the
// main data module (RegisterDbTest) and a release dialog that grants (as a
// super user would) or refuses as the test says, counting how often it was
// asked (shown under the form driver, which closes it).
#pragma once

#include "register_db.h"

#include "core/access/form_launcher.h"
#include "core/data/query.h"
#include "core/ui/form.h"

#include <QDate>

class LiberacaoTeste : public Form
{
public:
    LiberacaoTeste(bool libera, int &vezes) : libera_(libera), vezes_(vezes)
    {
        setObjectName(QStringLiteral("TfrmLiberacao"));
    }

protected:
    void FormShow() override
    {
        ++vezes_;
        // granted as a super user grants it
        LiberadoSupervisor = libera_;
        if (libera_)
            UsuarioSuper = QStringLiteral("S");
    }

private:
    bool libera_;
    int &vezes_;
};

class AdminTest : public RegisterDbTest
{
protected:
    void TearDown() override
    {
        FormRegistry::remover(QStringLiteral("TfrmLiberacao"));
        RegisterDbTest::TearDown();
    }
    // the release dialog answers `libera` from now on
    void liberacao(bool libera)
    {
        FormRegistry::registrar(QStringLiteral("TfrmLiberacao"),
                                [this, libera] { return new LiberacaoTeste(libera, liberacoes); });
    }
    void cidades(int ate)
    {
        for (int c = 1; c <= ate; ++c)
            exec(QStringLiteral("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (%1, 'CIDADE %1', 'PR', 0)")
                     .arg(c));
    }
    void pedido(int empresa, int numero, const QDate &emissao)
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("INSERT INTO PEDIDO (EMPRESA, PEDIDO, EMISSAO) VALUES (:E, :P, :D)"));
        q.setParam(0, empresa);
        q.setParam(1, numero);
        q.setParam(2, emissao);
        q.ExecSQL();
        q.setSQL(QStringLiteral("INSERT INTO PEDIDO_ITEM (EMPRESA, PEDIDO, ITEM) VALUES (:E, :P, 1)"));
        q.setParam(0, empresa);
        q.setParam(1, numero);
        q.ExecSQL();
    }
    long long gerador(const char *nome)
    {
        return scalar(QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(QLatin1String(nome))).toLongLong();
    }
    int contar(const QString &tabela, const QString &filtro = QStringLiteral("1 = 1"))
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(tabela, filtro)).toInt();
    }
    // the test's own second connection is the only other attachment
    void soEstaConexao() { db.conn().Close(); }

    int liberacoes = 0;
};
