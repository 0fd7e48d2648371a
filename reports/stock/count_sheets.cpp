/*
 * Prints stock count sheets for the active products of one brand, group or subgroup, with a blank
 * for the counted quantity. `preparar` fixes the code and its name first, because the query binds
 * the code and every page heading prints the name. `percorrer` then writes one product at a time
 * in one of two layouts: brand sheets show the sale price, group and subgroup sheets the cost side
 * in a compressed line. Both layouts feed the same two totals, which `configurar` clears and
 * `linhasFinais` prints under the matching columns.
 */
#include "count_sheets.h"

#include "price_list_rules.h"

#include "core/report/condensed_line.h"

#include <QColor>

using relestoque::Regua;
using relestoque::Zeros;

namespace {

// Fields are read by column alias, so the aliases in `consultas` must keep the names used here.
// Trimming drops padding before the text is cut or aligned to its column.
QString Texto(const ReportRow &r, const char *campo) { return r.texto(QString::fromLatin1(campo)).trimmed(); }
Decimal Numero(const ReportRow &r, const char *campo) { return r.numero(QString::fromLatin1(campo)); }

} // namespace

// Names the parameter that carries the code; `preparar` also uses its lower-case form, for example
// "marca".
QString RelConferencia::parametro() const
{
    switch (tipo_) {
    case Tipo::Marca:
        return QStringLiteral("MARCA");
    case Tipo::Grupo:
        return QStringLiteral("GRUPO");
    case Tipo::Subgrupo:
        return QStringLiteral("SUBGRUPO");
    }
    return {};
}

void RelConferencia::preparar()
{
    RelatorioEstoque::preparar();
    // Indexed by the number of `tipo_`, so the entries must follow the order brand, group,
    // subgroup, as must the labels in `cabecalhoPagina`.
    static const RegistroEstoque registros[] = {RegistroEstoque::Marca, RegistroEstoque::Grupo,
                                                RegistroEstoque::Subgrupo};
    // The code has to be set before the next line looks up its name, and before `consultas` binds
    // it.
    codigo_ = codigoObrigatorio(parametro(), parametro().toLower());
    Nome = nomeRegistro(registros[int(tipo_)], codigo_);
}

QList<ConsultaRelatorio> RelConferencia::consultas() const
{
    const QString filtro = tipo_ == Tipo::Marca   ? QStringLiteral("P.MARCA = :CODIGO")
                           : tipo_ == Tipo::Grupo ? QStringLiteral("P.GRUPO = :CODIGO")
                                                  : QStringLiteral("P.SUBGRUPO = :CODIGO");
    // Brand sheets are sorted by reference first, the others by description. The product code
    // comes last, so products with equal texts keep a fixed order from one printing to the next.
    const QString ordem = tipo_ == Tipo::Marca ? QStringLiteral("P.REFERENCIA, P.DESCRICAO, P.PRODUTO")
                                               : QStringLiteral("P.DESCRICAO, P.PRODUTO");
    // Both joins are inner, so a product whose brand or unit has no row in its register is not on
    // the sheet. The filter is fixed text and the code itself is bound as a parameter.
    return {{QStringLiteral("SELECT P.PRODUTO, P.REFERENCIA, P.DESCRICAO, ME.DESCRICAO AS MEDIDA, P.MARCA, "
                            "MA.DESCRICAO AS NOME_MARCA, P.PRECO_VENDA, P.ESTOQUE, P.PRECO_CUSTO FROM PRODUTO P "
                            "JOIN MARCA MA ON MA.MARCA = P.MARCA JOIN MEDIDA ME ON ME.MEDIDA = P.MEDIDA "
                            "WHERE P.EMPRESA = :EMPRESA AND P.ATIVO = 'S' AND ") +
                 filtro + QStringLiteral(" ORDER BY ") + ordem,
             {{QStringLiteral("EMPRESA"), empresa()}, {QStringLiteral("CODIGO"), codigo_}}}};
}

