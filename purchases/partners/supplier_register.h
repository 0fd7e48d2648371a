// The supplier register "MANUTENÇÃO DE FORNECEDORES" (TCADFORNECEDOR) on the
// shared supplier dataset VIVudorov.FORNECEDOR, with its two pages
// "Cadastro" and "Parametros".
//
// Saving a supplier is one transaction: the row and, for a new supplier, its
// chart account (an analytic account of its own under the company's supplier
// group, or the group account, as the company says). A save the database
// refuses writes nothing: the reason is shown and the record stays as typed,
// still being edited. What the account step has to tell is shown once the
// transaction is over.
//
// The register also copies the supplier on show into the customer table
// (with the customer's account, one transaction) and the carrier table,
// prints the supplier card, and opens the Sintegra and federal revenue
// consultation pages in the system's browser (addresses in the installation
// settings CONSULTAS/SINTEGRA, CONSULTAS/RECEITA_CNPJ, CONSULTAS/RECEITA_CPF).
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"
#include "core/report/text_report.h"

class QLabel;
class QPushButton;

class TCADFORNECEDOR : public CadastroBase
{
    Q_OBJECT
public:
    explicit TCADFORNECEDOR(QWidget *parent = nullptr);
    ~TCADFORNECEDOR() override;
    static DefinicaoCadastro definicao();

    // Operations other forms call on the hidden instance; they work on the
    // current row of VIVudorov.FORNECEDOR and tell the user nothing.
    // A customer copied from the supplier, linked to its account; its code
    int IncluirCliente();
    // a carrier copied from the supplier; its code
    int ReplicarTransportador();

    QLabel *lblUltimo = nullptr;
    QPushButton *cmdReplicarCliente = nullptr;
    QPushButton *cmdReplicarTransportador = nullptr;
    QPushButton *cmdSintegra = nullptr;
    QPushButton *cmdReceita = nullptr;

    // the card of the last print
    const TextReport &Ficha() const { return FICHA; }


    // the checks of a save, in order; false stops it (message shown)
    bool Validar() override;

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    void NovoRegistro(ClientDataSet &dados) override;
    void AbrirPesquisa() override;
    void Listagem() override;
    void CarimbarAuditoria(ClientDataSet &dados) override;
    // the new supplier's analytic account, inside the saving transaction
    void AntesDeGravar(Connection &conexao, ClientDataSet &dados, bool inserindo) override;
    void DepoisDeGravar(bool inserindo) override;

private:
    void montarExtras();
    void mostrarUltimo();
    void atualizarExtras();
    void focarCampo(const QString &controle);
    // whether Enter / F1 in the code field look a supplier up: browsing, or
    // an edit in which only the code was typed
    bool buscaPeloCodigo();
    // the new supplier's PLANO_CONTAS, made inside the saving transaction;
    // what it has to tell goes to `avisos`, and `focarNome` asks for the
    // cursor in the name when the account could not be made
    QVariant contaDoFornecedor(Connection &c, ClientDataSet &ds, QStringList &avisos, bool &focarNome);
    bool pessoaValida();
    void replicarCliente();
    void replicarTransportador();
    QString ufDaCidade();

    TextReport FICHA;
    QStringList avisos_; // what the last save has to tell, after its commit
    bool focarNome_ = false;
};
#pragma GCC visibility pop
