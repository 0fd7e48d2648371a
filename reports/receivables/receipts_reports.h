// The reports of receipts (the settlements of receivables) of a period: all
// of them by the species they came in, one customer's, one species', the
// late ones (recorded days late at least a minimum), and one salesperson's
// with the commission each receipt earns and a summary per species.
#pragma once
#pragma GCC visibility push(default)

#include "receivables_report.h"

// the figures of a settlement as the receipts reports print them
struct FigurasRecebimento {
    Decimal valor, juros, descontos;
    Decimal total; // valor + juros - descontos
    int atraso = 0; // receipt date - due date (negative when received early)
};
FigurasRecebimento CalcularFigurasRecebimento(const Decimal &valor, const Decimal &juros, const Decimal &descontos,
                                              const QDate &vencimento, const QDate &recebimento);

// the base and commission of a receipt of an order: base = received less
// discount, commission = rate % of it
struct ComissaoRecebimento {
    Decimal base, comissao;
};
ComissaoRecebimento CalcularComissao(const Decimal &valor, const Decimal &descontos, const Decimal &taxa);

class RelatorioRecebidas : public RelatorioReceber
{
public:
    enum class Tipo { PorEspecie, Cliente, Especie, Atrasadas };
    explicit RelatorioRecebidas(Tipo tipo) : tipo_(tipo) {}

protected:
    QString titulo() const override { return QStringLiteral("RELATORIO DE CONTAS RECEBIDAS DE "); }
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void corpo(LeitorLinhas &l) override;

private:
    Tipo tipo_;
};

class RelatorioRecebidasVendedor : public RelatorioReceber
{
protected:
    QString titulo() const override { return QStringLiteral("RELATORIO DE CONTAS RECEBIDAS DE "); }
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void corpo(LeitorLinhas &l) override;
};
#pragma GCC visibility pop
