/*
 * Prints the financial map of one day as seven sections, one below the other: orders, receipts,
 * cheques registered, cash book, cheques settled, payments and returned cheques. Each section
 * reads its own table through consulta and prints nothing, not even a heading, when the table is
 * empty. They share the line counter Linha, which stands at the next free line between steps and
 * may jump to a new page at any page check. secaoBaixas and secaoCheques hold the layout of two
 * sections and three sections, which pass in their columns and a function that prints one row.
 */
#include "financial_map.h"

namespace {

// The two heading lines of the orders are wider than the 96 columns of the rules, so they fit only
// in the condensed Cpi17 style that VendasDias passes to abrirSecao.
const QString kCabPedidosA = QStringLiteral(
    "NUMERO                                                        PLANO                         TOTAL        VALOR     "
    "TOTAL               ");
const QString kCabPedidosB = QStringLiteral(
    "PEDIDO      CLIENTE NOME DO CLIENTE             ESPECIE       PAGAMENTO                     PRODUTOS     ENTRADA   "
    "DESCONTO       TOTAL");
const QString kCabRecebidos = QStringLiteral(
    "TITULO     CLIENTE NOME FANTASIA                 ESPECIE           DESCONTOS   JUROS       TOTAL");
const QString kCabCheques = QStringLiteral(
    "CODIGO    TITULAR                                                       VENCIMENTO        VALOR");
const QString kCabBaixados = QStringLiteral(
    "CODIGO   TITULAR                                                                          VALOR");
const QString kCabPagas = QStringLiteral(
    "TITULO   FORNECEDOR                               ESPECIE       DESCONTOS     JUROS     TOTAL");
const QString kCabDevolvidos = QStringLiteral(
    "CODIGO     CLIENTE                               TITULAR                                  VALOR");

const QString kM9 = QStringLiteral("##,##0.00");
const QString kM10 = QStringLiteral("###,##0.00");
const QString kM12 = QStringLiteral("#,###,##0.00");

// Rounds each amount as it is read, so totals add the figures that are printed. Two amounts of
// 1.004 print as 1.00 and total 2.00, where rounding only the sum would give 2.01.
Decimal Dinheiro(const ReportRow &r, const char *campo) { return ArredondarDinheiro(r.numero(QString::fromLatin1(campo))); }
QString Texto(const ReportRow &r, const char *campo) { return r.texto(QString::fromLatin1(campo)).trimmed(); }
QString ZerosDe(const ReportRow &r, const char *campo, int n) { return Zeros(r.valor(QString::fromLatin1(campo)), n); }

} // namespace

void RelatorioMapaFinanceiro::cabecalhoPagina(int pagina)
{
    CabecalhoPadrao c = moldura(titulo() + textoInicio, 95, Estilo::Normal);
    c.hora = true;
    tresLinhas(pagina, c);
    regua(4, 95);
    Linha = 5;
}

// The reader passed in is not used, since every section runs its own query. The order of the calls
// is the order on paper, because each section starts where the previous one left Linha.
void RelatorioMapaFinanceiro::corpo(LeitorLinhas &)
{
    Linha = 5;
    VendasDias();
    BaixaReceber();
    ChequesDia();
    CaixaDiario();
    BaixaCheque();
    BaixaPagar();
    ChequeDevolvido();
}

void RelatorioMapaFinanceiro::status(const QString &texto)
{
    // Without a listener the report runs silently.
    if (OnStatus)
        OnStatus(texto);
}

ReportTable RelatorioMapaFinanceiro::consulta(const QString &sql, bool comDia)
{
    QVariantMap p{{QStringLiteral("EMPRESA"), contexto.EmpresaAtual}};
    // DIA is bound only for SQL that names it. The returned cheques pass comDia as false because
    // their query has no date condition.
    if (comDia)
        p.insert(QStringLiteral("DIA"), DataInicio());
    return ler({sql, p});
}

