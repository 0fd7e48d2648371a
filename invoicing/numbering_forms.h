// The company's fiscal number sequences: the NF row (model, series, next
// fiscal number, certificate expiry and password) with its register TCADNF,
// the search over it TPESQUISA_NF and the small form TCADSEQNFSAIDA that
// sets the next number; the NFCE row (the consumer invoices' model, series
// and next number) with its register TCADNFCe and search TPESQUISA_NFCe.
// Numbers themselves are taken only through fiscal_numbering.h.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"
#include "core/forms/search_form.h"
#include "core/ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

// "PESQUISA SEQUENCIA NOTAS FISCAIS": the working company's NF rows. Enter
// or "&OK" leaves the row's model in ModeloNFSaida, its series in
// SerieNFSaida and its next number in NumeroNFSaida and closes; "&Sair"
// closes without a pick (NumeroNFSaida as the caller left it).
class TPESQUISA_NF : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_NF(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();

    QPushButton *cmdOK;
    QPushButton *cmdSair;

protected:
    void FormClose(CloseAction &action) override;
};

// "PESQUISA SEQUENCIA NOTAS FISCAIS" over the working company's NFCE row:
// Enter or "&OK" leaves its model in ModeloNFSaida, its series in
// SerieNFSaida and its next number in NumeroNFCeSelecionado and closes;
// "&Sair" closes without changing them.
class TPESQUISA_NFCe : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_NFCe(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();

    QPushButton *cmdOK;
    QPushButton *cmdSair;

protected:
    void FormClose(CloseAction &action) override;
};

// What the registers of a company's numbering row share: the model and
// series fields with their names beside them, F1 on either opening its
// search while editing, and "&Novo" refused while the company has its row.
class CadastroSequencia : public CadastroBase
{
    Q_OBJECT
public:
    QLabel *lblNomeModelo = nullptr;
    QLabel *lblNomeSerie = nullptr;

protected:
    CadastroSequencia(DefinicaoCadastro def, QWidget *parent);
    bool FormKeyDown(QKeyEvent *e) override;
    // true (after `aviso`) when the working company already has its row
    bool JaCadastrada(const QString &aviso);
    // the first column of the row the statement finds (null when none)
    QVariant Valor(const QString &sql, const QVariantMap &parametros);

private:
    void atualizarNomes();
    void escolher(const QString &pesquisa, const QString &coluna);
};

// "MANUTENÇÃO SEQUENCIA DE NOTAS FISCAIS": the working company's one NF row.
// Shows the row of model 36 on opening; "&Novo" only while the company has
// no row; the certificate password is typed masked and kept sealed under
// the installation key, never shown.
class TCADNF : public CadastroSequencia
{
    Q_OBJECT
public:
    explicit TCADNF(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

    // the company's row when its model is `modelo` (else the form empty)
    bool AbrirSequencia(int modelo);

    void Manutencao(ClientDataSet &dados, int tag) override;

protected:
    void FormShow() override;
    // TPESQUISA_NF, and the row of the model picked
    void AbrirPesquisa() override;
    // the focus on the next number
    void FocarEdicao() override;
};

// "MANUTENÇÃO SEQUENCIA DE NOTAS FISCAIS" of the NFC-e: the working
// company's one NFCE row, always that company's whatever the search picks.
// A new row starts at number 1, series 1 and the model register's row of
// model "65", stamped with the user, terminal, date and time of its making.
class TCADNFCe : public CadastroSequencia
{
    Q_OBJECT
public:
    explicit TCADNFCe(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

    void Manutencao(ClientDataSet &dados, int tag) override;

protected:
    void FormShow() override;
    // TPESQUISA_NFCe; after a pick the company's row again
    void AbrirPesquisa() override;
    void FocarEdicao() override;
};

// "SEQUENCIA DE NOTA FISCAL DE SAIDA": the next fiscal number of the
// working company, refused when an outbound invoice of the company already
// carries it (another company's invoices do not count).
class TCADSEQNFSAIDA : public Form
{
    Q_OBJECT
public:
    explicit TCADSEQNFSAIDA(QWidget *parent = nullptr);

    QLineEdit *txtProxima;
    QStatusBar *SB;
    QLabel *SB_Panel0;

    // Enter in the field: stores the typed number as the next one; true
    // when stored
    bool Atualizar();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
};

void RegistrarNumeracaoNF();
#pragma GCC visibility pop
