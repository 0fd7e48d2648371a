// The customer listings: one line per customer of the register (all of it,
// one salesperson's, one city's, or one salesperson's in one city). The
// register is one for every company, so no company filter applies; a
// customer whose city has no row is not listed.
#pragma once
#pragma GCC visibility push(default)

#include "reports/statistics/sales_report_base.h"

class ListagemClientes : public RelatorioVendasBase
{
public:
    enum class Membro { Geral, Vendedor, Cidade, VendedorCidade };
    explicit ListagemClientes(Membro m) : membro_(m) {}

protected:
    QString titulo() const override { return QStringLiteral("LISTAGEM DE CLIENTE"); }
    QStringList cabecalhoColunas() const override;
    int limitePagina() const override { return 63; }
    bool usaPeriodo() const override { return false; }
    QList<ConsultaRelatorio> consultas() const override;
    CabecalhoPadrao cabecalho() const override;
    void cabecalhoPagina(int pagina) override;
    void detalhe(const ReportRow &row) override;
    void linhasFinais() override;

private:
    bool porVendedor() const { return membro_ == Membro::Vendedor || membro_ == Membro::VendedorCidade; }
    bool porCidade() const { return membro_ == Membro::Cidade || membro_ == Membro::VendedorCidade; }
    Membro membro_;
};

// the header lines 1 to 3 of the customer listings ("FOLHA..:", "LISTAGEM DE
// CLIENTE", the trade name in bold); the cards by salesperson share them
CabecalhoPadrao CabecalhoListagemClientes();
#pragma GCC visibility pop
