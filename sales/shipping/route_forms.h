// Delivery routes of the working company: the register "MANUTENÇÃO DE
// ROTAS" (TfrmRota) with the route's cities, on the invoicing data module's
// ROTA and ROTA_CIDADE datasets; the search of the shipping list
// (TPESQUISA_ROTAS, with the cities of a route under F10) and the search of
// the register (TPESQUISA_ROTA, F5 reads again).
//
// Codes are per company, the highest plus one, taken inside the save.
// While the route is being created or edited, Insert adds a city line
// numbered after the last one and the cells "Cidade" and "KM" take typing;
// F1 on a line picks its city (putting the route into edit); Delete removes
// a line on confirmation and writes that at once. Saving writes the route
// and its lines in one transaction; deleting the route removes its lines of
// the working company only, in the same transaction.
#pragma once

#include "core/forms/register_form.h"
#include "core/forms/search_form.h"

#include <optional>

class DBGrid;
class GradeEditavel;
class QLabel;

class TPESQUISA_ROTAS : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_ROTAS(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();

    DBGrid *dbgCidades = nullptr;
    ::Query SQL_CIDADES;
    DataSetProvider DSP_CIDADES;
    ClientDataSet CIDADES;
    // F10: the cities of the current route
    void CarregarCidades();

protected:
    bool FormKeyDown(QKeyEvent *e) override;
};

class TPESQUISA_ROTA : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_ROTA(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();

protected:
    // F5 reads the routes whose description begins with the text, and counts them
    bool FormKeyDown(QKeyEvent *e) override;
};

class TfrmRota : public CadastroBase
{
    Q_OBJECT
public:
    explicit TfrmRota(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

    GradeEditavel *dbgCidades = nullptr;
    DataSource *dsCidades = nullptr;
    ClientDataSet &Cidades() const { return *linhas_; }

    void Manutencao(ClientDataSet &dados, int tag) override;
    // the route, then its lines, in one transaction
    bool Grava() override;

    // the grid's keys
    void IncluirCidade();
    void ExcluirCidade();
    void PesquisarCidade();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    void NovoRegistro(ClientDataSet &dados) override;
    void AbrirPesquisa() override;
    void Excluir(ClientDataSet &dados) override;
    void MostrarRecusa(const DbError &erro) override;
    void PrepararListagem(ListagemCadastro &l) override;

private:
    void carregarLinhas();
    bool aplicarLinhas();

    ::Query *sqlLinhas_;
    ClientDataSet *linhas_;
    bool adiando_ = false;
    std::optional<DbError> recusa_;
};
