/*
 * Builds the panel's queries and printed listings, and decides the colours and warnings of late
 * orders, without touching a widget or a connection. A selection becomes two statements, the rows
 * and their count, which share one set of named parameters, so the caller binds the same list to
 * both. The age of an order comes first, and the colour and the warning are then judged from that
 * number alone or with the process. The listings write on a report the caller has configured and
 * opened, placing text by row and column and breaking pages by their own row counter.
 */
#include "panel_rules.h"

#include "core/report/format_float.h"
#include "core/report/text_report.h"

#include <cmath>

namespace {

const char kSelecao[] =
    "SELECT OP.NUMERO, OP.EMISSAO, OP.HORA, OP.PRIORIDADE, OP.PROCESSO, OP.PEDIDO, OP.PEDIDO_DATA, OP.CLIENTE, "
    "CLI.FANTASIA, OP.PRODUTO, PRO.DESCRICAO, OP.QUANTIDADE ";
const char kNomes[] = "LEFT JOIN CLIENTE CLI ON CLI.CLIENTE = OP.CLIENTE "
                      "LEFT JOIN PRODUTO PRO ON PRO.EMPRESA = OP.EMPRESA AND PRO.PRODUTO = OP.PRODUTO ";
// This piece ends without a blank, so each condition or ORDER BY joined after it has to begin with
// one.
const char kDaEmpresa[] = "WHERE OP.EMPRESA = :EMPRESA";

// The orders of `onde` in the order of `ordem`, which sorts by the
// customer's name: the engine sorts the orders' keys alone, and their
// columns are read after, order by order as the sort gave them (the sorted
// keys lead the outer joins). Sorting the whole rows of every pending order
// took most of the timer's reload.
QString porNomeDoCliente(const QString &onde, const QString &ordem)
{
    // The inner query holds the company, the conditions and the sort, so the parameters occur only
    // there. The outer query reads each order back by company and number, then joins the customer
    // and product names.
    return QLatin1String(kSelecao) +
           QStringLiteral("FROM (SELECT OP.EMPRESA AS EMPRESA_ORDEM, OP.NUMERO AS NUMERO_ORDEM FROM ORDEM_PRODUCAO OP "
                          "LEFT JOIN CLIENTE CLI ON CLI.CLIENTE = OP.CLIENTE ") +
           QLatin1String(kDaEmpresa) + onde + ordem +
           QStringLiteral(") K LEFT JOIN ORDEM_PRODUCAO OP ON OP.EMPRESA = K.EMPRESA_ORDEM AND OP.NUMERO = K.NUMERO_ORDEM ") +
           QLatin1String(kNomes).trimmed();
}

// A number longer than the width is not cut: 42 in width 6 gives 000042, but 1234567 keeps its
// seven digits.
QString zeros(long long n, int largura) { return QStringLiteral("%1").arg(n, largura, 10, QLatin1Char('0')); }
QString ajustar(const QString &s, int largura, QChar enchimento = QLatin1Char(' '))
{
    // Cuts first and pads after, so the result is exactly the given width and cannot run into the
    // next column.
    return s.left(largura).leftJustified(largura, enchimento);
}

void cabecalho(TextReport &r, const char *titulo, const EmpresaListagem &e)
{
    // Takes rows 1 to 4, which is why both listings draw their column frame from row 5.
    r.ImpF(1, 1, QString::fromUtf8(titulo), Estilo::Negrito, QColor(Qt::blue));
    r.Imp(2, 1, QStringLiteral("EMPRESA       :") + e.fantasia);
    r.Imp(3, 1, QStringLiteral("Ins. Estadual :") + e.inscricao);
    r.Imp(3, 50, QStringLiteral("CNPJ : ") + e.cnpj);
    r.Imp(4, 1, QStringLiteral("Folha.........:") + zeros(1, 3));
}

} // namespace

