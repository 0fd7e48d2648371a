// Banks by their official number (the clearing code): the register
// "MANUTENÇÃO DE BANCOS" (TCADBANCO) and the search "PESQUISA BANCO"
// (TPESQUISA_BANCO).
//
// The register keeps no rights and no guard on leaving: it closes in any
// state and leaves its dataset as it is, so a register kept on a shared
// chain shows, when opened again, what that chain holds (the bank last
// loaded, or nothing). The code is typed; a number already in use is
// refused by the database on save and the reason shown.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"
#include "core/forms/search_form.h"

#include <memory>

class ListagemCadastro;
class ReportDocument;

class TPESQUISA_BANCO : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_BANCO(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();

protected:
    // every key locates the typed name; there is no filter key
    bool FormKeyDown(QKeyEvent *e) override;
};

class TCADBANCO : public CadastroBase
{
    Q_OBJECT
public:
    // on a query and dataset of its own (no cheque data module)
    explicit TCADBANCO(QWidget *parent = nullptr);
    // on a shared chain ("select * from BANCO Where BANCO = :BANCO"): the
    // catalogue opens it on the cheque data module's bank dataset
    TCADBANCO(::Query &consulta, ClientDataSet &dados, QWidget *parent = nullptr);
    ~TCADBANCO() override;
    static DefinicaoCadastro definicao();

    // the page of the last listing
    const ReportDocument *Impresso() const;

protected:
    // shows the dataset as it is: neither opened nor emptied
    void FormShow() override;
    // "LISTA DE BANCOS" with the column line "BANCO     DESCRICAO"
    void Listagem() override;

private:
    std::unique_ptr<ListagemCadastro> listagem_;
};
#pragma GCC visibility pop
