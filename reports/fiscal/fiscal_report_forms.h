// The fiscal report forms: the parameter panel of each report (period, the
// CFOP, supplier or tax-group code) with the keys and buttons particular to
// it: the invoice books' spreadsheet button, the inbound book's F10 that
// removes the period's bookkeeping rows, the CFOP reports' F10 text files,
// the tax-group validation list and the turnover statement's grid.
#pragma once
#pragma GCC visibility push(default)

#include "cfop_supplier_reports.h"
#include "ecf_turnover_reports.h"
#include "icms_adjust_reports.h"
#include "invoice_book_reports.h"
#include "invoice_sheet.h"
#include "tax_group_reports.h"

#include "core/report/database_rows.h"

#include <memory>

class QPlainTextEdit;
class QTableWidget;

// the panel over the main connection with the working company and its name
class FormRelatorioFiscal : public FormRelatorio
{
public:
    FormRelatorioFiscal(RelatorioDoPainel &r, const QString &classe, const QString &caption, const QString &titulo,
                        QWidget *parent);

protected:
    void FormShow() override;
    // "&OK" in place of "&Imprimir" (object name cmdOK)
    void botaoOK();
    // a button beside "&OK" / "&Sair"
    QPushButton *botaoExtra(const QString &nome, const QString &texto);
    // a widget below the panel, above the status bar
    void abaixoDoPainel(QWidget *w);
    // the period as dates; throws TextReportError for a bad one
    QDate dataInicio() const;
    QDate dataFim() const;
    void status(const QString &texto);

    RelatorioDoPainel &rel_;
    FonteBancoDados fonte_;
};

class TRELNFENTRADA : private RelatorioDoFormulario<RelatorioNFEntrada>, public FormRelatorioFiscal
{
public:
    explicit TRELNFENTRADA(QWidget *parent = nullptr);
    RelatorioNFEntrada &NOTA() { return relatorio; }
    QPushButton *cmdExcel;
    void cmdExcelClick();
    void ExcluirMovimento();
    QString UltimaPlanilha; // the file the last run wrote
};

class TRELNFSAIDA : private RelatorioDoFormulario<RelatorioNFSaida>, public FormRelatorioFiscal
{
public:
    explicit TRELNFSAIDA(QWidget *parent = nullptr);
    RelatorioNFSaida &NOTA() { return relatorio; }
    QPushButton *cmdExcel;
    void cmdExcelClick();
    QString UltimaPlanilha;
};

// the sheet of either book behind the message box; answers the file written
QString GerarPlanilhaDoLivro(FormRelatorioFiscal &f, PlanilhaNotas::Lado lado, FonteRelatorio &fonte,
                             const QDate &inicio, const QDate &fim);

class TRELNFCFOP : private RelatorioDoFormulario<RelatorioNFCfop>, public FormRelatorioFiscal
{
public:
    TRELNFCFOP(LivrosFiscais::LadoTexto lado, QWidget *parent);
    RelatorioNFCfop &RELATORIO() { return relatorio; }
    void GerarTXT();

protected:
    bool FormKeyDown(QKeyEvent *e) override;
};

class TRELNFENTRADA_CFOP : public TRELNFCFOP
{
public:
    explicit TRELNFENTRADA_CFOP(QWidget *parent = nullptr) : TRELNFCFOP(LivrosFiscais::LadoTexto::Entrada, parent) {}
};

class TRELNFSAIDA_CFOP : public TRELNFCFOP
{
public:
    explicit TRELNFSAIDA_CFOP(QWidget *parent = nullptr) : TRELNFCFOP(LivrosFiscais::LadoTexto::Saida, parent) {}
};

class TRELNFENTRADA_FORNECEDOR : private RelatorioDoFormulario<RelatorioNFEntradaFornecedor>, public FormRelatorioFiscal
{
public:
    explicit TRELNFENTRADA_FORNECEDOR(QWidget *parent = nullptr);
    RelatorioNFEntradaFornecedor &NOTA() { return relatorio; }
};

class TRELNFSaida_DEVOLUCAO : private RelatorioDoFormulario<RelatorioNFSaida>, public FormRelatorioFiscal
{
public:
    explicit TRELNFSaida_DEVOLUCAO(QWidget *parent = nullptr);
    RelatorioNFSaida &RELATORIO() { return relatorio; }
};

class TRELSAIDA_GT : private RelatorioDoFormulario<RelatorioSaidaGT>, public FormRelatorioFiscal
{
public:
    explicit TRELSAIDA_GT(QWidget *parent = nullptr);
    RelatorioSaidaGT &RELATORIO() { return relatorio; }
    QPlainTextEdit *mCritica;
    void cmdImprimirClick(); // the validation list, then the report
};

class TRELPRODUTO_GT : private RelatorioDoFormulario<RelatorioProdutoGT>, public FormRelatorioFiscal
{
public:
    explicit TRELPRODUTO_GT(QWidget *parent = nullptr);
    RelatorioProdutoGT &RELATORIO() { return relatorio; }
};

class TRELSAIDA_ECF : private RelatorioDoFormulario<RelatorioSaidaECF>, public FormRelatorioFiscal
{
public:
    explicit TRELSAIDA_ECF(QWidget *parent = nullptr);
    RelatorioSaidaECF &NOTA() { return relatorio; }
};

class TRELDEMOSTRACAO_FATURAMENTO : private RelatorioDoFormulario<RelatorioFaturamento>, public FormRelatorioFiscal
{
public:
    explicit TRELDEMOSTRACAO_FATURAMENTO(QWidget *parent = nullptr);
    RelatorioFaturamento &RELATORIO() { return relatorio; }
    QTableWidget *dbgOperacao;

protected:
    void FormShow() override;
};

class TRELApuracaoICMSErrado : private RelatorioDoFormulario<RelatorioApuracaoICMSErrado>, public FormRelatorioFiscal
{
public:
    explicit TRELApuracaoICMSErrado(QWidget *parent = nullptr);
    RelatorioApuracaoICMSErrado &RELATORIO() { return relatorio; }
};

class TRELAjuste_Imposto : private RelatorioDoFormulario<RelatorioAjusteImposto>, public FormRelatorioFiscal
{
public:
    explicit TRELAjuste_Imposto(QWidget *parent = nullptr);
    RelatorioAjusteImposto &RELATORIO() { return relatorio; }
};
#pragma GCC visibility pop
