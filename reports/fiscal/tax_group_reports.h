// The outbound operations by tax group: the revenue and the PIS and COFINS
// of the period's invoice items per PIS CST, the returns of purchases and of
// sales, then per document model, tax group, fiscal transaction, CST and
// product; and the active products of one tax group with their NCM chapter.
#pragma once
#pragma GCC visibility push(default)

#include "fiscal_report_base.h"

class RelatorioSaidaGT : public RelatorioFiscal
{
public:
    int LinhasProduto = 0; // the product lines of the last run

    // the items with PIS CST 4 and no federal revenue group, for the list
    // beside the panel (cancelled invoices and coupons included)
    static ConsultaRelatorio ConsultaCritica(int empresa, const QDate &inicio, const QDate &fim);
    static QStringList Critica(FonteRelatorio &fonte, int empresa, const QDate &inicio, const QDate &fim);

protected:
    int limitePagina() const override { return 63; }
    void preparar() override; // the company's tax regime for the header
    QList<ConsultaRelatorio> consultas() const override;
    void configurar(TextReport &) override;
    void cabecalhoPagina(int pagina) override;
    void detalhe(const ReportRow &row) override;
    void linhasFinais() override;

private:
    void cabecalhoCst();
    void tituloDevolucoes(const QString &titulo); // rule, bold title, rule
    void devolucoesCompra();
    void devolucoesVenda();
    void produtos();
    void paginaSe(int limite)
    {
        if (Linha > limite)
            RELATORIO.Novapagina();
    }
    void totaisVermelhos(int linha, const Decimal &total, const Decimal &pis, const Decimal &cofins);

    bool cabecalhoCst_ = false;
    Decimal receita_, pis_, cofins_;
    QString enquadramento_;
};

class RelatorioProdutoGT : public RelatorioFiscal
{
public:
    // Parametros: GT (the edit's code), looked up by the run

protected:
    bool usaPeriodo() const override { return false; }
    int limitePagina() const override { return 61; }
    void preparar() override; // the tax group of the edit's code and the NCM chapters
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void detalhe(const ReportRow &row) override;
    void linhasFinais() override;

private:
    int gt_ = 0;
    QString grupo_;
    QMap<int, QString> generos_;
};
#pragma GCC visibility pop
