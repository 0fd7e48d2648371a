// TfrmConsulta_usuario: the receivable settlements and the cash-book rows
// one user entered in a period, in two grids where a row entered on another
// day than the one it records is drawn red, and the print of the user's
// settlements by species with those rows flagged ("REC:") and counted as
// " Criticas ".
#pragma once
#pragma GCC visibility push(default)

#include "payables_reports.h"

#include "core/report/database_rows.h"
#include "core/ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;

// the settlements a user entered (Parametros "NOME": the user's name as
// the audit columns hold it)
class RelatorioMovimentoUsuario : public RelatorioPagar
{
protected:
    QString titulo() const override { return QStringLiteral("RELATORIO DE CONTAS RECEBIDAS DE "); }
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void corpo(LeitorLinhas &l) override;
};

// a settlement or cash row entered on another day than the one it records
bool LancadoEmOutroDia(const QDate &lancamento, const QDate &data);

class TfrmConsulta_usuario : public Form
{
    Q_OBJECT
public:
    explicit TfrmConsulta_usuario(QWidget *parent = nullptr);

    QLineEdit *txtUsuario, *txtDTInicial, *txtDTFinal;
    QLabel *pnl_usuario;
    QPushButton *cmdProcessar, *cmdImpirmir;
    QTabWidget *pgcMovimento;
    QTableWidget *dbgRecebimento, *dbgCaixa;

    void cmdProcessarClick();
    void Imprimir();
    RelatorioMovimentoUsuario &relatorio() { return relatorio_; }
    // the queries' source (tests put their own)
    void setFonte(FonteRelatorio *f) { relatorio_.setFonte(f ? f : &fonte_); }

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    bool consultarUsuario();
    void tratarErro();
    QString nome_; // the user's name of the last look-up (empty: none)
    RelatorioMovimentoUsuario relatorio_;
    FonteBancoDados fonte_;
};
#pragma GCC visibility pop
