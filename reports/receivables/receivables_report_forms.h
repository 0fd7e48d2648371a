// The panels of the receivables reports: one form class per report, on the
// report panel of core/forms, each owning its report and reading the shared
// database.
#pragma once

#include "receivables_report.h"

#include "core/report/database_rows.h"

#include <memory>
#include <optional>

class QLabel;

// owns the report of a panel, built before the panel that works on it
struct DonoRelatorioReceber {
    explicit DonoRelatorioReceber(std::unique_ptr<RelatorioReceber> r);
    std::unique_ptr<RelatorioReceber> rel_;
    FonteBancoDados fonte_;
};

class FormRelatorioReceber : private DonoRelatorioReceber, public FormRelatorio
{
public:
    FormRelatorioReceber(const QString &classe, std::unique_ptr<RelatorioReceber> r, const QString &titulo,
                         QWidget *parent);

    RelatorioReceber &relatorio() { return *rel_; }
    // the queries' source (tests put their own)
    void setFonte(FonteRelatorio *f) { rel_->setFonte(f ? f : &fonte_); }

protected:
    // the code edits of the panel, in focus order before the dates
    enum class Cadastro { Cliente, Especie, Vendedor, Cidade, Regiao, Banco, Ficha };
    QLineEdit *codigo(Cadastro c, const QString &rotulo, const QString &painel = QString());
    // labels and names of the date edits; without dates the panel starts on "&Imprimir"
    void datas(const QString &inicio, const QString &fim, const QString &nomeInicio = QString(),
               const QString &nomeFim = QString());
    void semDatas();
    // Enter in the end date runs the report (otherwise it moves to "&Imprimir")
    void enterNaDataFinalImprime() { enterImprime_ = true; }
    // a code edit whose unknown code shows "SEM CADASTRO" and keeps the focus
    void semCadastro(QLineEdit *e) { semCadastro_ = e; }
    // a further edit of the panel, in focus order
    void emOrdem(QWidget *w) { ordem_.push_back(w); }
    static std::optional<QString> nomeDoCodigo(Cadastro c, const QString &codigo);

    bool FormKeyDown(QKeyEvent *e) override;
    void FormShow() override;

private:
    QList<QWidget *> ordem_;
    bool enterImprime_ = false;
    QLineEdit *semCadastro_ = nullptr;
    bool semDatas_ = false;
};

#define ERP_RELATORIO_RECEBER(Classe)                                                                                  \
    class Classe : public FormRelatorioReceber                                                                         \
    {                                                                                                                  \
    public:                                                                                                            \
        explicit Classe(QWidget *parent = nullptr);                                                                                                                                        \
    };

ERP_RELATORIO_RECEBER(TRELRECEBER_CLIENTE)
ERP_RELATORIO_RECEBER(TRELRECEBER_CLIENTE_ESPECIE)
ERP_RELATORIO_RECEBER(TRELRECEBERPERIODO)
ERP_RELATORIO_RECEBER(TRELRECEBER_SINTETICO)
ERP_RELATORIO_RECEBER(TRELRECEBER_VENDEDOR)
ERP_RELATORIO_RECEBER(TRELRECEBER_VENDEDOR_ESPECIE)
ERP_RELATORIO_RECEBER(TRELRECEBER_VENDEDOR_ATRASADA)
ERP_RELATORIO_RECEBER(TRELRECEBER_ESPECIE)
ERP_RELATORIO_RECEBER(TRELRECEBER_PRACA)
ERP_RELATORIO_RECEBER(TRELRECEBER_REGIAO)
ERP_RELATORIO_RECEBER(TRELRECEBER_BANCO)
ERP_RELATORIO_RECEBER(TRELRECEBER_VENCIDAS_COBRANCA)
ERP_RELATORIO_RECEBER(TRELRECEBER_PROTESTO)
ERP_RELATORIO_RECEBER(TRELRECEBIDASPERIODO)
ERP_RELATORIO_RECEBER(TRELRECEBIDAS_CLIENTE)
ERP_RELATORIO_RECEBER(TRELRECEBIDAS_ESPECIE)
ERP_RELATORIO_RECEBER(TRELRECEBIDAS_VENDEDOR)
ERP_RELATORIO_RECEBER(TRELRECEBIDAS_ATRASADO)
ERP_RELATORIO_RECEBER(TRELSALDOFICHA_ANALITICO)

class TRELFicha : public FormRelatorioReceber
{
public:
    explicit TRELFicha(QWidget *parent = nullptr);
    QLineEdit *txtFicha;
    QLabel *pnl_cliente;

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
};
