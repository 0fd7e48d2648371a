// Cities: the register "MANUTENÇÃO DE CIDADES" (TCADCidade) on the main
// data module's shared city dataset, and the search "PESQUISA CIDADE"
// (TPESQUISA_CIDADE).
//
// The register shows whatever city the shared dataset holds (the one last
// looked up by another form) and leaves it open on closing. New codes come
// from GEN_CIDADE, raised to the highest code when the form shows. A city in
// which a company is registered is not altered (the company's tax sets
// depend on its state). Each city points to an official municipality, picked
// with F1 in "Código Municipio" through the municipality search of the
// city's state; while inserting, the pick names the city as well.
//
// The search shows beside each city the name of its municipality, with
// "Advertência !!!" where the link is missing or names another city.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"
#include "core/forms/search_form.h"

class QPushButton;

// the code of the current city: the row the shared city dataset holds
// (0 when it holds none)
long long CidadeAtual();

class TPESQUISA_CIDADE : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_CIDADE(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();

private:
    ::Query municipio_;
};

class TCADCidade : public CadastroBase
{
    Q_OBJECT
public:
    explicit TCADCidade(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

    QPushButton *btnMunicipio = nullptr;

    // F1 in "Código Municipio" and the button: the municipality search of the
    // city's state; `pelaTecla` names the city after the pick while inserting
    void PesquisarMunicipio(bool pelaTecla);

    bool Grava() override;

protected:
    // the generator raised; the shared dataset shown as it is (opened empty
    // when closed)
    void FormShow() override;
    // the shared dataset stays open
    void FormClose(CloseAction &action) override;
    bool FormKeyDown(QKeyEvent *e) override;
    // refused while a company is registered in the city
    bool PodeAlterar() override;
    bool Validar() override;
    void PrepararListagem(ListagemCadastro &l) override;
};
#pragma GCC visibility pop
