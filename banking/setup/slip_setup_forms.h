// The slip setups of the company (table BOLETO: bank, agency, account,
// beneficiary code, wallet, payment place, instruction lines, fees and the
// remittance sequence): the register "MANUTENÇÃO DE BOLETOS" on the shared
// dataset VIVudorov.BOLETO, the search "BANCOS" that hands back the chosen
// setup in RetornoPesquisa and CobrancaSelecionada, and the renumbering of
// the working company's collection codes.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"
#include "core/forms/search_form.h"

class Connection;
class QLabel;
class QPushButton;

class TPESQUISA_BOLETO : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_BOLETO(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();

    QPushButton *cmdOK;
    QPushButton *cmdSair;

protected:
    void FormClose(CloseAction &action) override;
};

class TCADBOLETO : public CadastroBase
{
    Q_OBJECT
public:
    explicit TCADBOLETO(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

    QLabel *lblNomeBanco; // the bank's name beside its code

    // the highest collection code of the whole table plus one
    long long Ultimo() override;
    // F10: asks, then renumbers behind the supervisor's release
    void CorrigirCobrancaConfirmada();

protected:
    void FormShow() override;
    void NovoRegistro(ClientDataSet &dados) override;
    void AntesDeGravar(Connection &conexao, ClientDataSet &dados, bool inserindo) override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void mostrarNomeBanco();
};

// Renumbers the collection codes of one company's setups 1, 2, ... in the
// order of bank, account and old code, in one transaction. Each setup keeps
// a code of its own (the key of the table), and the rows that name a setup
// by its code follow it: the company's instalments, payment species and
// sales orders. Nothing of another company changes. Answers how many setups
// were renumbered.
int CorrigirCobranca(Connection &c, int empresa);

void RegistrarFormulariosBoleto();
#pragma GCC visibility pop
