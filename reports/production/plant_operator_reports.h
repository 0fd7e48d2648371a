// The printing plant per operator and period: what a rewinder rewound
// (rolls and linear metres), what a printer operator ran (metres run, rolls
// and square metres of material) and what a printer operator's approved
// orders discarded in trimming and set-up, in square metres and in money.
// Widths are millimetres and lengths metres: an area is width / 1000 x
// length.
#pragma once
#pragma GCC visibility push(default)

#include "reports/services/workshop_report_base.h"

namespace reloficina {

// the area of a strip: width (mm) / 1000 x length (m), in square metres
Decimal AreaM2(const Decimal &larguraMm, const Decimal &comprimentoM);
// the money lost with it at the material's purchase price, two places
Decimal ValorDescarte(const Decimal &larguraMm, const Decimal &comprimentoM, const Decimal &precoCompra);

} // namespace reloficina

// an operator's report: Parametros holds the operator's code under the name given
class RelatorioDoOperador : public RelatorioOficina
{
protected:
    RelatorioDoOperador(const char *parametro, const char *rotulo, QString (*sqlNome)())
        : parametro_(QString::fromLatin1(parametro)), rotulo_(QString::fromUtf8(rotulo)), sqlNome_(sqlNome)
    {
    }
    void preparar() override;
    QVariantMap parametrosOperador() const;
    // "REBOBINADOR :" / "IMPRESSOR :" with the code and the name
    LinhaCabecalho linhaOperador(const QString &rotulo) const;

    qlonglong operador_ = 0;
    QString nome_;

private:
    QString parametro_, rotulo_;
    QString (*sqlNome_)();
};

// Parametros: REBOBINADOR
class RelProducaoRebobinador : public RelatorioDoOperador
{
public:
    RelProducaoRebobinador() : RelatorioDoOperador("REBOBINADOR", "rebobinador", reloficina::SqlNomeRebobinador) {}
    Decimal TotalRolos() const { return rolos_; }
    Decimal TotalMetros() const { return metros_; }

protected:
    QString titulo() const override { return QStringLiteral("RELATORIO DE REBOBINAGEM PERIODO "); }
    QStringList cabecalhoColunas() const override;
    int limitePagina() const override { return 59; }
    void preparar() override;
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void detalhe(const ReportRow &row) override;
    void linhasFinais() override;

private:
    Decimal rolos_, metros_;
};

// Parametros: IMPRESSOR
class RelProducaoImpressor : public RelatorioDoOperador
{
public:
    RelProducaoImpressor() : RelatorioDoOperador("IMPRESSOR", "impressor", reloficina::SqlNomeImpressor) {}
    Decimal TotalRolos() const { return rolos_; }
    Decimal TotalMetros() const { return metros_; }
    Decimal TotalM2() const { return m2_; }
    static QString sql();

protected:
    QString titulo() const override { return QStringLiteral("RELATORIO DE IMPRESSOR PERIODO "); }
    QStringList cabecalhoColunas() const override;
    int limitePagina() const override { return 59; }
    void preparar() override;
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void detalhe(const ReportRow &row) override;
    void linhasFinais() override;

private:
    Decimal rolos_, metros_, m2_;
};

// Parametros: IMPRESSOR
class RelProducaoDescarte : public RelatorioDoOperador
{
public:
    RelProducaoDescarte() : RelatorioDoOperador("IMPRESSOR", "impressor", reloficina::SqlNomeImpressor) {}
    Decimal TotalDescarte() const { return total_; }
    static QString sql();

protected:
    QString titulo() const override { return QStringLiteral("RELATORIO DESCARTE NO PERIODO "); }
    QStringList cabecalhoColunas() const override;
    int limitePagina() const override { return 59; }
    void preparar() override;
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override { cabecalhoOficina(pagina, true); }
    void detalhe(const ReportRow &row) override;
    void linhasFinais() override;

private:
    Decimal total_;
};
#pragma GCC visibility pop
