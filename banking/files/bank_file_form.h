// The screen the remittance and return forms of one bank share: the page
// "Envio" picks a slip setup and a period, lists the open instalments and
// writes them as the bank's remittance file; the page "Retorno" reads the
// bank's return file for the setup, lists its titles and, with "Baixar
// Boletos" ticked, settles the paid ones through the one return settlement
// into the chosen movement account; "Extrato do Dia" prints the titles the
// account received on the settlement date. A bank's form gives its layouts
// (the writer and the reader) and its texts.
#pragma once
#pragma GCC visibility push(default)

#include "banking/files/remittance_common.h"
#include "banking/files/return_settlement.h"
#include "core/ui/form.h"

#include <QStringList>
#include <QWidget>

#include <optional>
#include <vector>

class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTableWidget;

namespace RegistroFixo {
class ArquivoSaida;
}

// The return page of the bank forms and of the general return reader: the
// movement account and the payment species looked up by code (F1 opens
// their searches), the return file ("..." picks it), the settlement date,
// "Baixar Boletos", "Extrato do Dia", the 16-column grid of the titles, the
// messages of the run and the status bar of its totals. The form that owns
// it reads the file with its layouts; the page settles through the one
// return settlement and fills the grid.
class PaginaRetorno : public QWidget
{
    Q_OBJECT
public:
    // `nomeArquivo` and `nomeData` name the file and date fields (the bank
    // forms have a remittance file field of their own)
    PaginaRetorno(const char *nomeArquivo, const char *nomeData, const QString &arquivoPadrao, QWidget *parent);

    QLineEdit *txtConta;
    QLabel *pnl_conta;
    QLineEdit *txtArquivo;
    QPushButton *cmdAnexo;
    QLineEdit *txtData;
    QLineEdit *txtEspecie;
    QLabel *pnl_especie;
    QCheckBox *chkBaixar;
    QPushButton *cmdExtrato;
    QTableWidget *Boleto;
    QPlainTextEdit *mCritica;
    QLabel *pnl_msg;
    QPushButton *cmdProcessar;
    QStatusBar *sb; // placed by the owner, below its pages
    QLabel *sbPainel[11];
    QGridLayout *campos;   // the fields, in columns 0 to 3
    QHBoxLayout *comandos; // "Baixar Boletos" ... "Processar"

    // the form shows: today's date, no account yet
    void Iniciar();
    // F1 and Enter in the account and species fields; true when the key
    // was used up (F1, or Enter without an account found). With
    // `carregar`, a code picked in the search is looked up at once.
    bool TeclaF1(QWidget *foco, bool carregar);
    bool TeclaEnter(QWidget *foco);
    // Enter in txtConta / txtEspecie
    void CarregarConta();
    void CarregarEspecie();

    int conta() const { return conta_; }
    int planoConta() const { return planoConta_; }
    int especie() const { return especie_; }
    // the typed settlement date (invalid when it is not a date)
    QDate dataBaixa() const;

    // The file typed in the file field, mapped to the installation's drive;
    // empty after the message "Arquivo de Cobrança Não Localizado !!!".
    QString ArquivoRetorno();
    // The titles settled (or, without `baixar`, judged) through the one
    // return settlement behind the wait window; empty after the message of
    // a refusal (account, species, database). `historicoNota`: see
    // DestinoRetorno.
    // `arquivo`: the file's identity, stored with its settlements
    std::optional<ResultadoRetorno> BaixarComEspera(const std::vector<TituloRetorno> &titulos, bool baixar,
                                                    const ArquivoDoRetorno &arquivo, bool historicoNota = false);
    // an empty grid and run totals at zero, before a run's rows
    void LimparGrade();
    // one grid row: the instalment of `t`, the amounts of its record, the
    // given net and situation texts; the net, interest, discount and fee of
    // a row settled (or, in a listing, to be settled) go into the run totals
    void addBoleto(int linha, const QString &identificacao, const TituloProcessado &t, const Decimal &liquido,
                   const QString &situacao);
    // the status bar: the rows used and the run totals
    void MostrarTotais(int registros);
    // after a settling run: processing again needs the form opened anew
    void TravarAposBaixa();
    // "Extrato do Dia": the account's settlements received on the typed
    // settlement date (today when it is not a date); with `todos`, also those
    // of titles without an order, salesperson or species
    void ExtratoDoDia(bool todos);

private:
    Decimal totalLiquido_, totalJuros_, totalDescontos_, totalTarifas_;
    int conta_ = 0;
    int planoConta_ = 0;
    QString numeroConta_, descricaoConta_;
    int especie_ = 0;
};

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
    // page "Retorno" (its widgets, as the page holds them)
    PaginaRetorno *TAB_RETORNO;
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
    QDate data(QLineEdit *campo) const;

    int banco_;
    BoletoArquivo boleto_;
    std::vector<ParcelaRemessa> parcelas_;
};

// the situation texts of the return grid
QString TextoSituacao(const TituloProcessado &t);
#pragma GCC visibility pop
