// Small registers and searches declared on the bases, over the main data
// module's connection to a fresh database.
#pragma once

#include "core/forms/register_form.h"
#include "core/forms/search_form.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include "register_db.h"
#include "testdb.h"

#include <gtest/gtest.h>

// the test registers are named apart from the program's own (TCADCidade,
// TPESQUISA_CIDADE...), so a binary that links both holds one type per name
namespace registros_de_teste {

// numbered by the highest code plus one, kept per company
class TCADCobrador : public CadastroBase
{
public:
    TCADCobrador() : CadastroBase(definicao()) {}
    static DefinicaoCadastro definicao()
    {
        DefinicaoCadastro d;
        d.classe = QStringLiteral("TCADCobrador");
        d.titulo = QStringLiteral("Cadastro de Cobradores");
        d.tabela = QStringLiteral("COBRADOR");
        d.chave = {QStringLiteral("COBRADOR")};
        d.campoNome = QStringLiteral("NOME");
        d.codigo = ModoCodigo::MaiorMaisUm;
        d.avisoSair = QStringLiteral("Atenção: Grave as Informações !");
        d.campos = {{QStringLiteral("dbCodigo"), QStringLiteral("COBRADOR"), QStringLiteral("Código"), 80, true, true},
                    {QStringLiteral("dbNome"), QStringLiteral("NOME"), QStringLiteral("Nome"), 380}};
        d.tituloListagem = QStringLiteral("LISTAGEM DE COBRADORES");
        return d;
    }

protected:
    void NovoRegistro(ClientDataSet &ds) override { ds.FieldByName(QStringLiteral("EMPRESA")).setAsInteger(EmpresaAtual); }
};

// the code is typed; closes in any state (no warning); older listing
class TCADBanco : public CadastroBase
{
public:
    TCADBanco() : CadastroBase(definicao()) {}
    static DefinicaoCadastro definicao()
    {
        DefinicaoCadastro d;
        d.classe = QStringLiteral("TCADBanco");
        d.titulo = QStringLiteral("Cadastro de Bancos");
        d.tabela = QStringLiteral("BANCO");
        d.chave = {QStringLiteral("BANCO")};
        d.campoNome = QStringLiteral("NOME");
        d.codigo = ModoCodigo::Digitado;
        d.avisoSair.clear();
        d.campos = {{QStringLiteral("dbCodigo"), QStringLiteral("BANCO"), QStringLiteral("Código"), 80},
                    {QStringLiteral("dbNome"), QStringLiteral("NOME"), QStringLiteral("Nome"), 380}};
        d.tituloListagem = QStringLiteral("LISTAGEM DE BANCOS");
        d.estiloListagemAntigo = true;
        d.limiteListagem = 62;
        return d;
    }
};

class TPESQUISA_CIDADE;

// generator, audit columns
class TCADCidade : public CadastroBase
{
public:
    TCADCidade();
    static DefinicaoCadastro definicao();
};

// field-style search answering "0" on Esc
class TPESQUISA_CIDADE : public PesquisaBase
{
public:
    TPESQUISA_CIDADE() : PesquisaBase(definicao()) {}
    static DefinicaoPesquisa definicao()
    {
        DefinicaoPesquisa d;
        d.classe = QStringLiteral("TPESQUISA_CIDADE");
        d.titulo = QStringLiteral("Pesquisa de Cidades");
        d.sql = QStringLiteral("select * from CIDADE Where DESCRICAO STARTING WITH :DESCRICAO ORDER BY DESCRICAO");
        d.campoChave = QStringLiteral("CIDADE");
        d.campoNome = QStringLiteral("DESCRICAO");
        d.respostaEsc = QStringLiteral("0");
        d.colunas = {{QStringLiteral("CIDADE"), QStringLiteral("Código"), 70},
                     {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 300},
                     {QStringLiteral("UF"), QStringLiteral("UF"), 40}};
        return d;
    }
};

inline TCADCidade::TCADCidade() : CadastroBase(definicao()) {}

inline DefinicaoCadastro TCADCidade::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TCADCidade");
    d.titulo = QStringLiteral("Cadastro de Cidades");
    d.tabela = QStringLiteral("CIDADE");
    d.chave = {QStringLiteral("CIDADE")};
    d.campoNome = QStringLiteral("DESCRICAO");
    d.codigo = ModoCodigo::Gerador;
    d.gerador = QStringLiteral("GEN_CIDADE");
    d.auditoria = ColunasAuditoria::padrao();
    d.auditoria.terminalNomeProprio = true;
    d.campos = {{QStringLiteral("dbCodigo"), QStringLiteral("CIDADE"), QStringLiteral("Código"), 80, true, true},
                {QStringLiteral("dbDescricao"), QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 380},
                {QStringLiteral("dbUF"), QStringLiteral("UF"), QStringLiteral("UF"), 50},
                {QStringLiteral("dbMunicipio"), QStringLiteral("CODIGO_MUNICIPIO"), QStringLiteral("Município"), 100}};
    d.tituloListagem = QStringLiteral("LISTAGEM DE CIDADES");
    d.pesquisa = [] { return std::make_unique<TPESQUISA_CIDADE>(); };
    return d;
}

// collector-style search
class TPESQUISA_COBRADOR : public PesquisaBase
{
public:
    TPESQUISA_COBRADOR() : PesquisaBase(definicao()) {}
    static DefinicaoPesquisa definicao()
    {
        DefinicaoPesquisa d;
        d.classe = QStringLiteral("TPESQUISA_COBRADOR");
        d.titulo = QStringLiteral("Pesquisa de Cobradores");
        d.sql = QStringLiteral("select * from COBRADOR Where NOME STARTING WITH :NOME ORDER BY NOME");
        d.campoChave = QStringLiteral("COBRADOR");
        d.campoNome = QStringLiteral("NOME");
        d.estilo = EstiloFiltro::Coletor;
        d.avisoListaVazia = QStringLiteral("NENHUM REGISTRO SELECIONADO !!!");
        d.colunas = {{QStringLiteral("COBRADOR"), QStringLiteral("Código"), 70},
                     {QStringLiteral("NOME"), QStringLiteral("Nome"), 380}};
        return d;
    }
};

class FormsTest : public RegisterDbTest
{
protected:
    void cidade(int codigo, const QString &nome, const QString &uf = QStringLiteral("PR"))
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (:C, :D, :U, 1)"));
        q.setParam(0, codigo);
        q.setParam(1, nome);
        q.setParam(2, uf);
        q.ExecSQL();
    }
    void cobrador(int codigo, const QString &nome)
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("INSERT INTO COBRADOR (EMPRESA, COBRADOR, NOME) VALUES (1, :C, :N)"));
        q.setParam(0, codigo);
        q.setParam(1, nome);
        q.ExecSQL();
    }
};

} // namespace registros_de_teste
using namespace registros_de_teste;
