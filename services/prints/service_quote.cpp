/*
 * Reads one service order into a plain structure and turns that structure into a paged drawing.
 * LerOrcamentoOS fetches the header row and both line lists inside one read transaction, and
 * nothing after it touches the database. DocumentoOrcamentoOS lays the lines out as a flat list of
 * rows through fluxo, counts the pages from it and returns a closure that draws whichever page is
 * asked for. The count and the drawing both come from fluxo, so they agree on where a page breaks.
 * The totals and the signature go on the last page.
 */
#include "service_quote.h"

#include "core/data/connection.h"
#include "core/data/named_statement.h"
#include "core/report/format_float.h"

#include <QDate>
#include <array>
#include <QPainter>

using namespace sql_nomeado;

namespace {

// Runs one of the two line queries. Each must take EMPRESA and NUMERO and name its columns as read
// here, which is why both alias their own code column to CODIGO. An order without such lines gives
// an empty vector.
std::vector<LinhaOrcamentoOS> linhas(Connection &c, const char *sql, int empresa, int numero)
{
    auto q = abrir(c, QString::fromLatin1(sql), {{"EMPRESA", empresa}, {"NUMERO", numero}});
    std::vector<LinhaOrcamentoOS> v;
    for (int r = 0; r < q->RecordCount(); ++r)
        v.push_back({inteiro(*q, "ITEM", r), inteiro(*q, "CODIGO", r), texto(*q, "DESCRICAO", r), decimal(*q, "QTD", r),
                     decimal(*q, "VALOR", r), decimal(*q, "DESCONTO", r), decimal(*q, "TOTAL", r)});
    return v;
}

// Draws one line of text in a box 6 mm high. A width of 0 means up to the right margin at x = 200,
// so a call at x = 10 gets 190 mm; right or centred text needs its own width to land in its
// column.
void t(QPainter &p, double x, double y, double pontos, const QString &s, bool negrito = false, double largura = 0,
       Qt::Alignment a = Qt::AlignLeft)
{
    p.setFont(FonteDesenho(pontos, negrito));
    p.drawText(QRectF(x, y, largura > 0 ? largura : 200.0 - x, 6.0), a | Qt::AlignTop | Qt::TextSingleLine, s);
}
QString v(const Decimal &d) { return FormatFloat(QStringLiteral("###,##0.00"), d); }

struct Coluna {
    double x, largura;
    bool direita;
};
// The columns leave 2 mm between them and end on the right margin: the first covers 10 to 28, the
// second starts at 30, and the last covers 180 to 200. Widening one means moving those after it.
// The order matches the heads and values filled in by the drawing.
const Coluna kColunas[] = {{10, 18, true}, {30, 80, false}, {112, 20, true}, {134, 22, true}, {158, 20, true}, {180, 20, true}};

// a row of the line blocks: a block's title, its column heads, or a line
struct Linha {
    enum Tipo { Titulo, Cabecalho, Item } tipo;
    QString titulo;
    // Set for Item rows alone. It points into the order given to fluxo, so that order must outlive
    // the rows and its line vectors must not change meanwhile.
    const LinhaOrcamentoOS *l = nullptr;
};

// Flattens both blocks into rows of equal height, headings included, so that pages can be cut by
// plain counting. Three products and two services give 2 + 3 + 2 + 2 = 9 rows; a block without
// lines adds none, not even its title.
std::vector<Linha> fluxo(const OrcamentoOS &o)
{
    std::vector<Linha> f;
    for (const auto &[titulo, lista] : {std::pair{"PRODUTOS", &o.produtos}, std::pair{"SERVIÇOS", &o.servicos}}) {
        if (lista->empty())
            continue;
        f.push_back({Linha::Titulo, QString::fromUtf8(titulo)});
        f.push_back({Linha::Cabecalho, {}});
        for (const LinhaOrcamentoOS &l : *lista)
            f.push_back({Linha::Item, {}, &l});
    }
    return f;
}

// Takes the strip from y = 8 to the rule at y = 49. The rows start at 52, so a line added here has
// to fit above that rule or the row start must move too.
void cabecalho(QPainter &p, const OrcamentoOS &o, int pagina, int paginas, const QDate &hoje)
{
    t(p, 10, 8, 9, o.empRazao, true, 120);
    t(p, 10, 12, 8, o.empEndereco + QStringLiteral(" Nº,") + o.empNumero + QStringLiteral(" - ") + o.empBairro, false, 120);
    t(p, 10, 16, 8, o.empCidade, false, 120);
    t(p, 10, 20, 8,
      QStringLiteral("FONE ") + o.empDddFone + QLatin1Char(' ') + o.empFone + QStringLiteral("   FAX ") + o.empDddFax +
          QLatin1Char(' ') + o.empFax,
      false, 120);
    t(p, 135, 8, 16, QStringLiteral("Orçamento"), true, 65, Qt::AlignRight);
    t(p, 135, 16, 8, QStringLiteral("Emissão : ") + hoje.toString(QStringLiteral("dd/MM/yyyy")), false, 65, Qt::AlignRight);
    t(p, 135, 20, 9, QStringLiteral("Nº ") + QString::number(o.numero), true, 65, Qt::AlignRight);
    t(p, 135, 24, 8, QStringLiteral("Página %1/%2").arg(pagina).arg(paginas), false, 65, Qt::AlignRight);
    p.drawLine(QPointF(10, 29), QPointF(200, 29));
    t(p, 10, 31, 9, o.cliRazao, true, 130);
    t(p, 10, 35, 8, o.cliFantasia, false, 130);
    t(p, 10, 39, 8, o.cliEndereco + QStringLiteral(" Nº,") + o.cliNumero, false, 130);
    t(p, 10, 43, 8, QStringLiteral("BAIRRO ") + o.cliBairro + QStringLiteral("   ") + o.cliCidade, false, 130);
    t(p, 142, 31, 8, QStringLiteral("CONSULTOR ") + o.consultor, false, 58);
    t(p, 142, 35, 8, QStringLiteral("CNPJ ") + o.cliCnpj, false, 58);
    t(p, 142, 39, 8, QStringLiteral("FONE ") + o.cliFone, false, 58);
    t(p, 142, 43, 8, QStringLiteral("CEP ") + o.cliCep, false, 58);
    p.drawLine(QPointF(10, 49), QPointF(200, 49));
}

} // namespace