void RelatorioMapaFinanceiro::abrirSecao(const QString &titulo, const QStringList &cabecalhos, int estilos)
{
    // the headings stay together on one page
    reservarLinhas(int(cabecalhos.size()) + 4);
    // The reserved lines are one blank, the title, its rule, the headings and the closing rule.
    // With one heading and Linha at 10, the title goes on 11, its rule on 12, the heading on 13
    // and the last rule on 14, so rows start at 15. The copy of Linha is taken after the
    // reservation, which may change the page.
    int linha = Linha + 1;
    if (!titulo.isEmpty()) {
        RELATORIO.ImpF(linha++, 1, titulo, Estilo::Negrito | Estilo::Expandido);
        regua(linha++, 96);
    }
    for (const QString &c : cabecalhos)
        RELATORIO.ImpF(linha++, 1, c, estilos);
    regua(linha++, 96);
    Linha = linha;
}

void RelatorioMapaFinanceiro::fecharSecao(int registros, const std::function<void(int)> &figuras)
{
    // Keeps the rule and the line of totals on the same page.
    reservarLinhas(2);
    regua(Linha, 96);
    RELATORIO.ImpF(Linha + 1, 1, QStringLiteral("REGISTROS LISTADOS = ") + QString::number(registros), Estilo::Negrito);
    // figuras gets the line of the record count, so the totals print beside it. Linha moves on
    // only afterwards.
    if (figuras)
        figuras(Linha + 1);
    Linha += 2;
}

// Prints settlements in groups of one species with subtotals, then a grand total. A group is a run
// of consecutive rows with the same ESPECIE code, so the order of the query decides the groups:
// codes 1, 1, 2, 1 give three groups, the last one again for code 1. The table must have the
// columns ESPECIE, DESCONTOS, JUROS and VALOR.
void RelatorioMapaFinanceiro::secaoBaixas(const ReportTable &t, const SecaoBaixas &s)
{
    if (t.size() == 0)
        return;
    abrirSecao(s.titulo, {s.cabecalho}, Estilo::Negrito);
    const int iEspecie = t.indice(QStringLiteral("ESPECIE"));
    Decimal geral[3];
    for (int i = 0; i < t.size();) {
        const QVariant especie = t.linhas[i][iEspecie];
        quebrar(s.limiteGrupo - 1);
        Decimal somas[3];
        int n = 0;
        // Moves the same index as the outer loop. The first row always matches the code just taken
        // from it, so each pass consumes at least one row and the outer loop ends.
        for (; i < t.size() && t.linhas[i][iEspecie] == especie; ++i, ++n) {
            const ReportRow r(t, i);
            quebrar(59);
            // Discounts, interest and amount, in this order. The row functions' v[0] to v[2], the
            // sums and the three column lists all follow it.
            const Decimal v[3] = {Dinheiro(r, "DESCONTOS"), Dinheiro(r, "JUROS"), Dinheiro(r, "VALOR")};
            s.linha(r, v);
            for (int k = 0; k < 3; ++k)
                somas[k] += v[k];
            ++Linha;
        }
        reservarLinhas(2);
        for (int c : s.tracosGrupo)
            RELATORIO.Imp(Linha, c, QStringLiteral("----------"));
        RELATORIO.ImpF(Linha + 1, 1, QStringLiteral("REGISTROS LISTADOS = ") + QString::number(n), Estilo::Negrito);
        for (int k = 0; k < 3; ++k) {
            RELATORIO.ImpVal(Linha + 1, s.colunasGrupo[k], somas[k], kM10, Estilo::Negrito);
            geral[k] += somas[k];
        }
        // With Linha at 20, the dashes are on 20 and the subtotals on 21. Adding 3 leaves 22 blank
        // and puts the next group on 23.
        Linha += 3;
        quebrar(59);
    }
    reservarLinhas(2);
    RELATORIO.ImpF(Linha + 1, 52, QStringLiteral("TOTAL :"), Estilo::Negrito);
    for (int k = 0; k < 3; ++k)
        RELATORIO.ImpVal(Linha + 1, s.colunasTotal[k], geral[k], s.mascaraTotal, Estilo::Negrito);
    Linha += 2;
}

