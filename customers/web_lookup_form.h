// "Consulta Situação Cadastral" (TfrmCadastro): a customer made from the
// public registration pages. The page of the chosen state's Sintegra (or
// the federal revenue's CPF page) is fetched over HTTPS from the address of
// the installation's settings (off the interface thread, which waits a
// bounded time), its fields are read from the HTML and shown in the edits, and "Cadastrar" writes the customer into the working
// company and opens the customer register on it.
#pragma once
#pragma GCC visibility push(default)

#include "web_lookup_page.h"

#include "core/ui/form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TfrmCadastro : public Form
{
    Q_OBJECT
public:
    explicit TfrmCadastro(QWidget *parent = nullptr);

    QComboBox *cboUF;
    QLabel *lblAguarde;
    QPlainTextEdit *mCadastro;
    QLineEdit *txtCadCNPJ, *txtCadNome, *txtCadFantasia, *txtCadEndereco, *txtCadNumero, *txtCadBairro,
        *txtCadCompl, *txtCadCidade, *txtCadUF, *txtCadIE, *txtCADCEP, *txtSituacao, *txtCodigoCidade;
    QLabel *pnl_NomeCidade;
    QPushButton *cmdSintegra, *cmdConverterSintegra, *cmdCadastrarCliente, *cmdReceita, *cmdConverterRFB,
        *cmdCadastrarConsumidor, *cmdFinalizar;

    // "Sintegra": fetches the state's page; false when nothing came
    bool Sintegra();
    // "Receita Federal - Consulta CPF"
    bool Receita();
    // "Converter SINTEGRA" / "Converter RFB": the page's fields into the edits
    void ConverterSintegra();
    void ConverterRFB();
    // "[CNPJ] - Cadastrar Cliente" / "[CPF] - Cadastrar Consumidor": the
    // code of the customer made (0: nothing made)
    int CadastrarCliente();
    int CadastrarConsumidor();
    // Enter in "Código Cidade IBGE": the city's name and UF; false when the
    // code names no city
    bool ConsultarCidade();
    // the page last fetched and its texts, parsed once as it came (what
    // the memo shows and the converters read)
    const QByteArray &pagina() const { return pagina_; }
    const QStringList &textos() const { return textos_; }
    void setPagina(const QByteArray &html, const QByteArray &charset = {});
    // the time the site has to answer (the fetch and the reading of the page
    // run off the interface thread, which waits no longer than this and a
    // short margin)
    int tempoLimiteMs = 30000;

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    bool buscar(const QString &endereco);
    void mostrar(const DadosCadastroWeb &d);
    DadosCadastroWeb dados() const;
    int cadastrar(QChar pessoa);

    QByteArray pagina_;
    QStringList textos_;
};
#pragma GCC visibility pop
