// The share statistics: the period's approved sales of the working company
// ranked by one key (the customer's city, the order's payment species, the
// customer, or the customer's city for one brand), each key with its sum and
// its share of the period's total. One run for the four members; the member
// table (share_statistics.cpp) holds what differs.
#pragma once
#pragma GCC visibility push(default)

#include "sales_report_base.h"

class EstatisticaParticipacao : public RelatorioVendasBase
{
public:
    enum class Membro { Cidade, Especie, Cliente, CidadeMarca };
    explicit EstatisticaParticipacao(Membro m) : membro_(m) {}
    Membro membro() const { return membro_; }

    // the period total of the last run (0 without sales)
    Decimal totalPeriodo() const;
    Decimal somaListada() const { return soma_; }

protected:
    QString titulo() const override { return QStringLiteral("ESTATISTICA  PERIODO "); }
    QStringList cabecalhoColunas() const override;
    int limitePagina() const override { return 63; }
    QList<ConsultaRelatorio> consultas() const override;
    CabecalhoPadrao cabecalho() const override;
    void configurar(TextReport &) override { soma_ = Decimal(); }
    void detalhe(const ReportRow &row) override;
    void linhasFinais() override;

private:
    Membro membro_;
    Decimal soma_;
};
#pragma GCC visibility pop