// Lists cheques one per line and closes with their count and sum. The row function runs after the
// page check and prints at the current Linha, but must not advance it, as the loop does that. A
// colunaRotulo of 0 leaves out the word TOTAL and still prints the sum.
void RelatorioMapaFinanceiro::secaoCheques(const ReportTable &t, const QString &titulo, const QString &cabecalho,
                                           int colunaRotulo,
                                           const std::function<void(const ReportRow &, const Decimal &)> &linha)
{
    if (t.size() == 0)
        return;
    abrirSecao(titulo, {cabecalho}, Estilo::Negrito);
    Decimal soma;
    for (int i = 0; i < t.size(); ++i) {
        const ReportRow r(t, i);
        quebrar(59);
        const Decimal v = Dinheiro(r, "VALOR");
        linha(r, v);
        soma += v;
        ++Linha;
    }
    fecharSecao(t.size(), [&](int l) {
        if (colunaRotulo > 0)
            RELATORIO.ImpF(l, colunaRotulo, QStringLiteral("TOTAL :"), Estilo::Negrito);
        RELATORIO.ImpVal(l, 86, soma, kM10, Estilo::Negrito);
    });
}

// ------------------------------------------------------------------ 1. orders

void RelatorioMapaFinanceiro::VendasDias()
{
    status(QStringLiteral("AGUARDE PROCESSANDO PEDIDOS"));
    // The inner joins leave out an order whose payment form, species or client has no matching
    // row. Null amounts are read as 0.
    const ReportTable t = consulta(QStringLiteral(
        "SELECT P.PEDIDO, P.CLIENTE, C.FANTASIA, E.DESCRICAO AS ESPECIE_NOME, F.DESCRICAO AS PLANO_NOME, "
        "COALESCE(P.SUBTOTAL, 0) AS SUBTOTAL, COALESCE(P.ENTRADA, 0) AS ENTRADA, "
        "COALESCE(P.DESCONTO, 0) AS DESCONTO, COALESCE(P.TOTAL, 0) AS TOTAL FROM PEDIDO P "
        "JOIN FORMAPGTO F ON F.FORMAPGTO = P.FORMAPGTO JOIN ESPECIE E ON E.ESPECIE = P.ESPECIE "
        "JOIN CLIENTE C ON C.CLIENTE = P.CLIENTE "
        "WHERE P.EMPRESA = :EMPRESA AND P.EMISSAO = :DIA AND P.SITUACAO = 'S' ORDER BY P.PEDIDO, C.FANTASIA"));
    if (t.size() == 0)
        return;
    abrirSecao(QStringLiteral("PEDIDOS EMITIDOS"), {kCabPedidosA, kCabPedidosB}, Estilo::Cpi17);
    for (int i = 0; i < t.size(); ++i) {
        const ReportRow r(t, i);
        quebrar(63);
        // Positions count normal columns while the text is condensed, so a field may hold more
        // characters than the gap to the next one: the client's name takes up to 30 characters
        // from column 12, though the species starts at column 35.
        LinhaComprimida()
            .em(1, ZerosDe(r, "PEDIDO", 7))
            .em(8, ZerosDe(r, "CLIENTE", 5) + QStringLiteral("-"))
            .campo(12, Texto(r, "FANTASIA"), 30)
            .campo(35, Texto(r, "ESPECIE_NOME"), 12)
            .campo(45, Texto(r, "PLANO_NOME"), 25)
            .valor(64, Dinheiro(r, "SUBTOTAL"), kM9)
            .valor(73, Dinheiro(r, "ENTRADA"), kM9)
            .valor(81, Dinheiro(r, "DESCONTO"), kM9)
            .valor(90, Dinheiro(r, "TOTAL"), kM9)
            .imprimir(RELATORIO, Linha);
        ++Linha;
    }
    // No figures are passed, so the orders close with their count alone.
    fecharSecao(t.size());
}

// ------------------------------------------------------------------ 2. receipts

