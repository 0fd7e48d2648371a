// The screen of the bank-statement import ("Auditoria Digital"): the
// movement account, the file, whether the entries go into the cash book,
// and the list of the file's entries.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"
#include "titles/settlement_common.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The account typed in a statement import's account field, of the working
// company, its description shown in `nome`: when it does not exist ("Conta
// não encontrada !!!") or has no chart account ("Atenção: Conta sem plano de
// contas !!!") the user is told, the focus goes back to the field and the
// answer is an account that does not exist.
ContaMovimento ContaDoCampoExtrato(QLineEdit *campo, QLabel *nome);
// F1 in that field: the movement-account search's pick written into it;
// true when one was picked
bool PesquisarContaExtrato(QLineEdit *campo);

// The file named in a statement import's file field ("c:\..." under the
// drive-C root), read whole into `conteudo`, its path in `caminho`; false,
// with the user told ("Arquivo de movimentação bancária não encontrado
// !!!" or that it cannot be read), when it is missing or unreadable.
bool LerArquivoDoCampoExtrato(QLineEdit *campo, QString &caminho, QByteArray &conteudo);

class TfrmImportarExtratoCNAB240 : public Form
{
    Q_OBJECT
public:
    explicit TfrmImportarExtratoCNAB240(QWidget *parent = nullptr);

    QLineEdit *txtConta;
    QLabel *lblNomeConta;
    QLineEdit *txtArquivo;
    QCheckBox *chkLancar;
    QPushButton *btnProcessar;
    QPushButton *btnFinalizar;
    QTableWidget *grdLancamentos;
    QLabel *lblStatus;

    // Enter in the account field: the account of the working company, and
    // whether it can take the entries (it needs its own chart account)
    void CarregarConta();
    void ProcessarMovimento();

protected:
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void addLancamento(int linha, const QDate &data, const QString &documento, const QString &historico, QChar tipo,
                       const QString &valor);

    int conta_ = 0;
    int planoContas_ = 0;
    QString agencia_;
    QString numeroConta_;
};

void RegistrarImportacaoExtrato();
#pragma GCC visibility pop
