// The stock count sheets of one brand, one group or one subgroup: a line a
// product with the stock the system holds and a blank for the quantity
// found, and the totals of the stock held.
#pragma once
#pragma GCC visibility push(default)

#include "stock_report_base.h"

// what the three sheets share: the header of their own, the selection of
// the active products of one code, the closing rule and totals
class RelConferencia : public RelatorioEstoque
{
public:
    enum class Tipo { Marca, Grupo, Subgrupo };
    explicit RelConferencia(Tipo tipo) : tipo_(tipo) {}

    QString Nome; // the brand's, group's or subgroup's name in the last run
    Decimal TotalQuantidade, TotalValor;

    // the code's parameter ("MARCA", "GRUPO", "SUBGRUPO")
    QString parametro() const;

protected:
    int limitePagina() const override { return 59; }
    void preparar() override;
    QList<ConsultaRelatorio> consultas() const override;
    void configurar(TextReport &) override;
    void cabecalhoPagina(int pagina) override;
    void percorrer(LeitorLinhas &linhas) override;
    void linhasFinais() override;

private:
    void linhaMarca(const ReportRow &r);
    void linhaCusto(const ReportRow &r);

    Tipo tipo_;
    qlonglong codigo_ = 0;
};

// Parametros: MARCA, LINHA (bool: "Imprimir linha")
class RelConferenciaMarca : public RelConferencia
{
public:
    RelConferenciaMarca() : RelConferencia(Tipo::Marca) {}
};

// Parametros: GRUPO
class RelConferenciaGrupo : public RelConferencia
{
public:
    RelConferenciaGrupo() : RelConferencia(Tipo::Grupo) {}
};

// Parametros: SUBGRUPO
class RelConferenciaSubgrupo : public RelConferencia
{
public:
    RelConferenciaSubgrupo() : RelConferencia(Tipo::Subgrupo) {}
};
#pragma GCC visibility pop
