// The ICMS of the shampoo items assessed on their full base (the debit made
// without the base reduction those products carry) and the tax adjustment
// entries of a period.
#pragma once
#pragma GCC visibility push(default)

#include "fiscal_report_base.h"

class RelatorioApuracaoICMSErrado : public RelatorioFiscal
{
public:
    // the product word of the items listed, as stored (upper case)
    static QString palavraProduto() { return QStringLiteral("SHAMPO"); }
    Decimal TotalBase() const { return base_; }
    Decimal TotalIcms() const { return icms_; }

protected:
    int limitePagina() const override { return 65; }
    bool paginaCheia() const override { return false; }
    QList<ConsultaRelatorio> consultas() const override;
    void configurar(TextReport &) override;
    void cabecalhoPagina(int pagina) override;
    void detalhe(const ReportRow &row) override;
    void linhasFinais() override;

private:
    bool temNota_ = false;
    QVariant nota_;
    Decimal base_, icms_;
};

class RelatorioAjusteImposto : public RelatorioFiscal
{
protected:
    int limitePagina() const override { return 59; }
    QList<ConsultaRelatorio> consultas() const override;
    void configurar(TextReport &) override { total_ = Decimal(); }
    void cabecalhoPagina(int pagina) override;
    void detalhe(const ReportRow &row) override;
    void linhasFinais() override;

private:
    Decimal total_;
};
#pragma GCC visibility pop