void RelConferencia::configurar(TextReport &)
{
    // Clears the totals so that a second run of the same object does not add to the first.
    TotalQuantidade = TotalValor = Decimal();
}

void RelConferencia::cabecalhoPagina(int pagina)
{
    // The date comes from the context's clock when one is set, which lets a caller fix it;
    // otherwise from the system.
    const QDate hoje = contexto.agora ? contexto.agora().date() : QDate::currentDate();
    RELATORIO.ImpF(1, 1,
                   QStringLiteral("                               C O N F E R E N C I A  D E  E S T O Q U E"),
                   Estilo::Negrito);
    RELATORIO.Imp(2, 1, QStringLiteral("EMPRESA       :") + contexto.EmpresaFantasia);
    RELATORIO.Imp(3, 1, QStringLiteral("Ins. Estadual :") + dadosEmpresa.inscricao);
    RELATORIO.Imp(3, 50, QStringLiteral("CNPJ : ") + dadosEmpresa.cnpj);
    static const char *const rotulos[] = {"   MARCA :", "   GRUPO :", "   SUBGRUPO :"};
    // The page number is padded to three digits: page 7 prints as 007.
    RELATORIO.Imp(4, 1,
                  QStringLiteral("Folha.........:") + QString::number(pagina).rightJustified(3, u'0') +
                      QString::fromLatin1(rotulos[int(tipo_)]) + Nome);
    RELATORIO.Imp(4, 50, QStringLiteral("ESTOQUE EXISTENTE EM ") + hoje.toString(QStringLiteral("dd/MM/yyyy")));
    const QStringList caixa =
        tipo_ == Tipo::Marca
            ? QStringList{QStringLiteral("+-------+------------+-------------------------------------+--+-----------+--------+-----------+"),
                          QStringLiteral("|CODIGO |            |                                     |  |           |        |           |"),
                          QStringLiteral("|  DO   |REFERENCIA  | D E S C R I C A O                   |UN|PRECO VENDA| QTD    |CONFERENCIA|"),
                          QStringLiteral("|PRODUTO|            |                                     |  |           |        |           |"),
                          QStringLiteral("+-------+------------+-------------------------------------+--+-----------+--------+-----------+")}
            : QStringList{QStringLiteral("+-------+----------+--------------------------------------+--+--------+--------+------+--------+"),
                          QStringLiteral("|CODIGO |          |                                      |  |        |        |      |        |"),
                          QStringLiteral("|  DO   |REF.      |D E S C R I C A O                     |UN| MARCA  | PRECO  | QTD  |CONTAGEM|"),
                          QStringLiteral("|PRODUTO|FABRICA   |                                      |  |        | CUSTO  |      |        |"),
                          QStringLiteral("+-------+----------+--------------------------------------+--+--------+--------+------+--------+")};
    for (int i = 0; i < caixa.size(); ++i)
        RELATORIO.Imp(5 + i, 1, caixa[i]);
    Linha = 10;
}

void RelConferencia::linhaMarca(const ReportRow &r)
{
    const Decimal estoque = Numero(r, "ESTOQUE");
    // The unit price is rounded before it is multiplied, so the value agrees with the price
    // printed on the sheet.
    const Decimal preco = ArredondarDinheiro(Numero(r, "PRECO_VENDA"));
    RELATORIO.Imp(Linha, 1, Zeros(Numero(r, "PRODUTO"), 9));
    RELATORIO.ImpF(Linha, 10, Texto(r, "REFERENCIA").left(12).rightJustified(12, u' '), Estilo::Negrito,
                   QColor(Qt::red));
    RELATORIO.Imp(Linha, 23, Texto(r, "DESCRICAO").leftJustified(40, u' ', true));
    RELATORIO.Imp(Linha, 61, Texto(r, "MEDIDA").left(2).rightJustified(2, u' '));
    RELATORIO.Imp(Linha, 65, ValorNaMascara(preco, QStringLiteral("###,##0.00")));
    RELATORIO.Imp(Linha, 78, ValorNaMascara(estoque, QStringLiteral("#####0")));
    // Zero and negative stock is printed but left out of both totals. A stock of 3 at 2.50 adds 3
    // to the quantity and 7.50 to the value; a stock of -2 adds nothing.
    if (estoque > Decimal()) {
        TotalQuantidade += estoque;
        TotalValor += ArredondarDinheiro(preco * estoque);
    }
    if (Parametros.value(QStringLiteral("LINHA")).toBool()) {
        // With LINHA set, 35 dashes from column 61 to 95 rule off the product on a second line,
        // and each product takes two lines. Without it a short blank at column 90 takes the count.
        RELATORIO.Imp(Linha + 1, 61, QString(35, u'-'));
        Linha += 2;
    } else {
        RELATORIO.Imp(Linha, 90, QStringLiteral("______"));
        Linha += 1;
    }
}