// An order that does not exist comes back with encontrado false and the other fields at their
// defaults; callers test that flag and not the number.
OrcamentoOS LerOrcamentoOS(Connection &c, int empresa, int numero)
{
    TransactionScope tx(c, TransactionScope::Modo::Leitura);
    OrcamentoOS o;
    // The technicians are grouped by code before the join, so a code held by several rows still
    // yields one name and cannot multiply the order's row.
    LinhaLida l(c, QStringLiteral(
                       "SELECT E.RAZAO AS EMP_RAZAO, E.ENDERECO AS EMP_ENDERECO, E.NUMERO AS EMP_NUMERO, "
                       "CE.DESCRICAO AS EMP_DESCRICAO, E.BAIRRO AS EMP_BAIRRO, E.FONE AS EMP_FONE, E.FAX AS EMP_FAX, "
                       "E.DDD_FONE AS EMP_DDD_FONE, E.DDD_FAX AS EMP_DDD_FAX, C.RAZAO AS CLI_RAZAO, "
                       "C.FANTASIA AS CLI_FANTASIA, C.ENDERECO AS CLI_ENDERECO, C.NUMERO AS CLI_NUMERO, "
                       "C.BAIRRO AS CLI_BAIRRO, CC.DESCRICAO AS CLI_CIDADE, C.CNPJ AS CLI_CNPJ, C.FONEI AS CLI_FONEI, "
                       "C.CEP AS CLI_CEP, F.DESCRICAO AS PLA_DESCRICAO, ES.DESCRICAO AS ESP_DESCRICAO, "
                       "O.NUMERO AS ORS_NUMERO, T.NOME AS ORS_CONSULTOR, O.SITUACAO AS ORS_SITUACAO, "
                       "O.TOTAL_SERVICO AS ORS_TOTAL_SERVICO, O.PERCENTUAL_DESCONTO AS ORS_PERC_DESCONTO, "
                       "O.TOTAL_PRODUTO AS ORS_TOTAL_PRODUTO, O.TOTAL_DESCONTO AS ORS_TOTAL_DESCONTO, "
                       "O.TOTAL_ENTRADA AS ORS_TOTAL_ENTRADA, O.TOTAL AS ORS_TOTAL FROM OS O "
                       "LEFT JOIN EMPRESA E ON E.EMPRESA = O.EMPRESA LEFT JOIN CIDADE CE ON CE.CIDADE = E.CIDADE "
                       "LEFT JOIN CLIENTE C ON C.CLIENTE = O.CLIENTE LEFT JOIN CIDADE CC ON CC.CIDADE = C.CIDADE "
                       "LEFT JOIN FORMAPGTO F ON F.FORMAPGTO = O.FORMAPGTO LEFT JOIN ESPECIE ES ON ES.ESPECIE = O.ESPECIE "
                       "LEFT JOIN (SELECT TECNICO, MIN(NOME) AS NOME FROM TECNICO GROUP BY TECNICO) T ON T.TECNICO = O.TECNICO "
                       "WHERE O.EMPRESA = :EMPRESA AND O.NUMERO = :NUMERO"));
    if (!l.p("EMPRESA", empresa).p("NUMERO", numero).abrir())
        return o;
    o.encontrado = true;
    o.empRazao = l.t("EMP_RAZAO");
    o.empEndereco = l.t("EMP_ENDERECO");
    o.empNumero = l.t("EMP_NUMERO");
    o.empCidade = l.t("EMP_DESCRICAO");
    o.empBairro = l.t("EMP_BAIRRO");
    o.empFone = l.t("EMP_FONE");
    o.empFax = l.t("EMP_FAX");
    o.empDddFone = l.t("EMP_DDD_FONE");
    o.empDddFax = l.t("EMP_DDD_FAX");
    o.cliRazao = l.t("CLI_RAZAO");
    o.cliFantasia = l.t("CLI_FANTASIA");
    o.cliEndereco = l.t("CLI_ENDERECO");
    o.cliNumero = l.t("CLI_NUMERO");
    o.cliBairro = l.t("CLI_BAIRRO");
    o.cliCidade = l.t("CLI_CIDADE");
    o.cliCnpj = l.t("CLI_CNPJ");
    o.cliFone = l.t("CLI_FONEI");
    o.cliCep = l.t("CLI_CEP");
    o.plano = l.t("PLA_DESCRICAO");
    o.especie = l.t("ESP_DESCRICAO");
    o.numero = l.i("ORS_NUMERO");
    o.consultor = l.t("ORS_CONSULTOR");
    o.situacao = l.t("ORS_SITUACAO");
    o.totalServico = l.d("ORS_TOTAL_SERVICO");
    o.percentualDesconto = l.d("ORS_PERC_DESCONTO");
    o.totalProduto = l.d("ORS_TOTAL_PRODUTO");
    o.totalDesconto = l.d("ORS_TOTAL_DESCONTO");
    o.totalEntrada = l.d("ORS_TOTAL_ENTRADA");
    o.total = l.d("ORS_TOTAL");
    // The line total is worked out by the query, with the discount taken per unit: 2 x (50.00 -
    // 5.00) gives 90.00. Products are matched by company and code, services by code alone.
    o.produtos = linhas(c,
                        "SELECT OS.ITEM, OS.PRODUTO AS CODIGO, PRO.DESCRICAO, OS.QTD, OS.VALOR, OS.DESCONTO, "
                        "(OS.VALOR - OS.DESCONTO) * OS.QTD AS TOTAL FROM OS_PRODUTO OS "
                        "LEFT JOIN PRODUTO PRO ON PRO.EMPRESA = OS.EMPRESA AND PRO.PRODUTO = OS.PRODUTO "
                        "WHERE OS.EMPRESA = :EMPRESA AND OS.NUMERO = :NUMERO ORDER BY OS.ITEM",
                        empresa, numero);
    o.servicos = linhas(c,
                        "SELECT OS.ITEM, OS.SERVICO AS CODIGO, S.DESCRICAO, OS.QTD, OS.VALOR, OS.DESCONTO, "
                        "(OS.VALOR - OS.DESCONTO) * OS.QTD AS TOTAL FROM OS_SERVICO OS "
                        "LEFT JOIN SERVICO S ON S.SERVICO = OS.SERVICO "
                        "WHERE OS.EMPRESA = :EMPRESA AND OS.NUMERO = :NUMERO ORDER BY OS.ITEM",
                        empresa, numero);
    tx.commit();
    return o;
}

