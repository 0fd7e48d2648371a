// Sales regions of the working company: the register "MANUTENÇÃO DE REGIÃO"
// (TfrmREGIAO) with its list of cities, on the invoicing data module's
// REGIAO and REGIAO_CIDADE datasets, and the search "PESQUISA REGIÃO"
// (TPESQUISA_REGIAO).
//
// Regions are numbered per company (highest plus one). The cities of the
// region on show are edited in the grid `dbgCidades` as every register with
// a list of cities does (CadastroComCidades); deleting the region removes
// its lines of the working company only.
#pragma once
#pragma GCC visibility push(default)

#include "city_lines_register.h"
#include "core/forms/search_form.h"

class DBGrid;

class TPESQUISA_REGIAO : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_REGIAO(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();

protected:
    // F5 reloads the same list: the search takes no text
    bool FormKeyDown(QKeyEvent *e) override;
};

class TfrmREGIAO : public CadastroComCidades
{
    Q_OBJECT
public:
    explicit TfrmREGIAO(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

    DBGrid *dbgCidades = nullptr;

protected:
    void Excluir(ClientDataSet &dados) override;
    std::unique_ptr<ListagemCadastro> NovaListagem() override;
    void PrepararListagem(ListagemCadastro &l) override;
};
#pragma GCC visibility pop
