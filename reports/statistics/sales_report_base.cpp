/*
 * Turns the panel's parameters into queries with bound values and supplies the formatting shared
 * by the sales reports. A report collects its values with parametrosBase and codigo, passes them
 * with its SQL to consulta, which keeps those the text names, and later reads looked-up names by
 * query position with nome. The SQL pieces are joined as plain text, so their aliases and outer
 * blanks matter to every report that uses them.
 */
#include "sales_report_base.h"

#include "core/data/query.h"
#include "core/report/report_page.h"

#include <QMap>
#include <QRegularExpression>

int RelatorioVendasBase::codigo(const QString &parametro) const
{
    const QString t = Parametros.value(parametro).toString().trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    // toInt also fails outside the range of int, so 3000000000 is refused just like 12,5 or 12a.
    const int v = t.toInt(&ok);
    if (!ok)
        throw TextReportError(QStringLiteral("O código \"%1\" não é um número válido !!!").arg(t));
    return v;
}

bool RelatorioVendasBase::temCodigo(const QString &parametro) const
{
    // Tells an empty field from a typed 0, which codigo answers alike.
    return !Parametros.value(parametro).toString().trimmed().isEmpty();
}

QString RelatorioVendasBase::itensDoPeriodo()
{
    // Joining by company as well as number keeps equal numbers of different companies apart. The
    // blanks at both ends let callers append JOIN or WHERE directly.
    return QStringLiteral(" FROM PEDIDO_ITEM I JOIN PEDIDO P ON P.EMPRESA = I.EMPRESA AND P.PEDIDO = I.PEDIDO "
                          "JOIN PRODUTO PR ON PR.EMPRESA = I.EMPRESA AND PR.PRODUTO = I.PRODUTO ");
}

QDateTime RelatorioVendasBase::agora() const
{
    return contexto.agora ? contexto.agora() : QDateTime::currentDateTime();
}

QDate RelatorioVendasBase::hoje() const
{
    return agora().date();
}

QString RelatorioVendasBase::zeros(const QVariant &v, int n)
{
    return dbvalue::toString(v).trimmed().rightJustified(n, u'0');
}

QString RelatorioVendasBase::ajustar(const QString &s, int n, QChar fill)
{
    // The last argument cuts longer texts; without it they would run into the next column.
    return s.leftJustified(n, fill, true);
}

QString RelatorioVendasBase::direita(const QString &s, int n)
{
    return s.trimmed().rightJustified(n, u' ');
}

Decimal RelatorioVendasBase::inteiro(const Decimal &v)
{
    return v.roundHalfEven(0);
}

Decimal RelatorioVendasBase::percentual(const Decimal &parte, const Decimal &todo, int casas)
{
    // Also avoids dividing by zero. Below, multiplying first leaves a single rounding: 1 of 3
    // gives 100 / 3, or 33.33 with two places.
    if (!(todo > Decimal()))
        return Decimal();
    return (parte * Decimal(100)).divide(todo, casas, Decimal::Rounding::HalfEven);
}

QString RelatorioVendasBase::txt(const ReportRow &r, const char *campo)
{
    return r.texto(QString::fromLatin1(campo)).trimmed();
}

QString RelatorioVendasBase::data(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QVariantMap RelatorioVendasBase::parametrosBase() const
{
    QVariantMap p{{QStringLiteral("EMPRESA"), contexto.EmpresaAtual},
                  {QStringLiteral("SITUACAO"), situacaoAprovada()}};
    // A report without a period gets no INICIO or FINAL, so its SQL must not use
    // pedidosDoPeriodo().
    if (usaPeriodo()) {
        p.insert(QStringLiteral("INICIO"), DataInicio());
        p.insert(QStringLiteral("FINAL"), DataFinal());
    }
    return p;
}

QString RelatorioVendasBase::nome(int i) const
{
    const ReportTable &t = tabela(i);
    if (t.size() == 0 || t.linhas[0].empty())
        return QString();
    return dbvalue::toString(t.linhas[0][0]).trimmed();
}

ConsultaRelatorio RelatorioVendasBase::consultaNome(const QString &sql, const QString &parametro) const
{
    return consulta(sql, {{parametro, codigo(parametro)}, {QStringLiteral("EMPRESA"), contexto.EmpresaAtual}});
}

ConsultaRelatorio RelatorioVendasBase::consultaNome(const QString &parametro) const
{
    // A parameter absent from this map gives an empty query text, so a new register needs its
    // select here.
    static const QMap<QString, QString> nomes{
        {QStringLiteral("VENDEDOR"), QStringLiteral("SELECT NOME FROM VENDEDOR WHERE VENDEDOR = :VENDEDOR")},
        {QStringLiteral("MARCA"), QStringLiteral("SELECT DESCRICAO FROM MARCA WHERE MARCA = :MARCA")},
        {QStringLiteral("CIDADE"), QStringLiteral("SELECT DESCRICAO FROM CIDADE WHERE CIDADE = :CIDADE")},
        {QStringLiteral("GRUPO"), QStringLiteral("SELECT DESCRICAO FROM GRUPO WHERE GRUPO = :GRUPO")},
        {QStringLiteral("ESPECIE"), QStringLiteral("SELECT DESCRICAO FROM ESPECIE WHERE ESPECIE = :ESPECIE")},
        {QStringLiteral("CLIENTE"), QStringLiteral("SELECT RAZAO FROM CLIENTE WHERE CLIENTE = :CLIENTE")},
    };
    return consultaNome(nomes.value(parametro), parametro);
}

GrupoRelatorio RelatorioVendasBase::porChave(const QString &campo)
{
    GrupoRelatorio g;
    g.campoChave = campo;
    return g;
}

QString RelatorioVendasBase::codigoNome(const QVariant &codigo, int largura, const QString &nome)
{
    return zeros(codigo, largura) + QStringLiteral("-") + nome;
}

ConsultaRelatorio RelatorioVendasBase::consulta(const QString &sql, const QVariantMap &p)
{
    ConsultaRelatorio c{sql, {}};
    for (auto it = p.constBegin(); it != p.constEnd(); ++it) {
        // The word boundary stops MARCA from matching inside a longer name such as :MARCA2. Values
        // the text does not name are dropped: a brand lookup is offered MARCA and EMPRESA and
        // keeps only MARCA.
        const QRegularExpression nome(QStringLiteral(":%1\\b").arg(it.key()), QRegularExpression::CaseInsensitiveOption);
        if (sql.contains(nome))
            c.parametros.insert(it.key(), it.value());
    }
    return c;
}

void RelatorioVendasBase::regua(int linha, int largura)
{
    RELATORIO.Imp(linha, 1, QString(largura, u'-'));
}

void RelatorioVendasBase::valor(int linha, int coluna, const Decimal &v, const QString &mascara, int estilos)
{
    RELATORIO.ImpVal(linha, coluna, v, mascara, estilos);
}