void RelConferencia::linhaCusto(const ReportRow &r)
{
    // The quantity and value to show come from `ContagemACusto`, given the stock and the rounded
    // unit cost. Unlike the brand layout, no test on the sign of the stock is made here.
    const ContagemCusto c = ContagemACusto(Numero(r, "ESTOQUE"), ArredondarDinheiro(Numero(r, "PRECO_CUSTO")));
    // The rounded value is both printed and added to the total, so the total equals the sum of the
    // lines on paper.
    const Decimal valor = ArredondarDinheiro(c.valor);
    // The starting column given here equals the column of the first field, as it does for the
    // totals line in `linhasFinais`.
    LinhaComprimida l(2);
    l.em(2, Zeros(Numero(r, "PRODUTO"), 9));
    l.campo(10, Texto(r, "REFERENCIA"), 20);
    l.campo(21, Texto(r, "DESCRICAO"), 52);
    l.em(60, Texto(r, "MEDIDA").left(2).rightJustified(2, u' '));
    l.campo(64, Texto(r, "NOME_MARCA"), 10);
    l.valor(73, valor, QStringLiteral("###,##0.00"));
    l.valor(82, c.quantidade, QStringLiteral("#####0"));
    // the count blank goes into the same compressed write: a write of its
    // own at column 88 would fall inside the compressed fields
    l.em(88, QStringLiteral("________"));
    l.imprimir(RELATORIO, Linha);
    TotalQuantidade += c.quantidade;
    TotalValor += valor;
    Linha += 1;
}

void RelConferencia::percorrer(LeitorLinhas &linhas)
{
    while (linhas.valido()) {
        // The page check comes before a product and never between its lines, so a brand row and
        // its dashes stay on the same page.
        quebra(59);
        if (tipo_ == Tipo::Marca)
            linhaMarca(linhas.atual());
        else
            linhaCusto(linhas.atual());
        ++Registros;
        // Moves on only after the row has been printed, since `atual` refers to the current row;
        // without this step the loop would not end.
        linhas.avancar();
    }
}

void RelConferencia::linhasFinais()
{
    RELATORIO.Imp(Linha, 1, Regua());
    if (tipo_ == Tipo::Marca) {
        RELATORIO.ImpF(Linha + 1, 40, QStringLiteral("ESTOQUE ATUAL -> :"), Estilo::Negrito);
        // Columns 65 and 78 are those of price and stock in `linhaMarca`; move them together.
        RELATORIO.ImpF(Linha + 1, 65, ValorNaMascara(TotalValor, QStringLiteral("###,##0.00")), Estilo::Negrito);
        RELATORIO.ImpF(Linha + 1, 78, ValorNaMascara(TotalQuantidade, QStringLiteral("#####0")), Estilo::Negrito);
        return;
    }
    // The totals use the compressed line as well, because columns 73 and 82 are positions within
    // the compressed layout of `linhaCusto`; a normal write would not line up with them.
    LinhaComprimida l(50);
    l.em(50, QStringLiteral("ESTOQUE ATUAL -> :"));
    l.valor(73, TotalValor, QStringLiteral("###,##0.00"));
    l.valor(82, TotalQuantidade, QStringLiteral("#####0"));
    l.imprimir(RELATORIO, Linha + 1);
}
