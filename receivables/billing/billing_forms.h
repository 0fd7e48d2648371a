// The forms of the recurring customer billing:
//  - TCADCOBRANCA "MANUTENÇÃO DE COBRANÇA BANCÁRIA": the billing terms on
//    a customer's row (no new or delete: customers are made elsewhere);
//  - TfrmCobranca_Cliente: the working company's customers with billing
//    terms and the month's steps (titles, slip images, service invoices, a
//    service order), each run cancellable between customers;
//  - TETIQUETA_CLIENTE: address labels, the month's titles and the printed
//    billing slips of the same customers;
//  - TfrmEnviarEmail_Cobranca "Cobrança": the slip images of one billing
//    date sent to the customers by e-mail.
#pragma once
#pragma GCC visibility push(default)

#include "billing_run.h"
#include "billing_slips.h"

#include "core/data/clientdataset.h"
#include "core/data/query.h"
#include "core/forms/register_form.h"
#include "core/net/email_sending.h"
#include "core/report/text_report.h"
#include "core/ui/form.h"

#include <memory>

class DBGrid;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class TCADCOBRANCA : public CadastroBase
{
    Q_OBJECT
public:
    explicit TCADCOBRANCA(Connection *conexao = nullptr, QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    bool Validar() override;
    void AbrirPesquisa() override;

private:
    Connection &conn_;
};

// what both customer-list forms share: the list of the working company's
// customers with billing terms
class ListaClientesCobranca : public Form
{
    Q_OBJECT
public:
    ::Query SQL_CLIENTE;
    DataSetProvider DSP_CLIENTE;
    ClientDataSet CLIENTE;
    DataSource *DS_CLIENTE = nullptr;
    DBGrid *dbgCliente = nullptr;
    QLabel *lblEndereco = nullptr, *lblBairro = nullptr, *lblCidade = nullptr, *lblCEP = nullptr;
    QMenu *MNURapido = nullptr;
    QString ultimoAviso; // the last run's summary as told to the user

    // the customers as the runs read them (the list on show)
    std::vector<ClienteCobranca> Clientes();
    // the selected customer (none on an empty list)
    std::optional<ClienteCobranca> ClienteAtual();

protected:
    ListaClientesCobranca(const QString &classe, const QString &titulo, OrdemClientesCobranca ordem,
                          Connection *conexao, QWidget *parent);
    Connection &conexao() const { return conn_; }
    void AbrirLista();
    QAction *comando(const char *nome, const QString &texto, std::function<void()> f);
    // the month's titles of the customers listed, after the confirmation,
    // under the progress window
    void GerarContasReceber(const QDate &emissao, bool perguntar);
    bool FormKeyDown(QKeyEvent *e) override;
    // runs a step over the customers under a cancellable progress window
    ResultadoCobranca ComProgresso(const QString &titulo,
                                   const std::function<ResultadoCobranca(const ProgressoImportacao &)> &passo);
    void Relatar(const ResultadoCobranca &r, const QString &concluido);

private:
    void mostrarEndereco();
    OrdemClientesCobranca ordem_;
    Connection &conn_;
};

class TfrmCobranca_Cliente : public ListaClientesCobranca
{
    Q_OBJECT
public:
    explicit TfrmCobranca_Cliente(Connection *conexao = nullptr, QWidget *parent = nullptr);

    QDateEdit *txtEmissao = nullptr;
    DBGrid *dbgCobranca = nullptr;
    QPushButton *cmdGerarOS = nullptr;
    QPushButton *cmdEmail = nullptr;
    ::Query SQL_COBRANCA; // the instalments of the emission date
    DataSetProvider DSP_COBRANCA;
    ClientDataSet COBRANCA;
    DataSource *DS_COBRANCA = nullptr;

    void AbrirCobranca();
    void GerarPDF();
    void GerarNotaFiscal();
    void GerarCobranca();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
};

class TETIQUETA_CLIENTE : public ListaClientesCobranca
{
    Q_OBJECT
public:
    explicit TETIQUETA_CLIENTE(Connection *conexao = nullptr, QWidget *parent = nullptr);

    void EmitirRemetente();
    void EmitirDestinatario();
    void EmitirBoletoBancario();
    const TextReport *UltimaImpressao() const { return impresso_.get(); }

protected:
    void FormShow() override;

private:
    std::unique_ptr<TextReport> impresso_;
};

class TfrmEnviarEmail_Cobranca : public Form
{
    Q_OBJECT
public:
    explicit TfrmEnviarEmail_Cobranca(Connection *conexao = nullptr, QWidget *parent = nullptr);

    QDateEdit *txtData = nullptr;
    QLineEdit *txtMes = nullptr, *txtAno = nullptr;
    QRadioButton *rbMensal = nullptr, *rbAtrasada = nullptr;
    QLineEdit *txtCodigoCobranca = nullptr;
    QLabel *lblCobranca = nullptr;
    QLineEdit *txtDestinatario = nullptr, *txtAssunto = nullptr, *txtAnexo = nullptr;
    QPlainTextEdit *mmensagem = nullptr;
    QLineEdit *txtSMTP = nullptr, *txtUsuario = nullptr, *txtSenha = nullptr, *txtPorta = nullptr;
    QPlainTextEdit *mBoleto = nullptr;
    DBGrid *dbgCobranca = nullptr;
    ::Query SQL_COBRANCA;
    DataSetProvider DSP_COBRANCA;
    ClientDataSet COBRANCA;
    DataSource *DS_COBRANCA = nullptr;
    bool atrasadas = false; // the list on show is the overdue one
    ResultadoLoteBoletos ultimoLote;

    void cmdProcessarClick();
    void cmdEnviarClick();
    void EnviarLote();
    bool EnviarCliente();
    void PrepararMensagem(); // the grid's double click

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    bool enviar(const EnvioBoleto &e);
    Connection &conn_;
    ContaSmtp guardada_; // the company's stored account
};
#pragma GCC visibility pop
