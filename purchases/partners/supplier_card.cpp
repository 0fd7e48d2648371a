/*
 * Prints one supplier's card in a single downward pass: identity and notes from a first query,
 * then the settled payables from a second one. The row loop compares the payable and the
 * instalment with those of the previous row, prints a heading block or the instalment's own
 * columns when they change, and adds the settlement to running sums for the closing lines. One
 * local line counter ties it together: the body advances it and the new-page handler sets it back
 * below the page header.
 */
#include "supplier_card.h"

#include "core/data/connection.h"
#include "core/data/decimal.h"
#include "core/data/query.h"
#include "core/korvat/korvat.h"
#include "core/report/format_float.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace {

const QString Regua(96, u'-');
// Row 61 is the last on which a block may start. The longest block printed without a further test
// is the four-row heading of a payable, which then ends on row 64, inside the 66 of the page.
constexpr int kLimiteLinhas = 61;

QString txt(const ::Query &q, const char *campo, int linha = 0)
{
    return dbvalue::toString(q.value(QString::fromLatin1(campo), linha)).trimmed();
}

QString data(const ::Query &q, const char *campo, int linha, const QString &formato = QStringLiteral("dd/MM/yyyy"))
{
    // A missing or invalid date prints as nothing, so its column stays blank.
    const QDate d = dbvalue::toDate(q.value(QString::fromLatin1(campo), linha));
    return d.isValid() ? d.toString(formato) : QString();
}

Decimal dec(const ::Query &q, const char *campo, int linha)
{
    return dbvalue::toDecimal(q.value(QString::fromLatin1(campo), linha));
}

} // namespace

