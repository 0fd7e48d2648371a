// Delivery routes of the working company: the register "MANUTENÇÃO DE
// ROTAS" (TfrmRota) with the route's cities, on the invoicing data module's
// ROTA and ROTA_CIDADE datasets; the search of the shipping list
// (TPESQUISA_ROTAS, with the cities of a route under F10) and the search of
// the register (TPESQUISA_ROTA, F5 reads again).
//
// Codes are per company, the highest plus one, taken inside the save. The
// route's cities are kept as every register with a list of cities keeps
// them (CadastroComCidades); while the route is being created or edited the
// cells "Cidade" and "KM" take typing, and F1 searches in the city's cell.
// Deleting the route removes its lines of the working company only, in the
// same transaction.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"
#include "core/forms/search_form.h"
#include "registers/city_lines_register.h"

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

class TfrmRota : public CadastroComCidades
{
    Q_OBJECT
public:
    explicit TfrmRota(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

    GradeEditavel *dbgCidades = nullptr;

protected:
    bool gradeEditando() const override;
    bool pesquisaNaCelula() const override;
    // a new line's distance and note, the focus on its city
    void NovaLinha(ClientDataSet &l) override;
    void Excluir(ClientDataSet &dados) override;
    void PrepararListagem(ListagemCadastro &l) override;
};
#pragma GCC visibility pop
