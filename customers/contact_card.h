// The contact card "Manutenção de Contatos" (TfrmCadContato): the
// salesperson's follow-up of one customer, edited in the customer row
// itself through the shared dataset VIVudorov.CLIENTE, with its supply list
// (DMFaturamento.FORNECIMENTO) and the contact history memo. The card has no
// new, delete or search action: customers are created in the customer
// register; F1 in the code field picks one.
//
// Saving is one transaction: the customer row with its audit and contact
// stamps, and the pending changes of its supply list. The card prints the
// contact sheet and the customer's statement (customer_printouts.h).
#pragma once
#pragma GCC visibility push(default)

#include "customer_printouts.h"

#include "core/forms/register_form.h"

class DBGrid;
class DataSource;
class QLabel;
class QPushButton;

class TfrmCadContato : public CadastroBase
{
    Q_OBJECT
public:
    explicit TfrmCadContato(QWidget *parent = nullptr);
    ~TfrmCadContato() override;
    static DefinicaoCadastro definicao();

    DataSource *dsFornecimento = nullptr;
    DBGrid *grdFornecimento = nullptr;
    QLabel *lblTituloHistorico = nullptr;
    QPushButton *cmdRegistrar = nullptr;
    QPushButton *cmdFichaContato = nullptr;
    QPushButton *cmdExtrato = nullptr;
    QPushButton *cmdConsultaTarefa = nullptr;
    QPushButton *cmdConsultaVenda = nullptr;
    QPushButton *cmdUltimoPedido = nullptr;
    QPushButton *cmdUltimaTarefa = nullptr;
    QPushButton *cmdProjecao = nullptr;
    QPushButton *cmdDiferencaDatas = nullptr;

    // the printouts of the customer on show (their documents stay readable)
    ImpressoesCliente Impressoes;

    // loads the customer of this code with its supplies and, when it has no
    // last-contact salesperson, fills its visit data in (left in edit);
    // false when there is no such customer
    bool CarregarCliente(long long codigo);
    // "Registrar": the history line appended to the memo (saved with the record)
    void Registrar();
    // a new supply row after the last, for the customer on show
    void IncluirProduto();
    void FichaContato();
    void Extrato();

    bool Validar() override;
    bool Grava() override;
    void Manutencao(ClientDataSet &dados, int tag) override;
    DireitosCadastro direitos() const override;

protected:
    void FormShow() override;
    void FormClose(CloseAction &action) override;
    bool FormKeyDown(QKeyEvent *e) override;
    void Excluir(ClientDataSet &) override {}
    void AntesDeGravar(Connection &conexao, ClientDataSet &dados, bool inserindo) override;
    void CarimbarAuditoria(ClientDataSet &dados) override;

private:
    void montarExtras();
    void atualizarExtras();
    void carregarFornecimento();
    // the customer on show in edit (put there when browsing and the user may alter it)
    bool emEdicao();
    void proximaVisita();
    bool teclaFornecimento(QKeyEvent *e, const QString &foco);
};
#pragma GCC visibility pop
