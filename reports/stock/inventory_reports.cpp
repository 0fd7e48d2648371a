/*
 * Prints two valued listings of the goods in stock: an inventory register with a subtotal at the
 * foot of each full page, and an asset list that ends in the overall margin. For the register,
 * preparar() has to settle Data, DoRegistro and primeiraFolha_ first, because consultas() picks
 * its SQL by DoRegistro and configurar() starts the sheet counter from primeiraFolha_. Both
 * reports clear their totals in configurar(), add rounded line values in percorrer() and print the
 * sums in linhasFinais(). Both headers leave Linha at 10, the first body line.
 */
#include "inventory_reports.h"

#include "price_list_rules.h"

#include "core/report/condensed_line.h"

using relestoque::Regua;
using relestoque::Zeros;

namespace {

QString Texto(const ReportRow &r, const char *campo) { return r.texto(QString::fromLatin1(campo)).trimmed(); }
Decimal Numero(const ReportRow &r, const char *campo) { return r.numero(QString::fromLatin1(campo)); }
QString DataDMY(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
// The context's clock wins when one is set, so a caller can fix the date of a run; the system date
// is the fallback.
QDate Hoje(const ReportContext &c) { return c.agora ? c.agora().date() : QDate::currentDate(); }

// lines 2 to 4 of both headers
void EmpresaEFolha(TextReport &r, const QString &rotuloEmpresa, const QString &fantasia,
                   const EmpresaDoRelatorio &e, int folha, const QString &estoqueEm)
{
    r.Imp(2, 1, rotuloEmpresa + fantasia);
    r.Imp(3, 1, QStringLiteral("Ins. Estadual :") + e.inscricao);
    r.Imp(3, 50, QStringLiteral("CNPJ : ") + e.cnpj);
    // Sheet 7 prints as 007. The padding never cuts, so sheet 1000 keeps its four digits.
    r.Imp(4, 1, QStringLiteral("Folha.........:") + QString::number(folha).rightJustified(3, u'0'));
    r.Imp(4, 50, estoqueEm);
}

} // namespace

// ------------------------------------------------------------ inventory book

void RelInventario::preparar()
{
    RelatorioEstoque::preparar();
    bool ok = false;
    const QString pagina = Parametros.value(QStringLiteral("PAGINA")).toString().trimmed();
    // toInt() gives 0 and clears ok for empty or non-numeric text, so a missing PAGINA is refused
    // by the same test as "abc", "0" or "-2".
    primeiraFolha_ = pagina.toInt(&ok);
    if (!ok || primeiraFolha_ < 1)
        throw TextReportError(
            QStringLiteral("O número da página deve ser um número inteiro maior que zero: \"%1\".").arg(pagina));
    // A DATA parameter that is present wins even when it is empty; textoInicio is used only when
    // the key is absent.
    Data = converterData(Parametros.contains(QStringLiteral("DATA")) ? Parametros.value(QStringLiteral("DATA")).toString()
                                                                      : textoInicio);
    const ReportTable t =
        ler({QStringLiteral("SELECT COUNT(*) AS N FROM INVENTARIO WHERE EMPRESA = :EMPRESA AND DATA = :DATA"),
             {{QStringLiteral("EMPRESA"), empresa()}, {QStringLiteral("DATA"), Data}}});
    // Any row of that date counts, whatever its stock, while consultas() prints only rows above
    // zero. A snapshot holding nothing but zeros therefore still counts as registered and gives a
    // book without goods.
    DoRegistro = primeiroTexto(t, QStringLiteral("N")).toInt() > 0;
    // Without a snapshot the rows come from PRODUTO.ESTOQUE, which knows only the present
    // quantity, so any date but today has to be refused.
    if (!DoRegistro && Data != Hoje(contexto))
        throw TextReportError(QStringLiteral("Não há inventário registrado em %1. Sem ele o livro sai apenas com a "
                                             "data de hoje, pelo estoque atual.")
                                  .arg(Data.toString(QStringLiteral("dd/MM/yyyy"))));
}

QList<ConsultaRelatorio> RelInventario::consultas() const
{
    // Quantity and cost come from the snapshot, but name, NCM and unit come from today's PRODUTO:
    // a product renamed since then prints under its new name. The left join keeps a product
    // without a unit row, and no ATIVO test is made, so goods deactivated later stay in the book.
    if (DoRegistro)
        return {{QStringLiteral("SELECT I.PRODUTO, P.CODIGO_NCM AS NCM, P.DESCRICAO, ME.DESCRICAO AS MEDIDA, "
                                "I.ESTOQUE, I.PCUSTO AS PRECO_CUSTO FROM INVENTARIO I JOIN PRODUTO P ON P.EMPRESA = "
                                "I.EMPRESA AND P.PRODUTO = I.PRODUTO LEFT JOIN MEDIDA ME ON ME.MEDIDA = P.MEDIDA "
                                "WHERE I.EMPRESA = :EMPRESA AND I.DATA = :DATA AND I.ESTOQUE > 0 "
                                "ORDER BY P.DESCRICAO, I.PRODUTO"),
                 {{QStringLiteral("EMPRESA"), empresa()}, {QStringLiteral("DATA"), Data}}}};
    // The live query is narrower than the snapshot one: active products only, and the inner joins
    // leave out those without a brand or unit row.
    return {{QStringLiteral("SELECT P.PRODUTO, P.CODIGO_NCM AS NCM, P.DESCRICAO, ME.DESCRICAO AS MEDIDA, P.ESTOQUE, "
                            "P.PRECO_CUSTO FROM PRODUTO P JOIN MARCA MA ON MA.MARCA = P.MARCA JOIN MEDIDA ME ON "
                            "ME.MEDIDA = P.MEDIDA WHERE P.EMPRESA = :EMPRESA AND P.ATIVO = 'S' AND P.ESTOQUE > 0 "
                            "ORDER BY P.DESCRICAO, P.PRODUTO"),
             {{QStringLiteral("EMPRESA"), empresa()}}}};
}

void RelInventario::configurar(TextReport &)
{
    // The sheet counter restarts from the typed number: with PAGINA 15 the pages carry 015, 016,
    // 017.
    folha_ = primeiraFolha_;
    TotalGeral_ = SubTotal_ = Decimal();
}

// The page number passed in is ignored because the book goes on from an earlier one; folha_ is
// printed instead and moved on by one for the next header.
void RelInventario::cabecalhoPagina(int)
{
    RELATORIO.ImpF(1, 1, QStringLiteral("                               R E G I S T R O  D E  I N V E N T A R I O"),
                   Estilo::Negrito);
    EmpresaEFolha(RELATORIO, QStringLiteral("Empresa       :"), contexto.EmpresaFantasia, dadosEmpresa, folha_,
                  QStringLiteral("Estoque existente em ") + DataDMY(Data));
    const QStringList caixa{
        QStringLiteral("+------------+--------------------------------------+---------+--+---------+-------------------+"),
        QStringLiteral("|  CODIGO    |                                      |         |  |         |       VALORES     |"),
        QStringLiteral("|    DO      |        D E S C R I C A O             | NCM     |UN| ESTOQUE |--------+----------+"),
        QStringLiteral("|  PRODUTO   |                                      |         |  |         |UNITARIO|     TOTAL|"),
        QStringLiteral("+------------+--------------------------------------+---------+--+---------+--------+----------+")};
    for (int i = 0; i < caixa.size(); ++i)
        RELATORIO.Imp(5 + i, 1, caixa[i]);
    ++folha_;
    Linha = 10;
}

void RelInventario::percorrer(LeitorLinhas &linhas)
{
    while (linhas.valido()) {
        const ReportRow r = linhas.atual();
        if (Linha > limitePagina()) {
            RELATORIO.Imp(Linha, 1, Regua());
            RELATORIO.ImpF(Linha + 1, 50, QStringLiteral("Sub Total R$:"), Estilo::Negrito);
            RELATORIO.ImpF(Linha + 1, 84, ValorNaMascara(SubTotal_, QStringLiteral("#,###,##0.00")), Estilo::Negrito);
            RELATORIO.Imp(Linha + 2, 1, Regua());
            // Each subtotal covers its own page only; nothing is carried over to the next.
            SubTotal_ = Decimal();
            RELATORIO.Novapagina();
        }
        const Decimal estoque = Numero(r, "ESTOQUE");
        // The cost is rounded before it is multiplied so that the printed columns agree: at two
        // places 1.234 becomes 1.23, and ten units total 12.30, not 12.34.
        const Decimal custo = ArredondarDinheiro(Numero(r, "PRECO_CUSTO"));
        // The stock enters the total with its decimals although the quantity column has a mask
        // without any: 2.5 units at 10.00 give 25.00.
        const Decimal total = ArredondarDinheiro(custo * estoque);
        RELATORIO.Imp(Linha, 2, Zeros(Numero(r, "PRODUTO"), 6));
        RELATORIO.Imp(Linha, 15, Texto(r, "DESCRICAO").leftJustified(35, u' ', true));
        RELATORIO.Imp(Linha, 54, r.texto(QStringLiteral("NCM")));
        RELATORIO.Imp(Linha, 64, Texto(r, "MEDIDA").left(2).rightJustified(2, u' '));
        RELATORIO.Imp(Linha, 68, ValorNaMascara(estoque, QStringLiteral("#######0")));
        RELATORIO.Imp(Linha, 77, ValorNaMascara(custo, QStringLiteral("#,##0.00")));
        RELATORIO.Imp(Linha, 86, ValorNaMascara(total, QStringLiteral("###,##0.00")));
        // Both sums take the same rounded total, so the page amounts add up exactly to the grand
        // total.
        SubTotal_ += total;
        TotalGeral_ += total;
        ++Registros;
        ++Linha;
        linhas.avancar();
    }
}

void RelInventario::linhasFinais()
{
    // The last page shows only the grand total, so its own share in SubTotal_ is never printed.
    // These three lines use the same room as the page footer.
    RELATORIO.Imp(Linha, 1, Regua());
    RELATORIO.Imp(Linha + 1, 1, QString::number(Registros) + QStringLiteral(" Registro(s)"));
    RELATORIO.ImpF(Linha + 1, 50, QStringLiteral("Total Geral R$:"), Estilo::Negrito);
    RELATORIO.ImpF(Linha + 1, 84, ValorNaMascara(TotalGeral_, QStringLiteral("#,###,##0.00")), Estilo::Negrito);
    RELATORIO.Imp(Linha + 2, 1, Regua());
}

// ------------------------------------------------------------ stock assets

QList<ConsultaRelatorio> RelEstoquePatrimonio::consultas() const
{
    // TABELA = 'S' makes this selection narrower than the register's live one: a stocked product
    // kept off the price list is in the book but not among these assets.
    return {{QStringLiteral("SELECT P.PRODUTO, P.DESCRICAO, ME.DESCRICAO AS MEDIDA, P.MARCA, MA.DESCRICAO AS "
                            "NOME_MARCA, P.MARGEM_LUCRO AS MARGEM, P.PRECO_VENDA, P.ESTOQUE, P.PRECO_CUSTO FROM "
                            "PRODUTO P JOIN MARCA MA ON MA.MARCA = P.MARCA JOIN MEDIDA ME ON ME.MEDIDA = P.MEDIDA "
                            "WHERE P.EMPRESA = :EMPRESA AND P.TABELA = 'S' AND P.ATIVO = 'S' AND P.ESTOQUE > 0 "
                            "ORDER BY P.DESCRICAO, P.PRODUTO"),
             {{QStringLiteral("EMPRESA"), empresa()}}}};
}

void RelEstoquePatrimonio::configurar(TextReport &r)
{
    r.OpcoesPreview.CaptionPreview = QStringLiteral("Custo de Produtos");
    TotalCusto = TotalVenda = Margem = Decimal();
}

void RelEstoquePatrimonio::cabecalhoPagina(int pagina)
{
    RELATORIO.ImpF(1, 1, QStringLiteral("                                PATRIMONIO EM ESTOQUE                     "),
                   Estilo::Negrito);
    // The sheet shows today's date because the query always reads the current stock.
    EmpresaEFolha(RELATORIO, QStringLiteral("EMPRESA       :"), contexto.EmpresaFantasia, dadosEmpresa, pagina,
                  QStringLiteral("ESTOQUE EXISTENTE EM ") + DataDMY(Hoje(contexto)));
    RELATORIO.Imp(5, 1, Regua());
    RELATORIO.Imp(7, 1, QStringLiteral("   CODIGO     D E S C R I C A O                UN  MARCA      ESTOQUE    CUSTO     VENDA MARGEM"));
    RELATORIO.Imp(8, 1, QStringLiteral("   PRODUTO                                                            UNITARIO  UNITARIO   %"));
    RELATORIO.Imp(9, 1, Regua());
    Linha = 10;
}

void RelEstoquePatrimonio::percorrer(LeitorLinhas &linhas)
{
    while (linhas.valido()) {
        const ReportRow r = linhas.atual();
        quebra(63, true);
        const Decimal estoque = Numero(r, "ESTOQUE");
        const Decimal custo = ArredondarDinheiro(Numero(r, "PRECO_CUSTO"));
        const Decimal venda = ArredondarDinheiro(Numero(r, "PRECO_VENDA"));
        RELATORIO.Imp(Linha, 4, Zeros(Numero(r, "PRODUTO"), 6));
        RELATORIO.Imp(Linha, 15, Texto(r, "DESCRICAO").leftJustified(30, u' ', true));
        RELATORIO.Imp(Linha, 48, Texto(r, "MEDIDA").left(2).rightJustified(2, u' '));
        RELATORIO.Imp(Linha, 52, Texto(r, "NOME_MARCA").leftJustified(8, u' ', true));
        RELATORIO.Imp(Linha, 63, ValorNaMascara(estoque, QStringLiteral("######0")));
        RELATORIO.Imp(Linha, 71, ValorNaMascara(custo, QStringLiteral("#,##0.00")));
        RELATORIO.Imp(Linha, 81, ValorNaMascara(venda, QStringLiteral("#,##0.00")));
        // The margin of a line is the stored MARGEM_LUCRO, not worked out from the two prices
        // beside it, so it need not agree with the overall margin at the end.
        RELATORIO.Imp(Linha, 89, ValorNaMascara(ArredondarDinheiro(Numero(r, "MARGEM")), QStringLiteral("###0.00")));
        // Each line is valued at its rounded price and rounded again before it is added: 3 units
        // with cost 1.99 and price 2.50 add 5.97 here and 7.50 to the sale total.
        TotalCusto += ArredondarDinheiro(custo * estoque);
        TotalVenda += ArredondarDinheiro(venda * estoque);
        ++Registros;
        ++Linha;
        linhas.avancar();
    }
}

void RelEstoquePatrimonio::linhasFinais()
{
    // The margin comes from the finished totals and is no average of the line margins: sale
    // 1000.00 over cost 800.00 gives 25.00. With no rows both totals are 0 and so is the margin.
    Margem = MargemGeral(TotalVenda, TotalCusto);
    const QString mascara = QStringLiteral("#,###,##0.00");
    RELATORIO.Imp(Linha, 1, Regua());
    RELATORIO.ImpF(Linha + 1, 1, QString::number(Registros) + QStringLiteral(" registros "), Estilo::Negrito);
    RELATORIO.Imp(Linha + 1, 65, QStringLiteral("TOTAL CUSTO : "));
    RELATORIO.Imp(Linha + 1, 80, ValorNaMascara(TotalCusto, mascara));
    RELATORIO.Imp(Linha + 2, 65, QStringLiteral("TOTAL VENDA : "));
    RELATORIO.Imp(Linha + 2, 80, ValorNaMascara(TotalVenda, mascara));
    RELATORIO.ImpF(Linha + 3, 65, QStringLiteral("MARGEM LUCRO: "), Estilo::Negrito);
    RELATORIO.Imp(Linha + 3, 80, ValorNaMascara(Margem, mascara));
}
