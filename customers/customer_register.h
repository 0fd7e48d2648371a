// The customer register "MANUTENÇÃO DE CLIENTES" (TCADCliente) on the shared
// customer dataset VIVudorov.CLIENTE, with its ten tabs.
//
// Saving a customer is one transaction: the row (a new one takes its code
// from GEN_CLIENTE inside the save, so two workstations never share one),
// the pending changes of its supply list (DMFaturamento.FORNECIMENTO) and,
// for a new customer, its chart account. A save the database refuses writes
// nothing: the reason is shown and the record stays as typed. The web
// password is kept only as a salted hash; left empty while altering, the
// stored one stays.
//
// "Replicar >>> Fornecedor" copies the customer into the supplier table with
// the supplier's account, in one transaction. The web pages and the map of
// the customer's address open in the system's browser; their addresses are
// installation settings (CONSULTAS/...).
#pragma once
#pragma GCC visibility push(default)

#include "customer_printouts.h"

#include "core/forms/register_form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// the rows of other tables that name a customer (any company's), for every
// register of the CLIENTE table
std::vector<UsoRegistro> UsosDoCliente();

class TCADCliente : public CadastroBase
{
    Q_OBJECT
public:
    explicit TCADCliente(QWidget *parent = nullptr);
    ~TCADCliente() override;
    static DefinicaoCadastro definicao();

    // copies the customer loaded in VIVudorov.CLIENTE into a new supplier;
    // answers its code (FornecedorSelecionado set, the success shown)
    int IncluirFornecedor();

    QLabel *pnl_ultimo = nullptr;
    QPushButton *cmdProximo = nullptr;
    QPushButton *cmdReplicar = nullptr;
    QComboBox *cboSite = nullptr;
    QPushButton *cmdMapa = nullptr;
    QPushButton *cmdOnLine = nullptr;
    QPushButton *cmdConsultaVenda = nullptr;
    QLineEdit *txtSenhaWeb = nullptr;
    QPushButton *cmdFichaContato = nullptr;
    // the registration sheet (F8) and the contact sheet of the customer on show
    ImpressoesCliente Impressoes;

    // the save check
    bool ValidarDados();
    bool Validar() override;
    bool Grava() override;
    // the register's own wording of cancel; alter stamps the audit columns at once
    void Manutencao(ClientDataSet &dados, int tag) override;

    // the address of a page of the site list ("" for the empty entry); the
    // federal revenue's page depends on the person type
    static QStringList Sites();
    static QString EnderecoMapa(const QString &endereco, const QString &cidade, const QString &uf, const QString &cep);

protected:
    void FormShow() override;
    void FormClose(CloseAction &action) override;
    bool FormKeyDown(QKeyEvent *e) override;
    void NovoRegistro(ClientDataSet &dados) override;
    void AbrirPesquisa() override;
    void Listagem() override;
    void Excluir(ClientDataSet &dados) override;
    void AntesDeGravar(Connection &conexao, ClientDataSet &dados, bool inserindo) override;
    void DepoisDeGravar(bool inserindo) override;

private:
    void montarExtras();
    void atualizarExtras();
    void carregarCliente(const QVariant &codigo);
    void carregarFornecimento();
    // Enter in the CPF / CNPJ: true when it told something and keeps the cursor
    bool verificarDocumento(bool cpf);
    void proximo();
    void replicar();
    void abrirSite(int indice);
    void abrirMapa();
    QString ufDaCidade();

    // the address of the customer on show, for the map
    QString mapaEndereco_, mapaCidade_, mapaUF_, mapaCEP_;
    QStringList avisos_;
    bool focarNome_ = false;
};
#pragma GCC visibility pop
