/*
 * Describes the cost centre register and its search as data, and leaves the work of both windows
 * to their base classes. The static definicao() and extras() are evaluated while the base
 * constructor's arguments are built, so they cannot use the object. The register's own behaviour
 * is keeping action 7 enabled, which it reapplies after each point where the base may have changed
 * it.
 */
#include "cost_centre_forms.h"

DefinicaoPesquisa TPESQUISA_CENTRO_CUSTO::definicao()
{
    return PesquisaContabil(QStringLiteral("TPESQUISA_CENTRO_CUSTO"), QStringLiteral("CENTRO DE CUSTO"),
                            QStringLiteral("CENTRO_CUSTO"), QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"),
                            {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 70},
                             {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 380}},
                            true);
}

TPESQUISA_CENTRO_CUSTO::TPESQUISA_CENTRO_CUSTO(QWidget *parent) : PesquisaBase(definicao(), nullptr, parent) {}

DefinicaoCadastro TCADCENTRO_CUSTO::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TCADCENTRO_CUSTO");
    d.titulo = QStringLiteral("MANUTENÇÃO CENTRO DE CUSTO");
    d.tabela = QStringLiteral("CENTRO_CUSTO");
    // The company is part of the key, so two companies can use the same code without clashing.
    d.chave = {QStringLiteral("EMPRESA"), QStringLiteral("CODIGO")};
    d.chavePai = EmpresaDoCadastro;
    d.codigo = ModoCodigo::MaiorMaisUm;
    CampoCadastro codigo{QStringLiteral("dbCodigo"), QStringLiteral("CODIGO"), QStringLiteral("Código"), 70};
    codigo.somenteLeitura = true;
    codigo.dica = QStringLiteral("Pressione [F1]");
    d.campos = {codigo, {QStringLiteral("dbDescricao"), QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 380}};
    d.pesquisa = [] { return std::make_unique<TPESQUISA_CENTRO_CUSTO>(); };
    d.tituloListagem = QStringLiteral("LISTAGEM DE CENTRO DE CUSTOS");
    return d;
}

ExtrasCadastro TCADCENTRO_CUSTO::extras()
{
    ExtrasCadastro x;
    // the code in three digits ("007")
    x.colunasListagem = {{QStringLiteral("CODIGO"), -1, 1, ColunaRelatorio::Tipo::Zeros, 3},
                         {QStringLiteral("DESCRICAO"), -1, 11}};
    // Ties the search to the field by the name definicao() gives it, dbCodigo; renaming one means
    // renaming the other.
    x.buscas = {{QStringLiteral("dbCodigo"), QStringLiteral("TPESQUISA_CENTRO_CUSTO"), QString()}};
    return x;
}

TCADCENTRO_CUSTO::TCADCENTRO_CUSTO(QWidget *parent) : CadastroContabil(definicao(), extras(), parent)
{
    // after the common enabling, which the base runs on these signals too
    connect(DATASOURCE, &DataSource::stateChanged, this, &TCADCENTRO_CUSTO::consultaHabilitada);
    // Qt calls directly connected slots in the order of connection, so those the base constructor
    // connected have run by the time this one does.
    connect(DATASOURCE, &DataSource::dataChanged, this, &TCADCENTRO_CUSTO::consultaHabilitada);
}

void TCADCENTRO_CUSTO::Manutencao(ClientDataSet &dados, int tag)
{
    // The base goes first; in the opposite order its own enabling could undo the line below.
    CadastroContabil::Manutencao(dados, tag);
    consultaHabilitada();
}

// Sets the state rather than asking for it. The action is checked for null, so a form without
// action 7 is left alone.
void TCADCENTRO_CUSTO::consultaHabilitada()
{
    if (Action *a = acao(7))
        a->setEnabled(true);
}
