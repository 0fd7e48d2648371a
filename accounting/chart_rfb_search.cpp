#include "chart_rfb_search.h"

DefinicaoPesquisa TPESQUISA_PLANO_CONTAS_RFB::definicao()
{
    DefinicaoPesquisa d;
    d.classe = QStringLiteral("TPESQUISA_PLANO_CONTAS_RFB");
    d.titulo = QStringLiteral("Plano Contas Receita Federal do Brasil");
    // the names filter, the codes order: positioning reads the rows whole
    d.sql = QStringLiteral("SELECT * FROM PLANO_CONTAS_RFB WHERE DESCRICAO STARTING WITH :DESCRICAO ORDER BY CONTA");
    d.campoChave = QStringLiteral("CODIGO");
    d.campoNome = QStringLiteral("DESCRICAO");
    d.limpaRetornoAoAbrir = true;
    d.avisoListaVazia = QStringLiteral("NENHUM REGISTRO SELECIONADO !!!");
    d.colunas = {{QStringLiteral("CONTA"), QStringLiteral("Conta"), 160},
                 {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 420}};
    d.largura = 700;
    return d;
}

TPESQUISA_PLANO_CONTAS_RFB::TPESQUISA_PLANO_CONTAS_RFB(Connection *conexao, QWidget *parent)
    : PesquisaBase(definicao(), conexao, parent)
{
}
