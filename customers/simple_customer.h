// The simplified customer register "Cadastro Cliente"
// (TfrmCadClienteJuridica_Simples): the common fields of a customer on one
// page, on the shared customer dataset VIVudorov.CLIENTE. It checks no
// document number and makes no account; a new customer takes its code from
// GEN_CLIENTE inside the save, and the company's city, CEP, area code and
// receivables account as defaults.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"

class TfrmCadClienteJuridica_Simples : public CadastroBase
{
    Q_OBJECT
public:
    explicit TfrmCadClienteJuridica_Simples(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    void NovoRegistro(ClientDataSet &dados) override;
    void AbrirPesquisa() override;
    void PrepararListagem(ListagemCadastro &l) override;
};
#pragma GCC visibility pop
