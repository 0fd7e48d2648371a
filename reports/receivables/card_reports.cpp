/*
 * Prints the statement of one financial card and the list of card balances per customer. Each
 * report supplies its queries, a page heading and a body that reads the rows in order and advances
 * Linha. The statement depends on the position of its queries: entries first, opening balance
 * second, names third. The balance list depends on the sort order, since it starts a new block
 * when the customer changes. Both round to cents before adding, so the sums match the printed
 * figures.
 */
#include "card_reports.h"

#include "receivables_headings.h"

namespace {
const QString kMascaraFicha = QStringLiteral("##,###,##0.00");
}

// Returns the three queries of the statement. Their order is fixed by their readers: the main rows
// come from the first, corpo takes the opening balance from tabela(1), and the heading takes the
// names from index 2.
QList<ConsultaRelatorio> RelatorioFicha::consultas() const
{
    const QVariantMap p{{QStringLiteral("EMPRESA"), contexto.EmpresaAtual},
                        {QStringLiteral("FICHA"), codigoInteiro(QStringLiteral("FICHA"), QStringLiteral("da ficha"))},
                        {QStringLiteral("INICIO"), DataInicio()},
                        {QStringLiteral("FINAL"), DataFinal()}};
    const QVariantMap ficha{{QStringLiteral("EMPRESA"), p.value(QStringLiteral("EMPRESA"))},
                            {QStringLiteral("FICHA"), p.value(QStringLiteral("FICHA"))}};
    // Shared by the entries and the opening balance so that both cover the same card. The date
    // conditions split at :INICIO: entries before it form the opening balance, those from it on
    // are listed, and none counts twice.
    const QString daFicha = QStringLiteral("FROM FICHA_ITEM I JOIN FICHA F ON F.FICHA = I.FICHA "
                                           "WHERE F.EMPRESA = :EMPRESA AND F.FICHA = :FICHA ");
    return {{QStringLiteral("SELECT I.LANCAMENTO, I.DATA, I.HISTORICO, I.CREDITO, I.DEBITO ") + daFicha
                 + QStringLiteral("AND I.DATA BETWEEN :INICIO AND :FINAL ORDER BY I.LANCAMENTO"),
             p},
            {QStringLiteral("SELECT SUM(I.CREDITO - I.DEBITO) AS SALDO, COUNT(*) AS N ") + daFicha
                 + QStringLiteral("AND I.DATA < :INICIO"),
             {{QStringLiteral("EMPRESA"), p.value(QStringLiteral("EMPRESA"))},
              {QStringLiteral("FICHA"), p.value(QStringLiteral("FICHA"))},
              {QStringLiteral("INICIO"), p.value(QStringLiteral("INICIO"))}}},
            {QStringLiteral("SELECT F.DESCRICAO, C.FANTASIA FROM FICHA F LEFT JOIN CLIENTE C ON C.CLIENTE = F.CLIENTE "
                            "WHERE F.EMPRESA = :EMPRESA AND F.FICHA = :FICHA"),
             ficha}};
}

void RelatorioFicha::cabecalhoPagina(int pagina)
{
    CabecalhoPadrao c = moldura(titulo() + textoInicio + QStringLiteral(" até ") + textoFinal, 95, Estilo::Normal);
    c.hora = true;
    const int ficha = Parametros.value(QStringLiteral("FICHA")).toString().trimmed().toInt();
    c.linhasExtras = {{QStringLiteral("Cliente...: ") + nomeDaConsulta(2, QStringLiteral("FANTASIA"))},
                      {QStringLiteral("Ficha.....: ") + Zeros(ficha, 5) + QStringLiteral("-")
                           + nomeDaConsulta(2, QStringLiteral("DESCRICAO")),
                       Estilo::Negrito}};
    c.colunas = {kCabFicha};
    cabecalhoReceber(pagina, c);
}

void RelatorioFicha::corpo(LeitorLinhas &l)
{
    const ReportTable &anterior = tabela(1);
    Decimal saldo = anterior.size() > 0 ? ArredondarDinheiro(ReportRow(anterior, 0).numero(QStringLiteral("SALDO")))
                                        : Decimal();
    RELATORIO.ImpF(9, 40, QStringLiteral("Saldo Anterior R$"), Estilo::Negrito);
    RELATORIO.ImpVal(9, 84, saldo, QStringLiteral("##,##,##0.00"), Estilo::Negrito);
    Linha = 10;
    for (; l.valido(); l.avancar()) {
        const ReportRow r = l.atual();
        quebrar(63);
        const Decimal credito = ArredondarDinheiro(r.numero(QStringLiteral("CREDITO")));
        const Decimal debito = ArredondarDinheiro(r.numero(QStringLiteral("DEBITO")));
        saldo += credito - debito;
        LinhaComprimida()
            .em(1, DataTexto(r.data(QStringLiteral("DATA"))))
            .campo(13, r.texto(QStringLiteral("HISTORICO")).trimmed(), 69)
            .valor(62, credito, kMascaraFicha)
            .valor(74, debito, kMascaraFicha)
            .valor(87, saldo, kMascaraFicha)
            .imprimir(RELATORIO, Linha);
        ++Linha;
    }
    // Reached also when the period has no entries. An exception on the way leaves the false that
    // preparar set.
    Concluido = true;
}