DocumentoDesenhado DocumentoOrcamentoOS(const OrcamentoOS &o)
{
    DocumentoDesenhado doc;
    doc.titulo = QStringLiteral("Orçamento");
    const size_t n = fluxo(o).size();
    // Rounds up: 40 rows give (40 + 39) / 40 = 1 page and 41 give 2. An order without lines still
    // gets one page, which carries the header and the totals.
    doc.paginas = std::max(1, int((n + LinhasPorPaginaOrcamentoOS - 1) / LinhasPorPaginaOrcamentoOS));
    // Taken once here, so the pages carry the same date even when they are drawn after midnight.
    const QDate hoje = QDate::currentDate();
    // The closure holds copies of the order, the page count and the date, because it runs after
    // this function has returned and may outlive the caller's order.
    doc.desenhar = [o, paginas = doc.paginas, hoje](QPainter &p, const QRectF &, int pagina) {
        if (!o.encontrado)
            return; // a number without an order: an empty sheet
        cabecalho(p, o, pagina, paginas, hoje);
        // Built again from the captured copy, since its rows point into the order they came from.
        const std::vector<Linha> f = fluxo(o);
        double y = 52;
        // Pages count from 1: page 1 starts at row 0 and page 2 at row 40.
        const size_t inicio = size_t(pagina - 1) * LinhasPorPaginaOrcamentoOS;
        // The step of y sits in the loop header, so the continue after a block title still moves
        // down one row.
        for (size_t k = inicio; k < f.size() && k < inicio + LinhasPorPaginaOrcamentoOS; ++k, y += 4.5) {
            const Linha &x = f[k];
            if (x.tipo == Linha::Titulo) {
                t(p, 10, y, 9, x.titulo, true);
                continue;
            }
            // The heads stay UTF-8 until drawn. In a heading row valores keeps its six empty
            // strings and is not used.
            const char *titulos[] = {"Código", "Descrição", "Quantidade", "Valor", "Desconto", "Total"};
            std::array<QString, 6> valores;
            if (x.tipo == Linha::Item)
                valores = {QString::number(x.l->codigo), x.l->descricao,
                           FormatFloat(QStringLiteral("###,##0.000"), x.l->qtd), v(x.l->valor), v(x.l->desconto),
                           v(x.l->total)};
            for (int c = 0; c < 6; ++c)
                t(p, kColunas[c].x, y, 8, x.tipo == Linha::Cabecalho ? QString::fromUtf8(titulos[c]) : valores[c],
                  x.tipo == Linha::Cabecalho, kColunas[c].largura, kColunas[c].direita ? Qt::AlignRight : Qt::AlignLeft);
        }
        if (pagina != paginas)
            return;
        // A full page leaves y at 52 + 40 x 4.5 = 232, and the cap holds the totals there instead
        // of at 236. The six sums then end at 259 and the signature rule falls at 277, still
        // inside the 297 mm of the sheet.
        y = std::min(y + 4, 232.0);
        p.drawLine(QPointF(10, y - 2), QPointF(200, y - 2));
        // The stored TOTAL is printed as the subtotal, and the last sum takes the down payment and
        // the discount off it: 500.00 with 50.00 paid and 20.00 discount prints 430.00.
        const std::pair<const char *, Decimal> somas[] = {{"TOTAL DE PRODUTOS", o.totalProduto},
                                                          {"TOTAL DE SERVIÇOS", o.totalServico},
                                                          {"SUBTOTAL", o.total},
                                                          {"DESCONTO", o.totalDesconto},
                                                          {"ENTRADA", o.totalEntrada},
                                                          {"TOTAL", o.total - o.totalEntrada - o.totalDesconto}};
        // The sums move down on their own counter, so y still marks the top of the block for the
        // plan and species on the left.
        double ys = y;
        for (const auto &[rotulo, valor] : somas) {
            t(p, 120, ys, 8, QString::fromUtf8(rotulo), true, 45);
            t(p, 165, ys, 8, v(valor), true, 35, Qt::AlignRight);
            // The percentage is tied to the label's text, so renaming the label in the table above
            // means changing it here as well.
            if (QLatin1String(rotulo) == QLatin1String("DESCONTO"))
                t(p, 150, ys, 8, QStringLiteral("=> ") + FormatFloat(QStringLiteral("##0.00"), o.percentualDesconto) +
                                     QLatin1Char('%'),
                  false, 25);
            ys += 4.5;
        }
        t(p, 10, y, 8, QStringLiteral("Plano: ") + o.plano, false, 100);
        t(p, 10, y + 4.5, 8, QStringLiteral("Espécie: ") + o.especie, false, 100);
        p.drawLine(QPointF(60, ys + 18), QPointF(150, ys + 18));
        t(p, 60, ys + 19, 8, QStringLiteral("Assinatura do Cliente"), false, 90, Qt::AlignHCenter);
    };
    return doc;
}
