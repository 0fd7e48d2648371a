/*
 * Prints four reports on the orders in PEDIDO: by period and species, for one customer, per
 * payment plan and for one day. Each report class overrides hooks of RelatorioVendas: consultas
 * gives the SQL with its parameters, colunas or detalhe lays out a row, and the closing methods
 * print totals. They share the base's print position and counters, so a method that writes lines
 * must also move Linha past them. The first three count approved orders only, while the daily one
 * lists every state and adds up the approved. The forms at the end set captions and input fields.
 */
#include "order_reports.h"

#include "core/kernel/working_context.h"
#include "core/report/format_float.h"

#include <QHash>
#include <QLineEdit>

namespace {

using relvendas::periodo;
using relvendas::regua;
using relvendas::zeros;

const QString kMascaraTotal = QStringLiteral("#,###,##0.00");

} // namespace

// ------------------------------------------------------------------ by period

QString RelVendasPeriodo::sqlPrincipal()
{
    // The LEFT JOINs keep an order whose customer, city, species or plan has no matching row.
    // Sorting by species name and then by code keeps each species in one run of rows, as the group
    // break on ESPECIE needs, even if two species share a name.
    return QStringLiteral(
        "SELECT P.ESPECIE, E.DESCRICAO AS NOME_ESPECIE, P.PEDIDO, P.EMISSAO, P.CLIENTE, F.DESCRICAO AS FORMAPGTO, "
        "C.RAZAO, C.ENDERECO, C.BAIRRO, CI.DESCRICAO AS CIDADE, CI.UF, P.CUSTO, P.TOTAL "
        "FROM PEDIDO P "
        "LEFT JOIN CLIENTE C ON C.CLIENTE = P.CLIENTE "
        "LEFT JOIN CIDADE CI ON CI.CIDADE = C.CIDADE "
        "LEFT JOIN ESPECIE E ON E.ESPECIE = P.ESPECIE "
        "LEFT JOIN FORMAPGTO F ON F.FORMAPGTO = P.FORMAPGTO "
        "WHERE P.EMPRESA = :EMPRESA AND P.SITUACAO = 'S' AND P.EMISSAO BETWEEN :INICIO AND :FINAL "
        "ORDER BY E.DESCRICAO, P.ESPECIE, P.EMISSAO, C.RAZAO, P.PEDIDO");
}

QString RelVendasPeriodo::sqlResumo()
{
    // The WHERE clause must stay equal to the one in sqlPrincipal, because resumo divides these
    // sums by the total of the detail rows.
    return QStringLiteral(
        "SELECT P.ESPECIE, E.DESCRICAO, E.OPERACAO, SUM(P.TOTAL) AS TOTAL, SUM(P.CUSTO) AS CUSTO "
        "FROM PEDIDO P LEFT JOIN ESPECIE E ON E.ESPECIE = P.ESPECIE "
        "WHERE P.EMPRESA = :EMPRESA AND P.SITUACAO = 'S' AND P.EMISSAO BETWEEN :INICIO AND :FINAL "
        "GROUP BY P.ESPECIE, E.DESCRICAO, E.OPERACAO ORDER BY E.DESCRICAO, P.ESPECIE");
}

QStringList RelVendasPeriodo::cabecalhoColunas() const
{
    // PEDIDO starts at column 12 and CLIENTE at 20, as in colunas, so a column that moves there
    // has to move here too.
    return {QStringLiteral("EMISSAO    PEDIDO  CLIENTE  RAZAO SOCIAL                   PLANO PAGAMENTO                 TOTAL")};
}

CabecalhoPadrao RelVendasPeriodo::cabecalho() const
{
    CabecalhoPadrao c = RelatorioVendas::cabecalho();
    c.formaEmpresa = FormaEmpresa::NegritoAzul;
    return c;
}

