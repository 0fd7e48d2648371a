// The screen the remittance and return forms of one bank share: the page
// "Envio" picks a slip setup and a period, lists the open instalments and
// writes them as the bank's remittance file; the page "Retorno" reads the
// bank's return file for the setup, lists its titles and, with "Baixar
// Boletos" ticked, settles the paid ones through the one return settlement
// into the chosen movement account; "Extrato do Dia" prints the titles the
// account received on the settlement date. A bank's form gives its layouts
// (the writer and the reader) and its texts.
#pragma once

#include "banking/files/remittance_common.h"
#include "banking/files/return_settlement.h"
#include "core/ui/form.h"

#include <QStringList>

#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace RegistroFixo {
class ArquivoSaida;
}

class FormularioArquivoBanco : public Form
{
    Q_OBJECT
public:
    // page "Envio"
    QTabWidget *Page;
    QWidget *TAB_REMESSA;
    QLineEdit *txtCodigo;
    QLabel *pnl_banco;
    QLineEdit *txtDTInicial;
    QLineEdit *txtDTFinal;
    QLineEdit *txtSequencia;
    QPushButton *cmdCadSequencia;
    QLineEdit *txtArquivo; // the file the next remittance goes to
    QTableWidget *dbgCobranca;
    QPushButton *cmdOK;
    QPushButton *cmdFinalizarEnvio;
    // page "Retorno"
    QWidget *TAB_RETORNO;
    QLineEdit *txtConta;
    QLabel *pnl_conta;
    QLineEdit *txtRetorno;
    QPushButton *cmdAnexo;
    QLineEdit *txtDataBaixa;
    QLineEdit *txtEspecie;
    QLabel *pnl_especie;
    QCheckBox *chkBaixar;
    QPushButton *cmdExtrato;
    QTableWidget *Boleto;
    QPlainTextEdit *mCritica;
    QLabel *pnl_msg;
    QPushButton *cmdProcessar;
    QStatusBar *sb;
    QLabel *sbPainel[11];

    // Enter in txtCodigo: the working company's setup of that code
    void CarregarCobranca();
    // Enter in txtDTFinal: the open instalments of the setup and period
    void CarregarParcelas();
    // "Gerar Remessa": the file of the listed instalments
    void GerarRemessa();
    // Enter in txtConta / txtEspecie
    void CarregarConta();
    void CarregarEspecie();
    // "Processar": reads the return file; settles when "Baixar Boletos" is ticked
    bool ProcessarRetorno();
    // "Extrato do Dia"
    void Extrato();

    const BoletoArquivo &cobranca() const { return boleto_; }
    const std::vector<ParcelaRemessa> &parcelas() const { return parcelas_; }

protected:
    // a bank's return file as its reader gives it
    struct LeituraRetorno {
        IdentificacaoRetorno identificacao;
        std::vector<TituloRetorno> titulos;
        QStringList identificacoes; // per title: what grid column 0 shows
    };

    // `banco` 0: the bank of whichever setup is typed
    FormularioArquivoBanco(const QString &nome, const QString &titulo, int banco, const QString &textoGerar,
                           const QString &retornoPadrao, QWidget *parent);

    // the remittance file of the setup's number `sequencia`
    virtual QString nomeArquivoRemessa(int sequencia) const;
    // the width of every remittance record (0: the writer keeps to its layout's)
    virtual int comprimentoRemessa() const { return 400; }
    virtual void escreverRemessa(RegistroFixo::ArquivoSaida &arquivo, const BoletoArquivo &boleto, int sequencia,
                                 const std::vector<ParcelaRemessa> &parcelas) = 0;
    // throws ArquivoBancoRecusado for a file of another layout
    virtual LeituraRetorno lerRetorno(const QStringList &linhas) = 0;

    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void mostrarParcelas();
    void addBoleto(int linha, const QString &identificacao, const TituloProcessado &t);
    QDate data(QLineEdit *campo) const;

    int banco_;
    BoletoArquivo boleto_;
    std::vector<ParcelaRemessa> parcelas_;
    int conta_ = 0;
    int planoConta_ = 0;
    QString numeroConta_, descricaoConta_;
    int especie_ = 0;
};

// the situation texts of the return grid
QString TextoSituacao(const TituloProcessado &t);