void EscreverFichaFornecedor(TextReport &r, Connection &c, int fornecedor, const ReportContext &ctx)
{
    r.TamanhoQteLinhas = 66;
    r.TamanhoQteColunas = 96;
    r.FonteTamanhoPadrao = TipoFonteTamanho::S12cpp;
    r.OpcoesPreview.Preview = true;
    r.OpcoesPreview.PreviewZoom = 159;
    r.TitulodoRelatorio = QStringLiteral("FICHA DE FORNECEDOR");
    int linha = 6;
    // The page header fills rows 1 to 4; setting the counter to 6 leaves row 5 blank and makes the
    // body go on below it after a break.
    r.OnNewPage = [&](int pagina) {
        r.Imp(1, 1, Regua);
        r.ImpF(2, 1, ctx.EmpresaFantasia, Estilo::Negrito);
        r.Imp(2, 77, QStringLiteral("PAGINA.:") + QString::number(pagina).rightJustified(3, u'0'));
        r.Imp(3, 1, QStringLiteral("FICHA DE FORNECEDOR"));
        r.Imp(3, 77, QStringLiteral("EMISSÃO:") + ctx.agora().date().toString(QStringLiteral("dd/MM/yyyy")));
        r.Imp(4, 1, Regua);
        linha = 6;
    };
    // Called before a row is written, once the counter has moved. It relies on the handler above
    // to bring the counter back to 6.
    auto pular = [&] {
        if (linha > kLimiteLinhas)
            r.Novapagina();
    };
    r.Abrir();

    ::Query f(&c);
    // The outer join keeps the supplier's data on the card when its city has no row.
    f.setSQL(QStringLiteral("SELECT F.*, C.DESCRICAO AS NOME_CIDADE, C.UF AS NOME_UF FROM FORNECEDOR F "
                            "LEFT JOIN CIDADE C ON C.CIDADE = F.CIDADE WHERE F.FORNECEDOR = :FORNECEDOR"));
    f.setParam(QStringLiteral("FORNECEDOR"), fornecedor);
    f.Open();
    const auto rotulo = [&](const char *texto, const QString &valor) {
        r.Imp(linha, 1, QString::fromUtf8(texto) + valor);
    };
    rotulo("CODIGO.........: ", QString::number(fornecedor).rightJustified(5, u'0'));
    ++linha;
    rotulo("RAZAO SOCIAL...: ", txt(f, "RAZAO"));
    ++linha;
    rotulo("FANTASIA.......: ", txt(f, "FANTASIA"));
    ++linha;
    rotulo("ENDERECO.......: ", txt(f, "ENDERECO"));
    r.ImpF(linha, 75, QStringLiteral("NUMERO.: ") + txt(f, "NUMERO"), Estilo::Negrito);
    ++linha;
    rotulo("CIDADE.........: ", PadL(txt(f, "NOME_CIDADE"), 30, QLatin1Char(' '), PadDireita));
    r.Imp(linha, 55, QStringLiteral("CEP.: ") + txt(f, "CEP"));
    r.Imp(linha, 75, QStringLiteral("UF..: ") + txt(f, "NOME_UF"));
    ++linha;
    rotulo("TELEFONE.......: (", txt(f, "DDD") + QStringLiteral(")") + txt(f, "FONEI"));
    ++linha;
    rotulo("CNPJ...........: ", txt(f, "CNPJ"));
    ++linha;
    rotulo("INSC. ESTADUAL.: ", txt(f, "INSCRICAO"));
    ++linha;
    r.Imp(linha, 1, Regua);
    ++linha;
    r.ImpF(linha, 1, QStringLiteral("ANOTACAO:"), Estilo::Negrito);
    // The two-character line end comes first in the pattern, so a CR LF pair counts as one break
    // and not as two.
    const QStringList nota = dbvalue::toString(f.value(QStringLiteral("ANOTACAO"))).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (int i = 0; i < nota.size(); ++i) {
        // A note that ends with a line break yields a last blank piece, which would waste a row;
        // blank lines in the middle are kept and take their row.
        if (i > 0 && nota[i].trimmed().isEmpty() && i == nota.size() - 1)
            break;
        // The first line of the note shares the row of its label, so the counter moves from the
        // second line on.
        if (i > 0) {
            ++linha;
            pular();
        }
        if (!nota[i].isEmpty())
            r.ImpF(linha, 11, nota[i], Estilo::Negrito);
    }
    linha += 2;
    pular();
    r.Imp(linha, 1, Regua);
    r.ImpF(linha + 1, 1, QStringLiteral("F A T U R A S"), Estilo::Negrito);
    r.Imp(linha + 2, 1, Regua);
    linha += 3;

    ::Query p(&c);
    // The inner join on PAGAR_BAIXA leaves out instalments without a settlement, and an instalment
    // settled in parts comes back as several rows. The ordering is needed by the loop below, which
    // sees groups just by comparing neighbouring rows.
    p.setSQL(QStringLiteral(
        "SELECT P.PAGAR, P.TITULO, P.PARCELAS, P.EMISSAO, P.TOTAL, FP.TIPO AS TIPO_PLANO, FP.DESCRICAO AS NOME_PLANO, "
        "PP.FATURA, PP.PARCELA, PP.VALOR, PP.VENCIMENTO, B.VALOR_PAGO, B.DATA_PAGAMENTO, B.ATRASO, B.JUROS, "
        "B.DESCONTOS, E.DESCRICAO AS NOME_ESPECIE FROM PAGAR P "
        "JOIN PAGAR_PARCELA PP ON PP.PAGAR = P.PAGAR "
        "JOIN PAGAR_BAIXA B ON B.FATURA = PP.FATURA "
        "LEFT JOIN FORMAPGTO FP ON FP.FORMAPGTO = P.PLANO "
        "LEFT JOIN ESPECIE E ON E.ESPECIE = B.ESPECIE AND E.EMPRESA = B.EMPRESA "
        "WHERE P.FORNECEDOR = :FORNECEDOR ORDER BY P.PAGAR, PP.PARCELA, B.NUMERO"));
    p.setParam(QStringLiteral("FORNECEDOR"), fornecedor);
    p.Open();

    const QString dinheiro = QStringLiteral("###,##0.00");
    const QString pequeno = QStringLiteral("#,##0.00");
    Decimal pago, juros, descontos, maiorCompra;
    int compras = 0;
    long long maiorAtraso = 0;
    // Invalid variants stand for "no group yet", so the first row opens a payable, and the rule
    // that closes a previous one is skipped.
    QVariant pagarAtual, faturaAtual;
    for (int i = 0; i < p.RecordCount(); ++i) {
        const QVariant pagar = p.value(QStringLiteral("PAGAR"), i);
        if (pagar != pagarAtual) {
            if (pagarAtual.isValid()) {
                r.Imp(linha, 1, Regua);
                ++linha;
            }
            pagarAtual = pagar;
            // Forgetting the instalment makes the first row under a new heading print the
            // instalment's own columns.
            faturaAtual = QVariant();
            // Counting and comparing here takes a payable once, although its TOTAL is repeated on
            // each of its joined rows.
            ++compras;
            const Decimal total = dec(p, "TOTAL", i);
            maiorCompra = std::max(maiorCompra, total);
            pular();
            QString plano = txt(p, "NOME_PLANO", i);
            // A plan without a description falls back on its type: "V" prints A VISTA, any other
            // value, an empty one too, prints A PRAZO.
            if (plano.isEmpty())
                plano = txt(p, "TIPO_PLANO", i) == QLatin1String("V") ? QStringLiteral("A VISTA") : QStringLiteral("A PRAZO");
            r.ImpF(linha, 1, txt(p, "TITULO", i), Estilo::Negrito);
            r.ImpF(linha, 20, plano, Estilo::Negrito);
            r.ImpF(linha, 40, txt(p, "NOME_ESPECIE", i), Estilo::Negrito);
            r.ImpVal(linha, 70, total, dinheiro, Estilo::Negrito);
            r.Imp(linha + 1, 1, Regua);
            r.ImpF(linha + 2, 1,
                   QStringLiteral("PCLA    EMISSAO       VALOR      VENCIMENTO     VL  PAGTO      DATA PGTO     ATRASO"
                                  "      JUROS  DESCONTOS        TOTAL   PAGAMENTO"),
                   Estilo::Cpi17);
            r.Imp(linha + 3, 1, Regua);
            linha += 4;
        }
        pular();
        const QVariant fatura = p.value(QStringLiteral("FATURA"), i);
        const long long atraso = dbvalue::toInt(p.value(QStringLiteral("ATRASO"), i));
        // Further settlements of the same instalment leave columns 1 to 33 blank, so its value is
        // not shown twice.
        if (fatura != faturaAtual) {
            faturaAtual = fatura;
            maiorAtraso = std::max(maiorAtraso, atraso);
            r.ImpF(linha, 1, txt(p, "PARCELA", i) + QStringLiteral("/") + txt(p, "PARCELAS", i), Estilo::Cpi17);
            // a two-digit year, so the value that follows does not cover it
            r.ImpF(linha, 5, data(p, "EMISSAO", i, QStringLiteral("dd/MM/yy")), Estilo::Cpi17);
            r.ImpVal(linha, 13, dec(p, "VALOR", i), dinheiro, Estilo::Cpi17);
            r.ImpF(linha, 24, data(p, "VENCIMENTO", i), Estilo::Cpi17);
        }
        const Decimal vp = dec(p, "VALOR_PAGO", i), j = dec(p, "JUROS", i), d = dec(p, "DESCONTOS", i);
        r.ImpVal(linha, 34, vp, dinheiro, Estilo::Cpi17);
        r.ImpF(linha, 45, data(p, "DATA_PAGAMENTO", i), Estilo::Cpi17);
        r.ImpVal(linha, 56, double(atraso), QStringLiteral("###0"), Estilo::Cpi17);
        r.ImpVal(linha, 61, j, pequeno, Estilo::Cpi17);
        r.ImpVal(linha, 69, d, pequeno, Estilo::Cpi17);
        // 100.00 paid with 5.00 of discount and 2.00 of interest prints 97.00. The closing line
        // applies the same formula to the sums, so the column adds up.
        r.ImpVal(linha, 77, vp - d + j, dinheiro, Estilo::Cpi17);
        r.ImpF(linha, 87, txt(p, "NOME_ESPECIE", i).left(15), Estilo::Cpi17);
        ++linha;
        pago = pago + vp;
        juros = juros + j;
        descontos = descontos + d;
    }
    // Closes the last payable, which no following row does. A supplier without settlements skips
    // it and still gets the totals, with zeros.
    if (pagarAtual.isValid()) {
        r.Imp(linha, 1, Regua);
        ++linha;
    }
    pular();
    // the totals of every payable listed
    r.ImpVal(linha, 34, pago, dinheiro, Estilo::Cpi17);
    // its last digit under the instalments' interest, clear of the discounts
    r.ImpVal(linha, 59, juros, dinheiro, Estilo::Cpi17);
    r.ImpVal(linha, 69, descontos, pequeno, Estilo::Cpi17);
    r.ImpVal(linha, 77, pago - descontos + juros, dinheiro, Estilo::Cpi17);
    ++linha;
    pular();
    r.ImpF(linha, 1,
           QString::number(compras) + QStringLiteral(" COMPRAS ") + QStringLiteral("MAIOR ATRASO : ") +
               QString::number(maiorAtraso) + QStringLiteral(" DIAS ") + QStringLiteral("MAIOR COMPRA :") +
               FormatFloat(QStringLiteral("###,##0.00"), maiorCompra).rightJustified(11),
           Estilo::Negrito);
}