QList<ConsultaRelatorio> RelVendasPeriodo::consultas() const
{
    // The order of the two queries matters: resumo reads its rows from tabela(1), the second one.
    // Both get the same company and dates.
    const QVariantMap p = periodo(*this, empresa());
    return {{sqlPrincipal(), p}, {sqlResumo(), p}};
}

QList<ColunaRelatorio> RelVendasPeriodo::colunas() const
{
    // Five digits from column 20 and the hyphen at 25 lead straight into the name at 26, so
    // customer 42 reads 00042- and then the name.
    ColunaRelatorio cliente = ColunaRelatorio::zeros(QStringLiteral("CLIENTE"), 20, 5);
    cliente.sufixo = QStringLiteral("-");
    return {ColunaRelatorio::data(QStringLiteral("EMISSAO"), 1),
            ColunaRelatorio::zeros(QStringLiteral("PEDIDO"), 12, 7),
            cliente,
            ColunaRelatorio::texto(QStringLiteral("RAZAO"), 26, 32),
            ColunaRelatorio::texto(QStringLiteral("FORMAPGTO"), 60, 25),
            ColunaRelatorio::valor(QStringLiteral("TOTAL"), 87, QStringLiteral("###,##0.00"), true)};
}

GrupoRelatorio RelVendasPeriodo::grupo() const
{
    GrupoRelatorio g;
    // The break is on the code and not on the printed name, so two species with the same
    // description keep separate subtotals.
    g.campoChave = QStringLiteral("ESPECIE");
    g.campoTitulo = QStringLiteral("NOME_ESPECIE");
    g.larguraTitulo = 40;
    return g;
}

void RelVendasPeriodo::detalhe(const ReportRow &row)
{
    if (Registros == 0)
        custoGeral_ = Decimal();
    custoGeral_ += row.numero(QStringLiteral("CUSTO"));
    RelatorioVendas::detalhe(row);
}

void RelVendasPeriodo::fimGrupo()
{
    // The rule and the total belong together, so room for both is asked for before Linha is used.
    // Adding 3 afterwards leaves one blank line below them.
    reservarLinhas(2);
    RELATORIO.Imp(Linha, 1, regua());
    RELATORIO.Imp(Linha + 1, 1, textoContagem(RegistrosGrupo));
    // The name is cut or filled with dots to 25 characters: DINHEIRO gets 17 dots. With the 9
    // characters before it the text ends at column 83, short of the amount at 85.
    RELATORIO.ImpF(Linha + 1, 50, QStringLiteral("TOTAL DE ") + GrupoTitulo.leftJustified(25, u'.', true),
                   Estilo::Negrito);
    // TOTAL is the last entry in colunas and the only one flagged for summing, which is why back()
    // gives its sum. A summed column added after it would change what is printed here.
    RELATORIO.ImpVal(Linha + 1, 85, SubTotal.back(), kMascaraTotal);
    Linha += 3;
}

void RelVendasPeriodo::linhasFinais()
{
    reservarLinhas(2);
    RELATORIO.Imp(Linha, 1, regua());
    RELATORIO.Imp(Linha + 1, 1, textoContagem(Registros));
    RELATORIO.ImpVal(Linha + 1, 84, TotalGeral.back(), kMascaraTotal);
    Linha += 3;
}

