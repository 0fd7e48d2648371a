// Sales regions of the working company: the register "MANUTENÇÃO DE REGIÃO"
// (TfrmREGIAO) with its list of cities, on the invoicing data module's
// REGIAO and REGIAO_CIDADE datasets, and the search "PESQUISA REGIÃO"
// (TPESQUISA_REGIAO).
//
// Regions are numbered per company (highest plus one). The cities of the
// region on show are edited in the grid `dbgCidades` while the region is
// being edited or inserted: Insert adds a line numbered after the highest
// one, F1 picks its city in the city search (putting the region into edit),
// Delete removes a line on confirmation. Saving writes the region and its
// lines in one transaction; deleting the region removes its lines of the
// working company only.
#pragma once

#include "core/forms/register_form.h"
#include "core/forms/search_form.h"

#include <optional>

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

class TfrmREGIAO : public CadastroBase
{
    Q_OBJECT
public:
    explicit TfrmREGIAO(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

    DBGrid *dbgCidades = nullptr;
    DataSource *dsCidades = nullptr;
    ClientDataSet &Cidades() const { return *linhas_; }

    void Manutencao(ClientDataSet &dados, int tag) override;
    // the region, then its lines, in one transaction
    bool Grava() override;

    // the grid's keys
    void IncluirLinha();
    void ExcluirLinha();
    void PesquisarCidadeDaLinha();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    void NovoRegistro(ClientDataSet &dados) override;
    void AbrirPesquisa() override;
    void Excluir(ClientDataSet &dados) override;
    void MostrarRecusa(const DbError &erro) override;
    std::unique_ptr<ListagemCadastro> NovaListagem() override;
    void PrepararListagem(ListagemCadastro &l) override;

private:
    // the lines of the region on show
    void carregarLinhas();
    // applies the lines' changes; a refusal is kept in recusa_
    bool aplicarLinhas();
    void mostrarRecusaAdiada();

    ::Query *sqlLinhas_;
    ClientDataSet *linhas_;
    // a refusal met inside the save's transaction, shown once it has ended
    bool adiando_ = false;
    std::optional<DbError> recusa_;
};