// HAVING drops the cards whose sum is exactly zero, and the inner join drops those without
// entries. The order keeps a customer's cards together for the blocks in corpo.
QList<ConsultaRelatorio> RelatorioSaldoFichas::consultas() const
{
    return {{QStringLiteral("SELECT F.CLIENTE, C.FANTASIA, F.FICHA, F.DESCRICAO, SUM(I.CREDITO) AS CREDITO, "
                            "SUM(I.DEBITO) AS DEBITO, SUM(I.CREDITO - I.DEBITO) AS SALDO "
                            "FROM FICHA F JOIN CLIENTE C ON C.CLIENTE = F.CLIENTE "
                            "JOIN FICHA_ITEM I ON I.FICHA = F.FICHA "
                            "WHERE F.EMPRESA = :EMPRESA "
                            "GROUP BY F.CLIENTE, C.FANTASIA, F.FICHA, F.DESCRICAO "
                            "HAVING SUM(I.CREDITO - I.DEBITO) <> 0 "
                            "ORDER BY C.FANTASIA, F.CLIENTE, F.FICHA"),
             {{QStringLiteral("EMPRESA"), contexto.EmpresaAtual}}}};
}

void RelatorioSaldoFichas::cabecalhoPagina(int pagina)
{
    CabecalhoPadrao c = moldura(titulo(), 95, Estilo::Normal);
    c.formaEmpresa = FormaEmpresa::ComCodigo;
    c.hora = true;
    c.colunas = {kCabSaldoFicha};
    cabecalhoReceber(pagina, c);
}

// Prints one block per customer with a subtotal, then the grand total. Rows that round to zero are
// skipped before a block is opened, so a customer who has only such cards gets no title.
void RelatorioSaldoFichas::corpo(LeitorLinhas &l)
{
    const QString mascara = kMascaraValorLonga;
    // a card is listed when its balance in cents is not zero
    auto aListar = [&] {
        // The query removes only exact zeros. A balance of 0.004 still arrives here, rounds to
        // 0.00 and is passed over.
        while (l.valido() && ArredondarDinheiro(l.atual().numero(QStringLiteral("SALDO"))).isZero())
            l.avancar();
        return l.valido();
    };
    Decimal geral;
    while (aListar()) {
        const QVariant cliente = ValorDe(l, QStringLiteral("CLIENTE"));
        quebrar(63);
        const ReportRow primeira = l.atual();
        RELATORIO.ImpF(Linha, 1,
                       Zeros(primeira.valor(QStringLiteral("CLIENTE")), 5) + QStringLiteral("-")
                           + primeira.texto(QStringLiteral("FANTASIA")).trimmed(),
                       Estilo::Negrito);
        regua(Linha + 1, 95);
        Linha += 2;
        Decimal sub;
        // aListar must come first in the condition: it may move the reader past zero balances onto
        // another customer's card, and the comparison has to look at the row where it stopped.
        for (; aListar() && ValorDe(l, QStringLiteral("CLIENTE")) == cliente; l.avancar()) {
            const ReportRow r = l.atual();
            quebrar(63);
            const Decimal saldo = ArredondarDinheiro(r.numero(QStringLiteral("SALDO")));
            RELATORIO.Imp(Linha, 7, Zeros(r.valor(QStringLiteral("FICHA")), 4));
            RELATORIO.Imp(Linha, 14, Esq(r.texto(QStringLiteral("DESCRICAO")).trimmed(), 65, u'.'));
            RELATORIO.ImpVal(Linha, 84, saldo, mascara);
            sub += saldo;
            ++Linha;
        }
        reservarLinhas(2);
        RELATORIO.Imp(Linha, 82, QStringLiteral("--------------"));
        RELATORIO.ImpF(Linha + 1, 78, QStringLiteral("R$:"), Estilo::Negrito);
        RELATORIO.ImpVal(Linha + 1, 84, sub, mascara);
        Linha += 2;
        geral += sub;
    }
    // Three lines are asked for because the total is printed at Linha + 2, below two blank lines.
    reservarLinhas(3);
    RELATORIO.ImpF(Linha + 2, 72, QStringLiteral("TOTAL R$:"), Estilo::Negrito);
    RELATORIO.ImpVal(Linha + 2, 84, geral, mascara, Estilo::Negrito);
}
