// "Cobrança" (TfrmRetorno_banco): the general reader of collection return
// files. The group "BANCO" chooses the layout (Banco do Brasil listing,
// Bradesco CNAB 400, SICOOB CNAB 240, CrediSIS, CNAB 240, simple-collection
// listing); "Processar" lists every title of the file against the working
// company's instalment it settles and, with "Baixar Boletos" ticked,
// settles the paid ones through the one return settlement into the chosen
// movement account, each title once and in a transaction of its own.
// "Extrato do Dia" prints what the account received on the settlement date.
#pragma once
#pragma GCC visibility push(default)

#include "banking/files/bank_file_form.h"
#include "banking/files/general_return_layouts.h"

class QGroupBox;
class QRadioButton;

class TfrmRetorno_banco : public Form
{
    Q_OBJECT
public:
    explicit TfrmRetorno_banco(QWidget *parent = nullptr);

    PaginaRetorno *pagina; // txtConta, txtArquivo, txtData, txtEspecie, Boleto, ...
    QGroupBox *box_banco;
    QRadioButton *chkBB, *chkBradesco, *chkSicoob, *chkCrediSIS, *chkCNAB240, *chkCobrancaSimples;
    QPushButton *cmdFinalizar;

    LayoutRetornoGeral layoutEscolhido() const;
    // "Processar": reads the file in the chosen layout; settles when
    // "Baixar Boletos" is ticked. False when the file was not read.
    bool Processar();
    // "Extrato do Dia"
    void ExtratoBoleto();
    // Marks the working company's instalment as protested today (through
    // the bill's protest, which reports a bill changed meanwhile); false
    // when there is no such instalment or it changed.
    bool Protestar(long long fatura);

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
};

// Throws ArquivoBancoRecusado when the file's header names another bank
// than its layout's (Bradesco 237, SICOOB 756, CrediSIS 097), a bank of
// which the company has no slip setup, or when the file's agency, account
// and agreement (IdentificacaoRetornoGeral: the header's and the details')
// are of none of the company's setups of that bank, naming what differs.
// Layouts without a header (the listings) are not checked.
void ConferirBancoRetornoGeral(Connection &c, int empresa, LayoutRetornoGeral layout, const QStringList &linhas);

void RegistrarRetornoGeral();
#pragma GCC visibility pop
