// The company's fiscal number sequence (the NF row: model, series, next
// fiscal number, certificate expiry and password): its register TCADNF,
// the search over it TPESQUISA_NF and the small form TCADSEQNFSAIDA that
// sets the next number. Numbers themselves are taken only through
// fiscal_numbering.h.
#pragma once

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

// "MANUTENÇÃO SEQUENCIA DE NOTAS FISCAIS": the working company's one NF row.
// Shows the row of model 36 on opening; "&Novo" only while the company has
// no row; the certificate password is typed masked and kept sealed under
// the installation key, never shown.
class TCADNF : public CadastroBase
{
    Q_OBJECT
public:
    explicit TCADNF(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

    QLabel *lblNomeModelo = nullptr;
    QLabel *lblNomeSerie = nullptr;

    // the company's row when its model is `modelo` (else the form empty)
    bool AbrirSequencia(int modelo);

    void Manutencao(ClientDataSet &dados, int tag) override;

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    // TPESQUISA_NF, and the row of the model picked
    void AbrirPesquisa() override;
    // the focus on the next number
    void FocarEdicao() override;

private:
    void atualizarNomes();
    void escolher(const QString &pesquisa, const QString &coluna);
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
