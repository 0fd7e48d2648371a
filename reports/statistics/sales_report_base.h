// What the sales statistics, the brand and group sales and the customer
// listings share on top of the standard run: the common parameters, the
// codes of the panel read as whole numbers, the names of those codes read
// by the run itself, and the small text helpers of their layouts.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/report_form.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class RelatorioVendasBase : public RelatorioDoPainel
{
public:
    // the working company's order state counted ("S": approved)
    static QString situacaoAprovada() { return QStringLiteral("S"); }

    // the code typed in the panel for a parameter: 0 when empty; a text that
    // is not a whole number stops the run before any query
    int codigo(const QString &parametro) const;
    bool temCodigo(const QString &parametro) const;

    // " FROM" the items (I) with their order (P) and their product of the
    // same company (PR); joins only
    static QString itensDoPeriodo();
    // the condition of the orders counted: the working company's, in state
    // :SITUACAO, emitted in the period
    static QString pedidosDoPeriodo()
    {
        return QStringLiteral(" P.EMPRESA = :EMPRESA AND P.SITUACAO = :SITUACAO AND P.EMISSAO BETWEEN :INICIO AND :FINAL ");
    }
    // an item's value: (price - discount per unit) x quantity
    static QString valorItem() { return QStringLiteral("((I.VALOR - COALESCE(I.DESCONTO, 0)) * I.QTD)"); }

    // today as the report's clock gives it
    QDate hoje() const;
    QDateTime agora() const;

    // ---- text helpers of the layouts
    // filled with "0" on the left to n (a longer text comes whole)
    static QString zeros(const QVariant &v, int n);
    // left-aligned in exactly n characters, filled with `fill` and cut
    static QString ajustar(const QString &s, int n, QChar fill = QLatin1Char(' '));
    // right-aligned in n characters (blanks on the left); a longer text whole
    static QString direita(const QString &s, int n);
    // a quantity as a whole number (half to even), as the reports sum them
    static Decimal inteiro(const Decimal &v);
    // part / whole x 100 rounded half-even to `casas`; 0 when whole is not above 0
    static Decimal percentual(const Decimal &parte, const Decimal &todo, int casas = 2);
    // a column of a row as trimmed text
    static QString txt(const ReportRow &r, const char *campo);
    // dd/mm/yyyy, empty for no date
    static QString data(const QDate &d);

protected:
    // EMPRESA, INICIO, FINAL and SITUACAO of the run
    QVariantMap parametrosBase() const;
    // the name read by the query of a code (first column of its first row;
    // "" when the code does not exist)
    QString nome(int tabela) const;
    // a select of the name of one code, bound to the code of the parameter
    ConsultaRelatorio consultaNome(const QString &sql, const QString &parametro) const;
    // the name of the code of a register's parameter ("VENDEDOR", "MARCA",
    // "CIDADE", "GRUPO", "ESPECIE", "CLIENTE")
    ConsultaRelatorio consultaNome(const QString &parametro) const;
    // groups by one column of the first query
    static GrupoRelatorio porChave(const QString &campo);
    // "007-NAME": the code filled with "0" to `largura`, "-" and the name
    static QString codigoNome(const QVariant &codigo, int largura, const QString &nome);
    // a query with the values of `p` that its text names (":NAME")
    static ConsultaRelatorio consulta(const QString &sql, const QVariantMap &p);

    void regua(int linha, int largura = 96);
    void valor(int linha, int coluna, const Decimal &v, const QString &mascara, int estilos = 0);
};
#pragma GCC visibility pop
