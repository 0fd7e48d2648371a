// The reports of open receivables: a customer's statement (all species or
// one), the instalments due in a period and the summary per customer, the
// salesperson's lists (by species, one species, overdue by city with the
// returned cheques), the lists of a species, place, region or bank, and the
// overdue instalments for collection and the protested ones.
#pragma once
#pragma GCC visibility push(default)

#include "receivables_report.h"

// Supplies the content of several receivables listings as subclasses of one base,
// RelatorioReceber. Each subclass overrides the same hooks: a title, a list of queries, a page
// heading that is given the page number, and a body that reads its rows through a LeitorLinhas.
// Where one class covers several related listings, the constructor takes the variant and stores
// it, so an object must be built for the listing wanted. Some classes also override usaPeriodo,
// either with a constant or by variant.
class RelatorioReceberCliente : public RelatorioReceber
{
public:
    explicit RelatorioReceberCliente(bool porEspecie) : especie_(porEspecie) {}

protected:
    QString titulo() const override { return QStringLiteral("EXTRATO DE CONTAS A RECEBER"); }
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void corpo(LeitorLinhas &l) override;

private:
    bool especie_;
};

class RelatorioReceberPeriodo : public RelatorioReceber
{
protected:
    // The literal ends in a space, so text appended to it needs no separator of its own.
    QString titulo() const override { return QStringLiteral("RELATORIO DE CONTAS A RECEBER DE "); }
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void corpo(LeitorLinhas &l) override;
};

class RelatorioReceberSintetico : public RelatorioReceber
{
protected:
    QString titulo() const override { return QStringLiteral("RELATORIO DE CONTAS A RECEBER"); }
    bool usaPeriodo() const override { return false; }
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void corpo(LeitorLinhas &l) override;
};

class RelatorioReceberVendedor : public RelatorioReceber
{
public:
    enum class Tipo { PorEspecie, UmaEspecie, Atrasadas };
    explicit RelatorioReceberVendedor(Tipo tipo) : tipo_(tipo) {}

protected:
    QString titulo() const override;
    // Only Atrasadas yields false; PorEspecie and UmaEspecie both yield true. A value added to
    // Tipo would also yield true unless this test is changed.
    bool usaPeriodo() const override { return tipo_ != Tipo::Atrasadas; }
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void corpo(LeitorLinhas &l) override;

private:
    void linha(const ReportRow &r, const FigurasParcela &f, bool comFiguras);
    void chequesDevolvidos();
    Tipo tipo_;
};

class RelatorioReceberAtributo : public RelatorioReceber
{
public:
    // This Tipo is a different type from the enums of the same name in the sibling classes, so the
    // compiler rejects a variant meant for another report.
    enum class Tipo { Especie, Praca, Regiao };
    explicit RelatorioReceberAtributo(Tipo tipo) : tipo_(tipo) {}

protected:
    QString titulo() const override { return QStringLiteral("EXTRATO DE CONTAS A RECEBER"); }
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void corpo(LeitorLinhas &l) override;

private:
    Tipo tipo_;
};

class RelatorioReceberBanco : public RelatorioReceber
{
protected:
    QString titulo() const override { return QStringLiteral("RELATORIO DE CONTAS A RECEBER DE "); }
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void corpo(LeitorLinhas &l) override;
};

class RelatorioReceberVencidas : public RelatorioReceber
{
public:
    enum class Tipo { Cobranca, Protesto };
    explicit RelatorioReceberVencidas(Tipo tipo) : tipo_(tipo) {}

protected:
    QString titulo() const override;
    // Constant for both variants, so Cobranca and Protesto answer alike, unlike the salesperson's
    // lists, where the answer depends on tipo_.
    bool usaPeriodo() const override { return false; }
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void corpo(LeitorLinhas &l) override;

private:
    Tipo tipo_;
};
#pragma GCC visibility pop