void RelatorioMapaFinanceiro::BaixaReceber()
{
    status(QStringLiteral("Processando recebimentos"));
    // by the species' name and then its code, so that each species is one group
    const ReportTable t = consulta(QStringLiteral(
        "SELECT R.TITULO, R.CLIENTE, C.FANTASIA, B.ESPECIE, E.DESCRICAO AS ESPECIE_NOME, "
        "COALESCE(B.DESCONTOS, 0) AS DESCONTOS, COALESCE(B.JUROS, 0) AS JUROS, "
        "COALESCE(B.VALOR_RECEBIDO, 0) AS VALOR FROM RECEBER_BAIXA B "
        "JOIN RECEBER_PARCELA P ON P.FATURA = B.FATURA JOIN RECEBER R ON R.RECEBER = P.RECEBER "
        "JOIN CLIENTE C ON C.CLIENTE = R.CLIENTE JOIN ESPECIE E ON E.ESPECIE = B.ESPECIE "
        "WHERE R.EMPRESA = :EMPRESA AND B.DATA_RECEBIMENTO = :DIA "
        "ORDER BY E.DESCRICAO, B.ESPECIE, C.FANTASIA, R.CLIENTE, B.NUMERO"));
    // These values are positional, so a column list put in another place would shift the figures
    // without a compile error. Grouping uses the species code and not its name, so two species
    // with the same name stay apart.
    secaoBaixas(t, {QStringLiteral("TITULOS RECEBIDOS"), kCabRecebidos, 60, {62, 74, 86}, {62, 74, 87}, {60, 72, 84}, kM12,
                    [this](const ReportRow &r, const Decimal (&v)[3]) {
                        RELATORIO.Imp(Linha, 1, Texto(r, "TITULO"));
                        RELATORIO.Imp(Linha, 12, ZerosDe(r, "CLIENTE", 5) + QStringLiteral("-"));
                        RELATORIO.Imp(Linha, 18, Esq(Texto(r, "FANTASIA"), 30));
                        RELATORIO.Imp(Linha, 50, Esq(Texto(r, "ESPECIE_NOME"), 9));
                        RELATORIO.ImpVal(Linha, 63, v[0], kM9);
                        RELATORIO.ImpVal(Linha, 75, v[1], kM9);
                        RELATORIO.ImpVal(Linha, 87, v[2], kM9);
                    }});
}

// ------------------------------------------------------------------ 3. cheques registered

void RelatorioMapaFinanceiro::ChequesDia()
{
    status(QStringLiteral("Processando cheques"));
    // BANCO supplies no column, but its inner join still leaves out a cheque whose bank has no
    // row. CLIENTE serves the sort by RAZAO and filters in the same way.
    const ReportTable t = consulta(QStringLiteral(
        "SELECT Q.CODIGO, Q.TITULAR, Q.VENCIMENTO, Q.VALOR FROM CHEQUE Q "
        "JOIN CLIENTE C ON C.CLIENTE = Q.CLIENTE JOIN BANCO B ON B.BANCO = Q.BANCO "
        "WHERE Q.EMPRESA = :EMPRESA AND Q.LACTO_DATA = :DIA ORDER BY C.RAZAO, Q.CLIENTE, Q.CODIGO"));
    secaoCheques(t, QStringLiteral("CHEQUES CADASTRADOS"), kCabCheques, 75, [this](const ReportRow &r, const Decimal &v) {
        RELATORIO.Imp(Linha, 1, ZerosDe(r, "CODIGO", 6));
        RELATORIO.Imp(Linha, 12, Texto(r, "TITULAR"));
        RELATORIO.Imp(Linha, 73, DataTexto(r.data(QStringLiteral("VENCIMENTO"))));
        RELATORIO.ImpVal(Linha, 87, v, kM9);
    });
}

// ------------------------------------------------------------------ 4. cash and bank book