void RelVendasPeriodo::resumo()
{
    // The shares are taken of all species, but the closing line adds only those marked +. With 300
    // in a + species and 100 in another, the shares are 75.00 and 25.00 and the closing total is
    // 300.
    const Decimal geral = TotalGeral.back();
    // Four lines: one blank, then the rule, the heading and the second rule.
    reservarLinhas(4);
    RELATORIO.Imp(Linha + 1, 1, regua(80));
    RELATORIO.ImpF(Linha + 2, 1,
                   QStringLiteral("RESUMO DO FATURAMENTO                    CUSTO          TOTAL        INDICE"),
                   Estilo::Negrito);
    RELATORIO.Imp(Linha + 3, 1, regua(80));
    Linha += 4;
    Decimal somaCusto, somaTotal;
    const ReportTable &t = tabela(1);
    for (int i = 0; i < t.size(); ++i) {
        const ReportRow r(t, i);
        verificarPagina();
        // Rounding comes before both printing and adding, so the closing line equals the sum of
        // the printed + amounts. Half-even takes 10.125 to 10.12 and 10.135 to 10.14.
        const Decimal total = r.numero(QStringLiteral("TOTAL")).roundHalfEven(2);
        const Decimal custo = r.numero(QStringLiteral("CUSTO")).roundHalfEven(2);
        const QString operacao = r.texto(QStringLiteral("OPERACAO")).trimmed();
        RELATORIO.Imp(Linha, 1, r.texto(QStringLiteral("DESCRICAO")).leftJustified(25, u' ', true));
        RELATORIO.ImpVal(Linha, 35, custo, kMascaraTotal);
        RELATORIO.ImpVal(Linha, 50, total, kMascaraTotal);
        RELATORIO.Imp(Linha, 62, QStringLiteral("[") + operacao + QStringLiteral("]"));
        // Any other operation, also the empty one of an order without a matching species, is
        // printed but left out of the closing sums.
        if (operacao == QLatin1String("+")) {
            somaTotal += total;
            somaCusto += custo;
        }
        // With a total of zero or less there is no share to print, and the test also keeps the
        // division from a zero divisor. Multiplying by 100 first means a single rounding: 1 of 3
        // gives 33.33.
        if (geral > Decimal()) {
            // the share of all species, rounded to its mask before it is printed
            RELATORIO.ImpVal(Linha, 70, (total * Decimal(100)).divide(geral, 2, Decimal::Rounding::HalfEven),
                             QStringLiteral("##0.00"));
            RELATORIO.Imp(Linha, 77, QStringLiteral("%"));
        }
        ++Linha;
    }
    reservarLinhas(2);
    RELATORIO.Imp(Linha, 1, regua(80));
    RELATORIO.ImpVal(Linha + 1, 35, somaCusto, kMascaraTotal, Estilo::Negrito);
    RELATORIO.ImpVal(Linha + 1, 50, somaTotal, kMascaraTotal, Estilo::Negrito);
    Linha += 2;
}

// ------------------------------------------------------------------ one customer

QStringList RelVendasCliente::cabecalhoColunas() const
{
    return {QStringLiteral("EMISSAO        PEDIDO             TOTAL").leftJustified(96, u' ')};
}

void RelVendasCliente::preparar()
{
    // The base goes first because it may fill contexto with the working company. The code and name
    // are then read once and kept for cabecalho and consultas, which rely on both being set.
    RelatorioVendas::preparar();
    cliente_ = codigo(QStringLiteral("CLIENTE"), QStringLiteral("cliente"));
    nome_ = nome(relvendas::Cadastro::Cliente, cliente_);
}

CabecalhoPadrao RelVendasCliente::cabecalho() const
{
    CabecalhoPadrao c = RelatorioVendas::cabecalho();
    c.formaEmpresa = FormaEmpresa::NegritoAzul;
    // Customer 42 prints as 00042- and the name. Without a code the line shows 00000- and no name,
    // since nome returns an empty text.
    c.linhasExtras << LinhaCabecalho{QStringLiteral("CLIENTE..:")
                                         + QString::number(cliente_.value_or(0)).rightJustified(5, u'0')
                                         + QStringLiteral("-") + nome_,
                                     Estilo::Negrito};
    return c;
}

QList<ConsultaRelatorio> RelVendasCliente::consultas() const
{
    QVariantMap p = periodo(*this, empresa());
    // an empty code lists nothing
    p.insert(QStringLiteral("CLIENTE"), cliente_ ? QVariant(*cliente_) : QVariant());
    // With a null CLIENTE the comparison is not true for any row, so the query still runs and
    // simply returns nothing.
    return {{QStringLiteral("SELECT EMISSAO, PEDIDO, TOTAL FROM PEDIDO WHERE EMPRESA = :EMPRESA AND CLIENTE = :CLIENTE "
                            "AND SITUACAO = 'S' AND EMISSAO BETWEEN :INICIO AND :FINAL ORDER BY EMISSAO, PEDIDO"),
             p}};
}

