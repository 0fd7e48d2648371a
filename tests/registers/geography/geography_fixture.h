// The geography registers over a fresh database with the shared data
// modules made and their calculated fields declared: two cities of Paraná
// with their official municipalities, and the steps a user takes in their
// controls.
#pragma once

#include "tests/registers/register_fixture.h"
#include "tests/support/main_module_db.h"

#include "registers/simples_data.h"

#include <QComboBox>

class GeographyTest : public RegisterFormsTest
{
protected:
    void SetUp() override
    {
        RegisterFormsTest::SetUp();
        InstalarCalculosPrincipais();
        CriarModulosDeAreaDoTeste();
        exec(QStringLiteral("INSERT INTO ESTADO (CODIGO, ESTADO, NOME) VALUES (41, 'PR', 'PARANA')"));
        exec(QStringLiteral("INSERT INTO ESTADO (CODIGO, ESTADO, NOME) VALUES (35, 'SP', 'SAO PAULO')"));
        exec(QStringLiteral("INSERT INTO MUNICIPIO (CODIGO, IBGE, MUNICIPIO, ESTADO) VALUES (1, 4106902, 'CURITIBA', 41)"));
        exec(QStringLiteral("INSERT INTO MUNICIPIO (CODIGO, IBGE, MUNICIPIO, ESTADO) VALUES (2, 4113700, 'LONDRINA', 41)"));
        exec(QStringLiteral("INSERT INTO MUNICIPIO (CODIGO, IBGE, MUNICIPIO, ESTADO) VALUES (3, 3550308, 'SAO PAULO', 35)"));
        cidade(7, "CURITIBA", 1);
        cidade(8, "LONDRINA", 2);
    }
    void TearDown() override
    {
        FormRegistry::liberarInstancias();
        LiberarDMSimples();
        LiberarModulosDeArea();
        RegisterFormsTest::TearDown();
    }
    void cidade(int codigo, const char *nome, int municipio)
    {
        exec(QStringLiteral("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (%1, '%2', 'PR', %3)")
                 .arg(codigo)
                 .arg(QString::fromLatin1(nome))
                 .arg(municipio));
    }
    long long contar(const QString &sql) { return scalar(sql).toLongLong(); }
    // the user picks an item of a drop-down
    static void escolher(FormDriver &d, const char *nome, const QString &item)
    {
        d.focus(QString::fromLatin1(nome));
        auto *c = d.find<QComboBox>(QString::fromLatin1(nome));
        const int i = c->findText(item);
        ASSERT_GE(i, 0) << item.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
        d.processEvents();
    }
    // the next search shown picks the row of this key
    static void escolherNaPesquisa(const QString &chave)
    {
        FormDriver::onNextModal([chave](FormDriver &s) {
            auto &p = dynamic_cast<PesquisaBase &>(s.form());
            ASSERT_TRUE(p.PESQUISA.Locate(p.definicao().campoChave, {chave})) << chave.toStdString();
            s.focus(QStringLiteral("dbgPesquisa"));
            s.key(Qt::Key_Return);
        });
    }
};