void RelatorioMapaFinanceiro::CaixaDiario()
{
    status(QStringLiteral("Processando caixa"));
    // Sorting by the account's name and then its code keeps each account in one run, even when two
    // accounts share a name. The loop below relies on this to print one block per account.
    const ReportTable t = consulta(QStringLiteral(
        "SELECT C.CONTA_CORRENTE, CC.DESCRICAO, C.NUMERO, C.HISTORICO, COALESCE(C.CREDITO, 0) AS CREDITO, "
        "COALESCE(C.DEBITO, 0) AS DEBITO FROM CAIXA C "
        "JOIN CONTA_CORRENTE CC ON CC.EMPRESA = C.EMPRESA AND CC.CODIGO = C.CONTA_CORRENTE "
        "WHERE C.EMPRESA = :EMPRESA AND C.DATA = :DIA "
        "ORDER BY C.DATA, CC.DESCRICAO, C.CONTA_CORRENTE, C.NUMERO"));
    const int iConta = t.indice(QStringLiteral("CONTA_CORRENTE"));
    // With no rows the loop does not run, so this section needs no separate test for an empty
    // table. Each account has its own heading, count and totals, and no sum is printed over all
    // accounts.
    for (int i = 0; i < t.size();) {
        const QVariant conta = t.linhas[i][iConta];
        reservarLinhas(5);
        RELATORIO.ImpF(Linha + 1, 50, QStringLiteral("                         TOTAL           TOTAL"), Estilo::Negrito);
        RELATORIO.ImpF(Linha + 2, 1, QStringLiteral("CONTA : ") + Texto(ReportRow(t, i), "DESCRICAO"), Estilo::Negrito);
        RELATORIO.ImpF(Linha + 2, 50, QStringLiteral("                         CREDITO         DEBITO"), Estilo::Negrito);
        regua(Linha + 3, 96);
        Linha += 4;
        Decimal creditos, debitos;
        int n = 0;
        for (; i < t.size() && t.linhas[i][iConta] == conta; ++i, ++n) {
            const ReportRow r(t, i);
            quebrar(59);
            const Decimal c = Dinheiro(r, "CREDITO"), d = Dinheiro(r, "DEBITO");
            LinhaComprimida().campo(1, Texto(r, "HISTORICO"), 60).imprimir(RELATORIO, Linha);
            // A zero amount is left blank, so an entry normally shows a figure only on its own
            // side.
            if (!c.isZero())
                RELATORIO.ImpVal(Linha, 70, c, kM12);
            if (!d.isZero())
                RELATORIO.ImpVal(Linha, 85, d, QStringLiteral("#,##,##0.00"));
            creditos += c;
            debitos += d;
            ++Linha;
        }
        fecharSecao(n, [&](int linha) {
            RELATORIO.ImpVal(linha, 70, creditos, kM12, Estilo::Negrito);
            RELATORIO.ImpVal(linha, 84, debitos, kM12, Estilo::Negrito);
        });
    }
}

// ------------------------------------------------------------------ 5. cheques settled

void RelatorioMapaFinanceiro::BaixaCheque()
{
    status(QStringLiteral("Processando cheques baixados"));
    // The day is the EMISSAO of the cheque's batch and not a date of the cheque. A settled cheque
    // without a batch in the same company is therefore not listed.
    const ReportTable t = consulta(QStringLiteral(
        "SELECT Q.CODIGO, Q.TITULAR, Q.VALOR FROM CHEQUE Q "
        "JOIN LOTE_CHEQUE L ON L.EMPRESA = Q.EMPRESA AND L.LOTE = Q.LOTE "
        "WHERE Q.EMPRESA = :EMPRESA AND L.EMISSAO = :DIA AND Q.BAIXADO = 'S' ORDER BY Q.CODIGO"));
    // The 0 drops the TOTAL label for this section.
    secaoCheques(t, QStringLiteral("CHEQUES BAIXADOS"), kCabBaixados, 0, [this](const ReportRow &r, const Decimal &v) {
        RELATORIO.Imp(Linha, 1, ZerosDe(r, "CODIGO", 6));
        RELATORIO.Imp(Linha, 10, Texto(r, "TITULAR"));
        RELATORIO.ImpVal(Linha, 86, v, kM10);
    });
}

// ------------------------------------------------------------------ 6. payments