QList<ColunaRelatorio> RelVendasCliente::colunas() const
{
    return {ColunaRelatorio::data(QStringLiteral("EMISSAO"), 1),
            ColunaRelatorio::direita(QStringLiteral("PEDIDO"), 15, 7),
            ColunaRelatorio::valor(QStringLiteral("TOTAL"), 30, QStringLiteral("###,##0.00"), true)};
}

// ------------------------------------------------------------------ per plan

QString RelVendaPlanoPgto::tituloCabecalho() const { return titulo() + textoInicio + QStringLiteral(" ATE ") + textoFinal; }

QStringList RelVendaPlanoPgto::cabecalhoColunas() const
{
    return {QStringLiteral(
        "COD   D E S C R I C A O  F O R M A  P A G T O                                              TOTAL")};
}

CabecalhoPadrao RelVendaPlanoPgto::cabecalho() const
{
    CabecalhoPadrao c = RelatorioVendas::cabecalho();
    c.estiloTitulo = Estilo::Negrito;
    return c;
}

QList<ConsultaRelatorio> RelVendaPlanoPgto::consultas() const
{
    QVariantMap p = periodo(*this, empresa());
    p.insert(QStringLiteral("SITUACAO"), QStringLiteral("S"));
    // Grouping by code as well as description gives plans of the same name a line each. Orders
    // without a plan gather in one line with an empty description.
    return {{QStringLiteral("SELECT P.FORMAPGTO, F.DESCRICAO, SUM(P.TOTAL) AS TOTAL FROM PEDIDO P "
                            "LEFT JOIN FORMAPGTO F ON F.FORMAPGTO = P.FORMAPGTO "
                            "WHERE P.EMPRESA = :EMPRESA AND P.SITUACAO = :SITUACAO AND P.EMISSAO BETWEEN :INICIO AND :FINAL "
                            "GROUP BY P.FORMAPGTO, F.DESCRICAO ORDER BY F.DESCRICAO, P.FORMAPGTO"),
             p}};
}

QList<ColunaRelatorio> RelVendaPlanoPgto::colunas() const
{
    // The dots lead the eye from the description, columns 7 to 46, towards the amount at 85.
    ColunaRelatorio d = ColunaRelatorio::texto(QStringLiteral("DESCRICAO"), 7, 40);
    d.preenchimento = u'.';
    return {ColunaRelatorio::zeros(QStringLiteral("FORMAPGTO"), 1, 3), d,
            ColunaRelatorio::valor(QStringLiteral("TOTAL"), 85, kMascaraTotal, true)};
}

void RelVendaPlanoPgto::linhasFinais()
{
    reservarLinhas(2);
    RELATORIO.Imp(Linha, 1, regua());
    RELATORIO.ImpF(Linha + 1, 65, QStringLiteral("TOTAL....R$:"), Estilo::Negrito);
    // This mask is two characters longer than the one in colunas, so it starts at 83 instead of 85
    // and both end at column 96.
    RELATORIO.ImpVal(Linha + 1, 83, TotalGeral.back(), QStringLiteral("###,###,##0.00"));
    Linha += 3;
}

// ------------------------------------------------------------------ daily protocol

QString RelFaturamentoDiario::textoSituacao(const QString &situacao)
{
    // S is left out on purpose of this table's use: detalhe handles approved orders before it asks
    // for a text.
    static const QHash<QString, QString> textos{
        {QStringLiteral("N"), QStringLiteral("PENDENTE  ************************************")},
        {QStringLiteral("B"), QStringLiteral("BLOQUEADO ************************************")},
        {QStringLiteral("D"), QStringLiteral("DEVOLVIDO ************************************")},
        {QStringLiteral("L"), QStringLiteral("LIBERADO  ************************************")},
        {QStringLiteral("C"), QStringLiteral("CONDICIONAL **********************************")},
        {QStringLiteral("E"), QStringLiteral("CANCELADO ************************************")},
        {QStringLiteral("P"), QStringLiteral("PROPOSTA  ************************************")},
    };
    // Trimming lets a padded value such as "B " find its entry. A key that is not there yields an
    // empty string, which detalhe takes as nothing to print.
    return textos.value(situacao.trimmed());
}

