#include "standard_history_forms.h"

DefinicaoPesquisa TPESQUISA_HISTORICO::definicao()
{
    DefinicaoPesquisa d = PesquisaContabil(
        QStringLiteral("TPESQUISA_HISTORICO"), QStringLiteral("Histórico"), QStringLiteral("HISTORICO_PADRAO"),
        QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"),
        {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 70}, {QStringLiteral("DESCRICAO"), QStringLiteral("Histórico"), 420}},
        true);
    d.limpaRetornoAoAbrir = true;
    d.avisoListaVazia = QStringLiteral("NENHUM REGISTRO SELECIONADO !!!");
    return d;
}

TPESQUISA_HISTORICO::TPESQUISA_HISTORICO(QWidget *parent) : PesquisaBase(definicao(), nullptr, parent) {}

DefinicaoCadastro TCADHistoricoPadrao::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TCADHistoricoPadrao");
    d.titulo = QStringLiteral("MANUTENÇÃO HISTÓRIO PADRÃO");
    d.tabela = QStringLiteral("HISTORICO_PADRAO");
    d.chave = {QStringLiteral("EMPRESA"), QStringLiteral("CODIGO")};
    d.chavePai = EmpresaDoCadastro;
    d.codigo = ModoCodigo::MaiorMaisUm;
    d.auditoria = ColunasAuditoria::padrao();
    CampoCadastro codigo{QStringLiteral("dbCodigo"), QStringLiteral("CODIGO"), QStringLiteral("Código"), 70};
    codigo.somenteLeitura = true;
    d.campos = {codigo, {QStringLiteral("dbDescricao"), QStringLiteral("DESCRICAO"), QStringLiteral("Histórico"), 420}};
    d.pesquisa = [] { return std::make_unique<TPESQUISA_HISTORICO>(); };
    d.tituloListagem = QStringLiteral("LISTAGEM DE HISTORICO PADRAO");
    return d;
}

TCADHistoricoPadrao::TCADHistoricoPadrao(QWidget *parent) : CadastroContabil(definicao(), ExtrasCadastro{}, parent) {}