void RelatorioMapaFinanceiro::BaixaPagar()
{
    status(QStringLiteral("Processando pagamentos"));
    const ReportTable t = consulta(QStringLiteral(
        "SELECT P.TITULO, P.FORNECEDOR, F.FANTASIA, B.ESPECIE, E.DESCRICAO AS ESPECIE_NOME, "
        "COALESCE(B.DESCONTOS, 0) AS DESCONTOS, COALESCE(B.JUROS, 0) AS JUROS, "
        "COALESCE(B.VALOR_PAGO, 0) AS VALOR FROM PAGAR_BAIXA B "
        "JOIN PAGAR_PARCELA PP ON PP.FATURA = B.FATURA JOIN PAGAR P ON P.PAGAR = PP.PAGAR "
        "JOIN FORNECEDOR F ON F.FORNECEDOR = P.FORNECEDOR JOIN ESPECIE E ON E.ESPECIE = B.ESPECIE "
        "WHERE P.EMPRESA = :EMPRESA AND B.DATA_PAGAMENTO = :DIA ORDER BY F.FANTASIA, P.FORNECEDOR, B.NUMERO"));
    const QString m8 = QStringLiteral("#,##0.00");
    // Uses the same layout as the receipts, with its own columns and narrower masks. The query
    // sorts by supplier, so the species groups follow changes of species along that order.
    secaoBaixas(t, {QStringLiteral("CONTAS PAGAS"), kCabPagas, 64, {63, 74, 86}, {63, 74, 87}, {63, 74, 86}, kM10,
                    [this, m8](const ReportRow &r, const Decimal (&v)[3]) {
                        // Skips the first three characters of the trimmed number and prints up to
                        // seven: 0001234567 prints as 1234567. A number of three characters or
                        // fewer prints as blank.
                        RELATORIO.Imp(Linha, 1, Texto(r, "TITULO").mid(3, 7));
                        RELATORIO.Imp(Linha, 10, ZerosDe(r, "FORNECEDOR", 5) + QStringLiteral("-"));
                        RELATORIO.Imp(Linha, 16, Texto(r, "FANTASIA").left(35));
                        RELATORIO.Imp(Linha, 55, Texto(r, "ESPECIE_NOME").left(3));
                        RELATORIO.ImpVal(Linha, 65, v[0], m8);
                        RELATORIO.ImpVal(Linha, 76, v[1], m8);
                        RELATORIO.ImpVal(Linha, 87, v[2], kM9);
                    }});
}

// ------------------------------------------------------------------ 7. returned cheques

void RelatorioMapaFinanceiro::ChequeDevolvido()
{
    status(QStringLiteral("Processando cheuqe devolvido"));
    // Lists every cheque of the company marked as returned and not yet released, whatever its
    // date, so the same cheque shows on the map of each day until LIBERADO changes. The final
    // false keeps DIA out of the parameters.
    const ReportTable t = consulta(QStringLiteral("SELECT Q.CODIGO, Q.CLIENTE, C.FANTASIA, Q.TITULAR, Q.VALOR FROM CHEQUE Q "
                                                  "JOIN CLIENTE C ON C.CLIENTE = Q.CLIENTE "
                                                  "WHERE Q.EMPRESA = :EMPRESA AND Q.DEVOLVIDO = 'S' AND Q.LIBERADO = 'N' "
                                                  "ORDER BY Q.CODIGO"),
                                   false);
    secaoCheques(t, QStringLiteral("CHEQUES DEVOLVIDOS"), kCabDevolvidos, 72, [this](const ReportRow &r, const Decimal &v) {
        RELATORIO.Imp(Linha, 1, ZerosDe(r, "CODIGO", 6));
        RELATORIO.Imp(Linha, 12, ZerosDe(r, "CLIENTE", 5) + QStringLiteral("-"));
        // The dash follows the name directly, so its column varies with the length of the name,
        // while TITULAR stays at column 50.
        RELATORIO.Imp(Linha, 18, Texto(r, "FANTASIA").left(30) + QStringLiteral("-"));
        RELATORIO.Imp(Linha, 50, Texto(r, "TITULAR").left(35));
        RELATORIO.ImpVal(Linha, 86, v, kM10);
    });
}