QStringList RelFaturamentoDiario::cabecalhoColunas() const
{
    return {QStringLiteral("EMISSAO     PEDIDO   RAZAO SOCIAL DO CLIENTE            CIDADE               VENDEDOR       "
                           "ESPECIE       PLANO PGTO               TOTAL")};
}

CabecalhoPadrao RelFaturamentoDiario::cabecalho() const
{
    CabecalhoPadrao c = RelatorioVendas::cabecalho();
    c.estiloColunas = Estilo::Cpi17;
    return c;
}

QList<ConsultaRelatorio> RelFaturamentoDiario::consultas() const
{
    // There is no filter on SITUACAO, so pending and cancelled orders are listed too, sorted so
    // that each state stays together. Only the start date is used, as the report covers a single
    // day.
    return {{QStringLiteral("SELECT P.PEDIDO, P.EMISSAO, P.SITUACAO, P.TOTAL, C.RAZAO, CI.DESCRICAO AS CIDADE, CI.UF, "
                            "V.NOME AS VENDEDOR, E.DESCRICAO AS ESPECIE, F.DESCRICAO AS FORMAPGTO FROM PEDIDO P "
                            "LEFT JOIN CLIENTE C ON C.CLIENTE = P.CLIENTE "
                            "LEFT JOIN CIDADE CI ON CI.CIDADE = C.CIDADE "
                            "LEFT JOIN VENDEDOR V ON V.VENDEDOR = P.VENDEDOR "
                            "LEFT JOIN ESPECIE E ON E.ESPECIE = P.ESPECIE "
                            "LEFT JOIN FORMAPGTO F ON F.FORMAPGTO = P.FORMAPGTO "
                            "WHERE P.EMPRESA = :EMPRESA AND P.EMISSAO = :DIA "
                            "ORDER BY P.EMISSAO, P.SITUACAO, C.RAZAO, P.PEDIDO"),
             {{QStringLiteral("EMPRESA"), empresa()}, {QStringLiteral("DIA"), DataInicio()}}}};
}

void RelFaturamentoDiario::detalhe(const ReportRow &row)
{
    // Registros is still 0 at the first row, so a second print with the same object does not carry
    // on from the old total.
    if (Registros == 0)
        totalDia_ = Decimal();
    // The fields are set closer than their text is long: 33 characters of the name go between
    // columns 16 and 40. They need the condensed type, and a field printed without it would run
    // into the next.
    const int s = Estilo::Cpi17;
    // Cuts as well as pads, so a long value cannot spill into the field to its right.
    auto texto = [&](const char *campo, int largura) {
        return row.texto(QString::fromLatin1(campo)).leftJustified(largura, u' ', true);
    };
    RELATORIO.ImpF(Linha, 1, row.data(QStringLiteral("EMISSAO")).toString(QStringLiteral("dd/MM/yyyy")), s);
    RELATORIO.ImpF(Linha, 9, row.texto(QStringLiteral("PEDIDO")).rightJustified(7, u' '), s);
    RELATORIO.ImpF(Linha, 16, texto("RAZAO", 33), s);
    RELATORIO.ImpF(Linha, 40, texto("CIDADE", 15) + QStringLiteral("/"), s);
    RELATORIO.ImpF(Linha, 51, texto("UF", 2), s);
    RELATORIO.ImpF(Linha, 55, texto("VENDEDOR", 10), s);
    const QString situacao = row.texto(QStringLiteral("SITUACAO")).trimmed();
    // Only an approved order shows species, plan and amount and adds to the day's total. In other
    // states the text from textoSituacao takes that space, from column 65 on.
    if (situacao == QLatin1String("S")) {
        RELATORIO.ImpF(Linha, 65, texto("ESPECIE", 11), s);
        RELATORIO.ImpF(Linha, 75, texto("FORMAPGTO", 20), s);
        const Decimal total = row.numero(QStringLiteral("TOTAL"));
        RELATORIO.ImpVal(Linha, 90, total, QStringLiteral("###,##0.00"), s);
        totalDia_ += total;
    } else if (const QString t = textoSituacao(situacao); !t.isEmpty()) {
        RELATORIO.ImpF(Linha, 65, t, s);
    }
    // The base detalhe is not called here, so both counters are advanced by hand. Registros has to
    // rise after the first-row test above, or the total would not be reset.
    ++Registros;
    ++Linha;
}