ConsultaPainel ConsultaDoPainel(SelecaoPainel selecao, const FiltroPainel &f)
{
    ConsultaPainel c;
    QString onde;
    QString ordem = QStringLiteral(" ORDER BY OP.EMISSAO");
    // Bound for each selection, since both statements always filter by company.
    c.parametros.push_back({QStringLiteral("EMPRESA"), f.empresa});
    auto par = [&](const char *nome, const QVariant &v) { c.parametros.push_back({QString::fromLatin1(nome), v}); };
    auto periodo = [&] {
        onde += QStringLiteral(" AND OP.EMISSAO BETWEEN :INICIO AND :FIM");
        par("INICIO", f.inicio);
        par("FIM", f.fim);
    };
    // Adds nothing for customer 0. The condition and its parameter go in together, so neither
    // statement is left with a name unbound.
    auto cliente = [&] {
        if (f.cliente > 0) {
            onde += QStringLiteral(" AND OP.CLIENTE = :CLIENTE");
            par("CLIENTE", f.cliente);
        }
    };
    switch (selecao) {
    case SelecaoPainel::Mostrar:
        onde = QStringLiteral(" AND OP.SITUACAO = 'N'");
        ordem = QStringLiteral(" ORDER BY OP.EMISSAO DESC");
        break;
    case SelecaoPainel::Temporizador:
        onde = QStringLiteral(" AND OP.SITUACAO = 'N'");
        ordem = QStringLiteral(" ORDER BY CLI.RAZAO, OP.EMISSAO");
        break;
    case SelecaoPainel::Atualizar:
        onde = QStringLiteral(" AND OP.SITUACAO = 'N'");
        break;
    case SelecaoPainel::Cliente:
        onde = QStringLiteral(" AND OP.CLIENTE = :CLIENTE");
        par("CLIENTE", f.cliente);
        ordem = QStringLiteral(" ORDER BY OP.EMISSAO DESC");
        break;
    case SelecaoPainel::Processo:
        // The customer and the period are appended to the same text, so here the conditions must
        // be added with += and not assigned after these calls.
        cliente();
        // the text exactly as stored: the engine's "=" ignores trailing blanks
        onde += QStringLiteral(" AND OP.PROCESSO = :PROCESSO AND CHAR_LENGTH(OP.PROCESSO) = :TAMANHO");
        par("PROCESSO", f.processo);
        par("TAMANHO", int(f.processo.size()));
        periodo();
        break;
    case SelecaoPainel::Periodo:
        cliente();
        periodo();
        break;
    case SelecaoPainel::Ordem:
        onde = QStringLiteral(" AND OP.NUMERO = :NUMERO");
        par("NUMERO", f.numero);
        break;
    case SelecaoPainel::Produto:
        onde = QStringLiteral(" AND OP.PRODUTO = :PRODUTO AND OP.SITUACAO IN ('N', 'S')");
        par("PRODUTO", f.produto);
        ordem = QStringLiteral(" ORDER BY OP.EMISSAO DESC");
        break;
    }
    c.sql = selecao == SelecaoPainel::Temporizador
                ? porNomeDoCliente(onde, ordem)
                : QLatin1String(kSelecao) + QStringLiteral("FROM ORDEM_PRODUCAO OP ") + QLatin1String(kNomes) +
                      QLatin1String(kDaEmpresa) + onde + ordem;
    // The count has no joins, so every condition in onde may name only columns of OP. A sort on a
    // customer column is fine because ordem is left out of the count.
    c.sqlContagem = QStringLiteral("SELECT COUNT(*) FROM ORDEM_PRODUCAO OP WHERE OP.EMPRESA = :EMPRESA") + onde;
    return c;
}

double DiasDaOrdem(const QDate &emissao, const QDate &hoje)
{
    // An order issued on the 1st is 7 days old on the 8th, and a date ahead gives a negative age.
    // A missing date counts as 0, which CorDoAtraso would colour as a fresh order.
    return emissao.isValid() ? double(emissao.daysTo(hoje)) : 0.0;
}

std::optional<QColor> CorDoAtraso(double dias, const QString &processo)
{
    // The age ranges do not overlap: 3 is still RGB(128, 255, 0), 4 and 6 are yellow, 7 is red,
    // and -1 matches none of them and leaves the colour unset.
    std::optional<QColor> cor;
    if (dias > 6)
        cor = QColor(Qt::red);
    if (dias >= 0 && dias <= 3)
        cor = QColor(128, 255, 0);
    if (dias > 3 && dias <= 6)
        cor = QColor(Qt::yellow);
    if (processo.trimmed().toUpper() == QLatin1String("FINALIZADO"))
        cor = QColor(Qt::blue);
    return cor;
}

// The fraction is dropped before comparing, so 6.9 does not warn and 7.0 does.
bool AvisoDeAtraso(double dias) { return std::trunc(dias) >= 7; }

QStringList TextoDoAviso()
{
    return {QString::fromUtf8("O dapartamento comercial da empresa deverá entrar em contato"),
            QString::fromUtf8("urgente com o cliente, informando o motivo do atraso !!!")};
}

std::optional<int> CodigoDigitado(const QString &texto)
{
    bool ok = false;
    // The whole trimmed text must be a number that fits an int: "0012" gives 12, while "12a", an
    // empty box, 0 or an overflowing number gives none.
    const int n = texto.trimmed().toInt(&ok);
    if (!ok || n <= 0)
        return std::nullopt;
    return n;
}

DataDigitada LerDataDigitada(const QString &texto, QDate *data)
{
    QString digitos = texto;
    // Removing the mask's slashes and blanks tells an untouched box from a half-typed one:
    // "__/__/____" is empty, but "12/__/____" leaves "12" and goes on to fail as a date.
    digitos.remove(QLatin1Char('/')).remove(QLatin1Char('_'));
    if (digitos.trimmed().isEmpty())
        return DataDigitada::Vazia;
    const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        return DataDigitada::Invalida;
    // The target is written only for a valid date, and may be null when the caller only wants the
    // check.
    if (data)
        *data = d;
    return DataDigitada::Valida;
}

