// A company of São Paulo (10) with a city of Paraná (20), a customer and a
// supplier in each, two transactions and a tax group, over a fresh
// database behind the main data module: the ground of the tax tests.
#pragma once

#include "register_db.h"

#include <QVariantList>

// Base is a parameter so that the same rows can lie under plain database tests (TaxDbTest) and
// under tests that open forms over RegisterFormsTest. It must offer SetUp and a dm with CONEXAO.
// The helpers write by SQL, past the checks a form makes, so a test must pass values that fit
// together.
template <class Base>
class TaxFixture : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        // The cities go in first because the company, customers and suppliers below name them by
        // code.
        exec(QStringLiteral("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (10, 'SAO PAULO', 'SP', 1)"));
        exec(QStringLiteral("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (20, 'CURITIBA', 'PR', 2)"));
        empresa("03 - Lucro Real");
        cliente(1, 10);
        cliente(2, 20);
        fornecedor(1, 10);
        fornecedor(2, 20);
    }
    // Binds by position: valores[0] goes to the first placeholder, whatever its name, so the list
    // must follow the order of the placeholders in the statement.
    void exec(const QString &sql, const QVariantList &valores = {})
    {
        ::Query q(&this->dm.CONEXAO);
        // Members of Base need this-> here, as a dependent base is not searched for plain names.
        q.setSQL(sql);
        for (int i = 0; i < valores.size(); ++i)
            q.setParam(i, valores[i]);
        q.ExecSQL();
    }
    // company 1 in São Paulo under this regime
    void empresa(const QString &enquadramento)
    {
        // Removing the row first lets a test call this again to change the regime SetUp gave,
        // without a second row for company 1.
        exec(QStringLiteral("DELETE FROM EMPRESA WHERE EMPRESA = 1"));
        exec(QStringLiteral("INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, RAZAO, CNPJ, "
                            "ENDERECO, BAIRRO, CEP, NATUREZA_JURIDICA, UF, ENQUADRAMENTO) VALUES (1, 0, 0, 0, 10, "
                            "'LOJA TESTE', 'LOJA TESTE LTDA', '1', 'R', 'B', 'C', 0, 'SP', :E)"),
             {enquadramento});
    }
    void cliente(int codigo, int cidade)
    {
        // Only code and city vary, so a difference between customers 1 and 2 comes from their
        // cities, 10 and 20.
        exec(QStringLiteral("INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, "
                            "CEP, CPF, CNPJ) VALUES (1, :C, 'J', 'LOJA DO ZE', 'JOSE DA SILVA ME', :CID, 'RUA A', "
                            "'CENTRO', '80000-000', '111.111.111-11', '11.111.111/0001-11')"),
             {codigo, cidade});
    }
    void fornecedor(int codigo, int cidade)
    {
        exec(QStringLiteral("INSERT INTO FORNECEDOR (EMPRESA, FORNECEDOR, RAZAO, FANTASIA, CADASTRO, ENDERECO, BAIRRO, "
                            "CEP, CIDADE) VALUES (1, :F, 'ATACADO SUL', 'ATACADO', CURRENT_DATE, 'RUA B', 'CENTRO', "
                            "'88000-000', :C)"),
             {codigo, cidade});
    }
    // The rate is bound as text, such as 18 or 12; st stays 0 unless given.
    void aliquota(int codigo, const QString &descricao, const QString &icms, int st = 0)
    {
        exec(QStringLiteral("INSERT INTO ALIQUOTA (ALIQUOTA, DESCRICAO, ICMS, ST, BASE_CALCULO, SUBSTITUICAO, ISENTO) "
                            "VALUES (:A, :D, :I, :S, 'S', 'N', 'N')"),
             {codigo, descricao, icms, st});
    }
    // The underscore in empresa_ keeps the parameter from hiding the method empresa(). digito is
    // stored as TIPO_OPERACAO: 5 for the sale inside the state, 6 for the one outside.
    void transacao(int codigo, const QString &descricao, const QString &tipo, const QString &digito,
                   const QString &ativa = QStringLiteral("S"), int empresa_ = 1)
    {
        exec(QStringLiteral("INSERT INTO TRANSACAO (EMPRESA, TRANSACAO, DESCRICAO, TIPO, TIPO_OPERACAO, ATIVA) "
                            "VALUES (:E, :T, :D, :TI, :O, :A)"),
             {empresa_, codigo, descricao, tipo, digito, ativa});
    }
    void grupo(int codigo, const QString &descricao)
    {
        exec(QStringLiteral("INSERT INTO GRUPO_TRIBUTACAO (GRUPO, DESCRICAO) VALUES (:G, :D)"), {codigo, descricao});
    }
    void cfop(int codigo, const QString &descricao)
    {
        exec(QStringLiteral("INSERT INTO CFOP (CFOP, DESCRICAO) VALUES (:C, :D)"), {codigo, descricao});
    }
    // a set of company 1 with CST 00 on a full base, PIS/COFINS 1
    void conjunto(int transacao_, int grupo_, int conjunto_, const QString &origem, const QString &destino, int cfop_,
                  int aliquota_, int empresa_ = 1)
    {
        // The description is built from the states, so SP and RJ give SP X RJ, a text tests can
        // compare with.
        exec(QStringLiteral("INSERT INTO CONJUNTO_TRIBUTACAO (EMPRESA, TRANSACAO, GRUPO, CONJUNTO, UF_ORIGEM, UF_DESTINO, "
                            "CFOP, ALIQUOTA, CST_ICMS, DESCRICAO, BC_ICMS, CST_PIS, CST_COFINS, CST_IPI) VALUES "
                            "(:E, :T, :G, :C, :O, :D, :F, :A, 0, :DESC, 100, 1, 1, 99)"),
             {empresa_, transacao_, grupo_, conjunto_, origem, destino, cfop_, aliquota_, origem + QStringLiteral(" X ") + destino});
    }
    // The row belongs to a set through transaction, group and set number together, so these must
    // repeat the values given to conjunto(); the company is fixed at 1.
    void acumulador(int transacao_, int grupo_, int conjunto_, int imposto, const QString &aliquota_,
                    const QString &base)
    {
        exec(QStringLiteral("INSERT INTO CONJUNTO_ACUMULADOR (EMPRESA, TRANSACAO, GRUPO, CONJUNTO, IMPOSTO, ALIQUOTA, "
                            "BASE_CALCULO) VALUES (1, :T, :G, :C, :I, :A, :B)"),
             {transacao_, grupo_, conjunto_, imposto, aliquota_, base});
    }
    QVariant valor(const QString &sql, const QVariantList &valores = {})
    {
        ::Query q(&this->dm.CONEXAO);
        q.setSQL(sql);
        for (int i = 0; i < valores.size(); ++i)
            q.setParam(i, valores[i]);
        q.Open();
        // Gives the first column of the first row, so the query should single out one row. No row
        // gives an invalid QVariant, which toInt() turns into 0 and toString() into an empty text.
        return q.rows().empty() ? QVariant() : q.rows().front().front();
    }
};

using TaxDbTest = TaxFixture<RegisterDbTest>;
