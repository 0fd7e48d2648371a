// Salespeople, common to all companies (code from GEN_VENDEDOR): the register
// "MANUTENÇÃO DE VENDEDOR" (TCADVendedor) on VIVudorov.VENDEDOR, with the
// pages "Cadastro", "Android" and "WEB", and the search "PESQUISA DE
// VENDEDORES" (TPESQUISA_VENDEDOR) of the active salespeople.
//
// The web password is typed into an edit bound to no column and stored only
// as its salted hash (the routine of the user register); left empty while
// altering, the stored one stays.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"
#include "core/forms/search_form.h"

class QLabel;
class QLineEdit;

class TPESQUISA_VENDEDOR : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_VENDEDOR(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();
};

class TCADVendedor : public CadastroBase
{
    Q_OBJECT
public:
    explicit TCADVendedor(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

    QLineEdit *txtSenhaWeb = nullptr;
    QLabel *lblUltimo = nullptr;

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    void NovoRegistro(ClientDataSet &dados) override;
    bool Validar() override;
    void DepoisDeGravar(bool inserindo) override;
    void AbrirPesquisa() override;
    void PrepararListagem(ListagemCadastro &l) override;

private:
    void mostrarUltimo();
    void mostrarDocumentos();
};

void RegistrarFormulariosVendedor();
#pragma GCC visibility pop
