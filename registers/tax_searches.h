// The searches of the tax setup: the fiscal code tables (ICMS, PIS, COFINS
// and IPI situations, CFOP, document situations, the company's taxes, the
// federal revenue's PIS/COFINS tables), the ICMS rates, the tax groups, the
// fiscal transactions (all active ones, the outbound ones and the inbound
// ones of the operation kind in DigitoCFOP) and the CFOP by operation kind.
//
// Each opens through the catalogue by its class name and answers in
// RetornoPesquisa (RespostaPesquisa / ExecutarPesquisa).
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/search_form.h"

#include <memory>

class QRadioButton;

// the definitions of the searches that are a table and a filter only
DefinicaoPesquisa PesquisaST();             // TPESQUISA_ST
DefinicaoPesquisa PesquisaCFOP();           // TPESQUISA_CFOP
DefinicaoPesquisa PesquisaSituacao();       // TPESQUISA_SITUACAO
DefinicaoPesquisa PesquisaPIS();            // TPESQUISA_PIS
DefinicaoPesquisa PesquisaCOFINS();         // TPESQUISA_COFINS
DefinicaoPesquisa PesquisaIPI();            // TPESQUISA_IPI
DefinicaoPesquisa PesquisaImposto();        // TPESQUISA_IMPOSTO (the working company's)
DefinicaoPesquisa PesquisaAliquota();       // TPESQUISA_ALIQUOTA
DefinicaoPesquisa PesquisaGrupoTributacao(); // TPESQUISA_GRUPO_TRIBUTACAO
DefinicaoPesquisa PesquisaTransacao();      // TPESQUISA_TRANSACAO (active ones of the working company)

// the searches above and below by class name (null for another name)
std::unique_ptr<Form> CriarPesquisaFiscal(const QString &classe);
// the class names CriarPesquisaFiscal knows
QStringList PesquisasFiscais();

// The first CFOP digit of an inbound document from a partner in `ufParceiro`
// to a company in `ufEmpresa`: "1" within the state, "2" from another state,
// "3" from abroad (state "EX"). Blanks around either state do not count.
QString DigitoCFOPEntrada(const QString &ufParceiro, const QString &ufEmpresa);

// The transactions of the working company of one direction whose operation
// kind is DigitoCFOP, which the caller sets beforehand from the customer's or
// the supplier's location; showing the search sets TipoTransacao.
class PesquisaTransacaoSentido : public PesquisaBase
{
    Q_OBJECT
public:
    // tipo "S": TPESQUISA_TRANSACAO_SAIDA; "E": TPESQUISA_TRANSACAO_ENTRADA
    explicit PesquisaTransacaoSentido(const QString &tipo, QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao(const QString &tipo);

protected:
    void FormShow() override;

private:
    QString tipo_;
};

// TPESQUISA_CFOP_TRANSACAO: the CFOP rows of one operation kind, chosen from
// six options (rbEntradaEstadual, rbSaidaEstadual, rbEntradaInterestadual,
// rbSaidaInterestadual, rbImportacao, rbExportacao); when shown the option of
// TipoTransacao and DigitoCFOP is chosen, any other pair lists every CFOP.
class TPESQUISA_CFOP_TRANSACAO : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_CFOP_TRANSACAO(QWidget *parent = nullptr);

    // the digit listed ("" every CFOP)
    QString digito() const { return *digito_; }

protected:
    void FormShow() override;

private:
    TPESQUISA_CFOP_TRANSACAO(std::shared_ptr<QString> digito, QWidget *parent);
    static DefinicaoPesquisa definicao(std::shared_ptr<QString> digito);
    void escolher(const QString &digito);

    std::shared_ptr<QString> digito_;
    QList<QRadioButton *> opcoes_;
};

// TPESQUISA_TABELA_RFB: the groups of the RFB table in TabelaRFBSelecionada;
// F2 every table's groups whose text contains the search text, F3 those
// whose NCM list does. A pick sets TabelaRFBSelecionada and
// GrupoRFBSelecionado; Esc sets GrupoRFBSelecionado to 0. Beside the grid
// the current row's validity, NCM list, PIS/COFINS rates (percent and per
// unit), NCM exceptions, EX IPI and its whole text.
class TPESQUISA_TABELA_RFB : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_TABELA_RFB(QWidget *parent = nullptr);

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    TPESQUISA_TABELA_RFB(std::shared_ptr<QString> modo, QWidget *parent);
    static DefinicaoPesquisa definicao(std::shared_ptr<QString> modo);
    void listar(const QString &modo, const QString &texto);
    void escolherGrupo();
    // the boxes of the current row beside the grid and the keys' panel
    void montarDetalhes();

    std::shared_ptr<QString> modo_; // "TABELA", "TEXTO", "NCM"
};
#pragma GCC visibility pop