void RelFaturamentoDiario::linhasFinais()
{
    // On a day without orders detalhe does not run, so the total of an earlier print has to be
    // cleared here.
    if (Registros == 0)
        totalDia_ = Decimal();
    reservarLinhas(2);
    RELATORIO.Imp(Linha, 1, regua());
    RELATORIO.Imp(Linha + 1, 1, textoContagem(Registros));
    RELATORIO.ImpVal(Linha + 1, 88, totalDia_, kMascaraTotal, Estilo::Cpi17);
    Linha += 3;
}

// ------------------------------------------------------------------ forms

TRELVENDAS_PERIODO::TRELVENDAS_PERIODO(Connection *conexao, QWidget *parent)
    : FormRelatorioVendas(QStringLiteral("Faturamento"), conexao, parent)
{
    setObjectName(QStringLiteral("TRELVENDAS_PERIODO"));
    setRotulosData(QStringLiteral("Data Inicial"), QStringLiteral("Data Final"));
}

TRELVENDAS_CLIENTE::TRELVENDAS_CLIENTE(Connection *conexao, QWidget *parent)
    : FormRelatorioVendas(QStringLiteral("Faturamento - Cliente"), conexao, parent)
{
    setObjectName(QStringLiteral("TRELVENDAS_CLIENTE"));
    CodigoRelatorio c = relvendas::CodigoDoCadastro(relvendas::Cadastro::Cliente, QStringLiteral("txtCliente"),
                                                    QStringLiteral("pnlCliente"), QStringLiteral("Cliente"),
                                                    QStringLiteral("CLIENTE"), conexao);
    // An empty customer field must not stand for all customers, in line with the query, which
    // lists nothing then. The flag is set before c is handed to adicionarCodigo.
    c.vazioTodos = false;
    QLineEdit *e = adicionarCodigo(c);
    setTabOrder(e, txtDTInicio);
}

TRELVENDA_DIARIA_PLANOPGTO::TRELVENDA_DIARIA_PLANOPGTO(Connection *conexao, QWidget *parent)
    : FormRelatorioVendas(QStringLiteral("FATURAMENTO - PLANO PAGAMENTO"), conexao, parent)
{
    setObjectName(QStringLiteral("TRELVENDA_DIARIA_PLANOPGTO"));
    setRotulosData(QStringLiteral("PERIODO"), QStringLiteral("ATÉ"));
}

TRelFaturamentoDiario::TRelFaturamentoDiario(Connection *conexao, QWidget *parent)
    : FormRelatorioVendas(QStringLiteral("Faturamento"), conexao, parent)
{
    setObjectName(QStringLiteral("TRelFaturamentoDiario"));
    // One date field is enough, because RelFaturamentoDiario reads only DataInicio().
    setUmaData(QStringLiteral("txtDia"), QStringLiteral("Data"));
}

void TRelFaturamentoDiario::FormShow()
{
    FormRelatorioVendas::FormShow();
    // Written after the base FormShow, so DataInicial is what the field holds in the end, whatever
    // the base put there.
    txtDTInicio->setText(DataInicial);
}
