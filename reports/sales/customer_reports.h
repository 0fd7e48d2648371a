// The customer contact sheet of a city (one card per customer with its
// financial state, latest task, purchase rhythm and contact history) and the
// sales projection of customers and products into a window.
#pragma once
#pragma GCC visibility push(default)

#include "sales_report_base.h"

#include <functional>

class RelContatoCliente : public RelatorioVendas
{
public:
    // the history lines are broken at the width of the memo, in 17 cpi characters
    static constexpr int kLarguraHistorico = 136;
    bool proximoContato() const { return Parametros.value(QStringLiteral("MODO")).toString() == QLatin1String("P"); }

    // instalments of the customer (all its receivables) more than seven days
    // overdue with more than 0,01 open
    bool VerificarFinanceiro(qlonglong cliente);
    // the customer's latest task: number, opening date and state text
    struct Tarefa {
        qlonglong numero = 0;
        QDate abertura;
        QString situacao;
    };
    Tarefa VerificarUltimaTarefa(qlonglong cliente);

    // the run's progress lines, one at a time (an empty line clears them)
    std::function<void(const QString &)> Processamento;

protected:
    QString titulo() const override { return QStringLiteral("Relatorio de contato de cliente no periodo "); }
    QStringList cabecalhoColunas() const override { return {}; }
    int limitePagina() const override { return 63; }
    void preparar() override;
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void detalhe(const ReportRow &row) override;
    void linhasFinais() override;

private:
    QDate hoje() const;
    void processamento(const QString &linha);
    std::optional<qlonglong> cidade_, vendedor_;
    QString nomeVendedor_;
};

class RelProjecaoCliente : public RelatorioVendas
{
public:
    static QString sqlProduto(bool umCliente);
    static QString sqlPeriodo();

protected:
    QString titulo() const override { return QStringLiteral("PROJECAO DE VENDA NO PERIODO "); }
    QStringList cabecalhoColunas() const override;
    int limitePagina() const override { return 61; }
    void preparar() override;
    QList<ConsultaRelatorio> consultas() const override;
    void percorrer(LeitorLinhas &linhas) override;
    void linhasFinais() override {}

private:
    std::optional<qlonglong> cliente_;
    QDate janelaInicio_, janelaFim_;
};

class QPlainTextEdit;
class QRadioButton;

class TRELCONTATO_CLIENTE : public FormRelatorioVendas<RelContatoCliente>
{
public:
    explicit TRELCONTATO_CLIENTE(Connection *conexao = nullptr, QWidget *parent = nullptr);
    QRadioButton *chkUltimoContato, *chkProximoContato;
    QPlainTextEdit *mProcessamento;
};

class TRELPROJECAO_CLIENTE : public FormRelatorioVendas<RelProjecaoCliente>
{
public:
    explicit TRELPROJECAO_CLIENTE(Connection *conexao = nullptr, QWidget *parent = nullptr);
    QLineEdit *txtPInicial, *txtPFinal;

protected:
    bool FormKeyDown(QKeyEvent *e) override;
};
#pragma GCC visibility pop