void ConfigurarListagemPainel(TextReport &r)
{
    // The page breaks and the rules of 96 dashes in both listings are written for this page size,
    // so a change here has to be carried into them.
    r.TamanhoQteLinhas = 66;
    r.TamanhoQteColunas = 96;
    r.OpcoesPreview.Preview = true;
    r.OpcoesPreview.PreviewZoom = 159;
}

void EscreverListagemProdutos(TextReport &r, const EmpresaListagem &empresa, const std::vector<LinhaPainel> &linhas)
{
    const QString quadro = QStringLiteral(
        "+------------+---------------------------------------------------------------------------------+");
    // the header once, on the first page (its number starts at 001 every time)
    cabecalho(r, "                                RELATORIO DE PRODUCAO                     ", empresa);
    r.Imp(5, 1, quadro);
    r.Imp(6, 1, QStringLiteral("|  CODIGO    |                                                                                 |"));
    r.Imp(7, 1, QStringLiteral("|    DO      |        D E S C R I C A O                                     OP       QUANTIDADE|"));
    r.Imp(8, 1, QStringLiteral("|  PRODUTO   |                                                                                 |"));
    r.Imp(9, 1, quadro);
    int linha = 10;
    for (const LinhaPainel &l : linhas) {
        // Rows stop at 63 to leave room for the closing rule. The first page holds 54 products
        // (rows 10 to 63), and later pages, which have no header, hold 62 from row 2.
        if (linha > 63) {
            r.Imp(linha, 1, QString(96, QLatin1Char('-')));
            r.Novapagina();
            linha = 2;
        }
        r.Imp(linha, 4, zeros(l.produto, 6));
        // Fills columns 15 to 72 with the description and its dots, ending short of the order
        // number at 75.
        r.Imp(linha, 15, ajustar(l.descricao, 58, QLatin1Char('.')));
        r.Imp(linha, 75, zeros(l.numero, 7));
        r.ImpVal(linha, 90, l.quantidade, QStringLiteral("#####0"));
        ++linha;
    }
    // The row is at most 64 here, so the rule and the count below it fit the 66-line page without
    // another break.
    r.Imp(linha, 1, QString(96, QLatin1Char('-')));
    r.ImpF(linha + 1, 1, QStringLiteral("%1 registros ").arg(linhas.size()), Estilo::Negrito);
}

void EscreverListagemOrdens(TextReport &r, const EmpresaListagem &empresa, const std::vector<LinhaPainel> &linhas)
{
    // each column as wide as what it holds, a blank between two of them
    const QString quadro = QStringLiteral(
        "+-------+----------+---------------------------------------------------------------------------+");
    const QString vazio = QStringLiteral(
        "|       |          |                                                                           |");
    cabecalho(r, "                                Relatório de Produção                     ", empresa);
    r.Imp(5, 1, quadro);
    r.Imp(6, 1, vazio);
    r.Imp(7, 1, vazio);
    r.Imp(8, 1, QString::fromUtf8(
                    "|  OP   | Emissão  | Cliente                   Produto                    Quant Processo       |"));
    r.Imp(9, 1, quadro);
    constexpr int k17cpi = 64;
    int linha = 10;
    for (const LinhaPainel &l : linhas) {
        // Orders may use row 65, so the first page takes 56 of them and each later one 64.
        if (linha > 65) {
            r.Novapagina();
            linha = 2;
        }
        r.ImpF(linha, 2, zeros(l.numero, 7), k17cpi);
        r.ImpF(linha, 10, ajustar(l.emissao.toString(QStringLiteral("dd/MM/yyyy")), 10), k17cpi);
        // The code and name take 5 + 1 + 20 characters, columns 21 to 46, leaving 47 blank before
        // the product. Widening a field means moving every column after it and the heading above.
        r.ImpF(linha, 21, zeros(l.cliente, 5) + QLatin1Char('-') + ajustar(l.fantasia, 20), k17cpi);
        r.ImpF(linha, 48, zeros(l.produto, 7) + QLatin1Char('-') + ajustar(l.descricao, 18), k17cpi);
        r.ImpVal(linha, 74, l.quantidade, QStringLiteral("#####0"), k17cpi);
        r.ImpF(linha, 81, ajustar(l.processo, 16), k17cpi);
        ++linha;
    }
    // the closing lines never fall off the page
    if (linha + 1 > r.TamanhoQteLinhas) {
        // With 56 orders the next row is 66 and the count would need row 67, so both closing lines
        // go to a new page. With 55 they just fit on rows 65 and 66.
        r.Novapagina();
        linha = 2;
    }
    r.Imp(linha, 1, QString(96, QLatin1Char('-')));
    r.Imp(linha + 1, 1, QStringLiteral("%1 Registro(s)").arg(linhas.size()));
}
