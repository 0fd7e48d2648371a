/*
 * Each report here overrides the same steps: consultas returns the SQL with its parameters,
 * cabecalhoPagina fills in the heading that moldura starts, and corpo walks the reader row by row
 * and closes with a ruler and a total. The bodies print through RELATORIO at the line Linha, which
 * they advance themselves after each row. The column numbers in a body have to agree with the kCab
 * headings its class chooses, so the two must be changed together.
 */
#include "cheque_reports.h"

#include "payables_headings.h"

#include "reports/receivables/open_figures.h"
#include "reports/receivables/receivables_headings.h"

#include "core/korvat/korvat.h"
#include "core/report/format_float.h"

namespace {

QString data(const ReportRow &r, const char *campo) { return DataTexto(r.data(QString::fromLatin1(campo))); }

QString num(int v, const QString &mascara) { return ValorNaMascara(Decimal(v), mascara); }

// the received cheques of the company with their customer and bank (a
// cheque whose customer or bank is not registered is left out)
QString SqlCheques(const QString &filtro)
{
    // The filter is pasted in behind an AND, so one that contains an OR needs its own parentheses.
    // AND binds tighter: "EMPRESA = 1 AND A OR B" would also bring the B rows of other companies.
    return QStringLiteral("SELECT CH.CODIGO, CH.BANCO, B.NOME AS NOME_BANCO, CH.CHEQUE, CH.VALOR, CH.VENCIMENTO, "
                          "CH.CLIENTE, C.RAZAO, CH.TITULAR, CH.DEVOLVIDO_DATA "
                          "FROM CHEQUE CH "
                          "JOIN CLIENTE C ON C.CLIENTE = CH.CLIENTE "
                          "JOIN BANCO B ON B.BANCO = CH.BANCO "
                          "WHERE CH.EMPRESA = :EMPRESA AND %1 "
                          "ORDER BY CH.VENCIMENTO, CH.CODIGO")
        .arg(filtro);
}

} // namespace

// ------------------------------------------------------------------ post-dated cheques to receive

QList<ConsultaRelatorio> RelatorioChequeReceber::consultas() const
{
    // BETWEEN takes in both end dates. The :INICIO and :FINAL of this filter and the :EMPRESA of
    // the shared SELECT must all be among the parameters passed with it.
    return {{SqlCheques(QStringLiteral("CH.VENCIMENTO BETWEEN :INICIO AND :FINAL AND CH.BAIXADO = 'N'")),
             parametrosPeriodo()}};
}

void RelatorioChequeReceber::cabecalhoPagina(int pagina)
{
    // The title already ends in "DE ", so the start date is joined to it without a separator.
    CabecalhoPadrao c = moldura(titulo() + textoInicio + QStringLiteral(" ATE ") + textoFinal, 95, Estilo::Normal);
    c.formaEmpresa = FormaEmpresa::NegritoAzul;
    c.colunas = {kCabChequeReceber};
    cabecalhoReceber(pagina, c);
}

void RelatorioChequeReceber::corpo(LeitorLinhas &l)
{
    int n = 0;
    Decimal total;
    for (; l.valido(); l.avancar()) {
        const ReportRow r = l.atual();
        quebrar(64);
        // The rounded amount is both printed and added up, so the total agrees with the printed
        // column. Adding raw values and rounding once at the end could give another figure.
        const Decimal valor = ArredondarDinheiro(r.numero(QStringLiteral("VALOR")));
        RELATORIO.Imp(Linha, 1, r.texto(QStringLiteral("CODIGO")).trimmed());
        // The code is padded to 3 characters and cut if longer, which fills columns 10 to 12 with
        // the dash in 13, just before the name at 14. Bank "1" prints as "  1-".
        RELATORIO.Imp(Linha, 10, r.texto(QStringLiteral("BANCO")).trimmed().rightJustified(3, u' ', true) + QStringLiteral("-"));
        RELATORIO.ImpF(Linha, 14, Esq(r.texto(QStringLiteral("NOME_BANCO")), 14), Estilo::Cpi17);
        RELATORIO.Imp(Linha, 26, data(r, "VENCIMENTO"));
        RELATORIO.Imp(Linha, 38, r.texto(QStringLiteral("CHEQUE")).trimmed());
        RELATORIO.ImpVal(Linha, 50, valor, kMascaraValor);
        // Same scheme with 5 characters: the code fills 63 to 67, the dash 68, and the name starts
        // at 69.
        RELATORIO.Imp(Linha, 63, r.texto(QStringLiteral("CLIENTE")).trimmed().rightJustified(5, u' ', true) + QStringLiteral("-"));
        RELATORIO.Imp(Linha, 69, Esq(r.texto(QStringLiteral("RAZAO")), 25));
        ++n;
        total += valor;
        ++Linha;
    }
    // Two lines are reserved because the ruler goes on Linha and the totals on Linha + 1. Linha
    // itself is not advanced here, so anything added below must allow for both.
    reservarLinhas(2);
    regua(Linha, 96);
    RELATORIO.ImpVal(Linha + 1, 48, total, kMascaraValorLonga);
    RELATORIO.ImpF(Linha + 1, 1, QString::number(n) + QStringLiteral(" REGISTROS LISTADOS"), Estilo::Negrito);
}

// ------------------------------------------------------------------ approved lots

QList<ConsultaRelatorio> RelatorioLoteCheque::consultas() const
{
    // a lot's amount: the company's cheques carrying its number, whatever their status
    return {{QStringLiteral("SELECT L.LOTE, L.EMISSAO, L.HISTORICO, "
                            "COALESCE((SELECT SUM(C.VALOR) FROM CHEQUE C WHERE C.EMPRESA = L.EMPRESA AND C.LOTE = L.LOTE), 0) "
                            "AS TOTAL FROM LOTE_CHEQUE L "
                            "WHERE L.EMPRESA = :EMPRESA AND L.SITUACAO = 'S' AND L.EMISSAO BETWEEN :INICIO AND :FINAL "
                            "ORDER BY L.LOTE"),
             parametrosPeriodo()}};
}

void RelatorioLoteCheque::cabecalhoPagina(int pagina)
{
    CabecalhoPadrao c = moldura(titulo() + textoInicio + QStringLiteral(" A ") + textoFinal, 96, Estilo::Normal);
    c.hora = true;
    c.colunas = {kCabLoteCheque};
    cabecalhoReceber(pagina, c);
}

void RelatorioLoteCheque::corpo(LeitorLinhas &l)
{
    Decimal total;
    for (; l.valido(); l.avancar()) {
        const ReportRow r = l.atual();
        const QDate emissao = r.data(QStringLiteral("EMISSAO"));
        // The callback is optional, and calling an empty std::function would throw. It runs
        // synchronously for each lot before that lot is printed, so a slow handler slows the
        // report, and lots of the same day repeat the same text.
        if (OnProgresso)
            OnProgresso(QStringLiteral("Processando dia ") + DataTexto(emissao) + QStringLiteral("-") + DiaSemana(emissao));
        quebrar(61);
        // A lot without cheques arrives as 0 and not as NULL, thanks to the COALESCE in the query,
        // so it is still listed.
        const Decimal valor = ArredondarDinheiro(r.numero(QStringLiteral("TOTAL")));
        RELATORIO.Imp(Linha, 1, DataTexto(emissao));
        RELATORIO.Imp(Linha, 12, r.texto(QStringLiteral("LOTE")).trimmed().rightJustified(7, u' ', true));
        RELATORIO.ImpVal(Linha, 25, valor, kMascaraValor);
        RELATORIO.ImpF(Linha, 38, r.texto(QStringLiteral("HISTORICO")).trimmed().left(70), Estilo::Cpi17);
        total += valor;
        ++Linha;
    }
    quebrar(61);
    regua(Linha, 96);
    RELATORIO.ImpVal(Linha + 1, 23, total, kMascaraValorLonga);
}

// ------------------------------------------------------------------ returned cheques

QList<ConsultaRelatorio> RelatorioChequeDevolvido::consultas() const
{
    // This filter has no period markers, so the company is the sole parameter, in line with
    // usaPeriodo returning false.
    return {{SqlCheques(QStringLiteral("CH.DEVOLVIDO = 'S' AND CH.LIBERADO = 'N'")),
             {{QStringLiteral("EMPRESA"), contexto.EmpresaAtual}}}};
}

void RelatorioChequeDevolvido::cabecalhoPagina(int pagina)
{
    CabecalhoPadrao c = moldura(titulo(), 95, Estilo::Normal);
    c.colunas = {kCabChequeA, kCabChequeB};
    c.estiloColunas = Estilo::Cpi17;
    cabecalhoReceber(pagina, c);
}

void RelatorioChequeDevolvido::corpo(LeitorLinhas &l)
{
    int n = 0;
    Decimal total;
    for (; l.valido(); l.avancar()) {
        const ReportRow r = l.atual();
        quebrar(63);
        const Decimal valor = ArredondarDinheiro(r.numero(QStringLiteral("VALOR")));
        // Days and interest are worked out from the due date up to hoje(), not up to the date of
        // return, so the same cheque can show other figures when the report is printed on another
        // day.
        const FigurasCheque f = CalcularFigurasCheque(valor, true, r.data(QStringLiteral("VENCIMENTO")), hoje());
        // The calls chain onto one temporary line, and imprimir at the end of the chain sends it
        // to the printer at Linha. A field added after imprimir would be left out.
        LinhaComprimida()
            .em(1, r.texto(QStringLiteral("CODIGO")).trimmed())
            .campo(7, r.texto(QStringLiteral("NOME_BANCO")), 15)
            .em(20, data(r, "VENCIMENTO"))
            .em(29, r.texto(QStringLiteral("CHEQUE")).trimmed())
            .valor(37, valor, QStringLiteral("##,##0.00"))
            .campo(45, r.texto(QStringLiteral("TITULAR")), 35)
            .em(72, data(r, "DEVOLVIDO_DATA"))
            .em(82, num(f.dias, QStringLiteral("##0")))
            .valor(89, f.juros, kMascaraValor)
            .imprimir(RELATORIO, Linha);
        ++n;
        total += valor;
        ++Linha;
    }
    reservarLinhas(2);
    regua(Linha, 96);
    RELATORIO.ImpF(Linha + 1, 1, QString::number(n) + QStringLiteral(" REGISTROS LISTADOS"), Estilo::Negrito);
    // The total shares its line with the record count but has another style, so it is printed
    // separately, starting at column 36 to stay clear of the count. It sums the cheque amounts;
    // the interest is not included.
    LinhaComprimida(36).valor(36, total, kMascaraValor).imprimir(RELATORIO, Linha + 1);
}

// ------------------------------------------------------------------ cheques issued from one account

QString RelatorioChequeEmitido::titulo() const
{
    // The titles end in a space because the period is appended directly. Vencimento leaves the
    // switch for the final return, which also gives the function a value on every path.
    switch (tipo_) {
    case Tipo::Emitido: return QStringLiteral("RELATORIO DE CHEQUES EMITIDOS ");
    case Tipo::Compensado: return QStringLiteral("RELATORIO DE CHEQUES COMPENSADO ");
    case Tipo::Vencimento: break;
    }
    return QStringLiteral("RELATORIO DE CHEQUES VENCIMENTO ");
}

QList<ConsultaRelatorio> RelatorioChequeEmitido::consultas() const
{
    QVariantMap p = parametrosPeriodo();
    // The account is read once and given to both queries, so the rows and the account name in the
    // heading belong to the same account.
    const int conta = codigoInteiro(QStringLiteral("CONTA"), QStringLiteral("da conta"));
    p.insert(QStringLiteral("CONTA"), conta);
    // CHEQUE is compared with text, so it sorts as text: "10" comes before "9" unless the numbers
    // are zero-padded. NUMERO settles the order of rows that tie on the other columns.
    QString filtro, ordem = QStringLiteral("CX.CHEQUE, CX.VENCIMENTO, CX.NUMERO");
    switch (tipo_) {
    case Tipo::Emitido: filtro = QStringLiteral("CX.DATA BETWEEN :INICIO AND :FINAL AND CX.CHEQUE <> ''"); break;
    case Tipo::Compensado:
        filtro = QStringLiteral("CX.CONCILIADO_DATA BETWEEN :INICIO AND :FINAL AND CX.CHEQUE <> ''");
        break;
    case Tipo::Vencimento:
        // The text comparison with '0' drops blank numbers and a plain '0', while '<> ""' in the
        // other filters drops just the blanks. A NULL cheque number fails either test.
        filtro = QStringLiteral("CX.VENCIMENTO BETWEEN :INICIO AND :FINAL AND CX.CHEQUE > '0' AND CX.CONCILIADO <> 'S'");
        ordem = QStringLiteral("CX.VENCIMENTO, CX.CHEQUE, CX.NUMERO");
        break;
    }
    // The order of the two queries matters: the first feeds corpo, and the heading fetches the
    // account name from the second by its index 1. A new query belongs after them.
    return {{QStringLiteral("SELECT CX.NUMERO, CX.CHEQUE, CX.DATA, CX.DEBITO, CX.VENCIMENTO, CX.NOMINAL, CX.HISTORICO, "
                            "CX.CONCILIADO_DATA FROM CAIXA CX "
                            "WHERE CX.EMPRESA = :EMPRESA AND CX.CONTA_CORRENTE = :CONTA AND %1 ORDER BY %2")
                 .arg(filtro, ordem),
             p},
            {QStringLiteral("SELECT DESCRICAO FROM CONTA_CORRENTE WHERE EMPRESA = :EMPRESA AND CODIGO = :CONTA"),
             {{QStringLiteral("EMPRESA"), contexto.EmpresaAtual}, {QStringLiteral("CONTA"), conta}}}};
}

void RelatorioChequeEmitido::cabecalhoPagina(int pagina)
{
    CabecalhoPadrao c = moldura(titulo() + textoInicio + QStringLiteral(" A ") + textoFinal, 96, Estilo::Normal);
    c.hora = true;
    c.linhasExtras = {{QStringLiteral("CONTA CORRENTE : ") + nomeDaConsulta(1, QStringLiteral("DESCRICAO"))}};
    // The choice has to follow the same test as the layout in corpo. Vencimento shares the heading
    // and the columns of Emitido.
    c.colunas = {tipo_ == Tipo::Compensado ? kCabChequeCompensado : kCabChequeEmitido};
    c.estiloColunas = Estilo::Cpi17;
    cabecalhoReceber(pagina, c);
}

void RelatorioChequeEmitido::corpo(LeitorLinhas &l)
{
    int n = 0;
    Decimal total;
    for (; l.valido(); l.avancar()) {
        const ReportRow r = l.atual();
        quebrar(61);
        const Decimal valor = ArredondarDinheiro(r.numero(QStringLiteral("DEBITO")));
        LinhaComprimida linha;
        // Cleared cheques lead with the clearing date, which moves the amount from column 20 to 30
        // and the due date from 30 to 40. The history is cut at 35 characters instead of 47 to
        // make up for it.
        if (tipo_ == Tipo::Compensado)
            linha.em(1, data(r, "CONCILIADO_DATA"))
                .em(10, r.texto(QStringLiteral("CHEQUE")).trimmed().rightJustified(10, u' ', true))
                .em(20, data(r, "DATA"))
                .valor(30, valor, kMascaraValor)
                .em(40, data(r, "VENCIMENTO"))
                .campo(50, r.texto(QStringLiteral("NOMINAL")), 25)
                .campo(70, r.texto(QStringLiteral("HISTORICO")), 35);
        else
            linha.em(1, r.texto(QStringLiteral("CHEQUE")).trimmed())
                .em(10, data(r, "DATA"))
                .valor(20, valor, kMascaraValor)
                .em(30, data(r, "VENCIMENTO"))
                .campo(40, r.texto(QStringLiteral("NOMINAL")), 25)
                .campo(60, r.texto(QStringLiteral("HISTORICO")), 47);
        linha.imprimir(RELATORIO, Linha);
        ++n;
        total += valor;
        ++Linha;
    }
    reservarLinhas(2);
    regua(Linha, 96);
    // The total starts one column to the left of the amounts, 29 against 30 or 19 against 20, as
    // it uses the longer mask.
    LinhaComprimida()
        .em(1, QString::number(n) + QStringLiteral(" Registro(s)"))
        .valor(tipo_ == Tipo::Compensado ? 29 : 19, total, kMascaraValorLonga)
        .imprimir(RELATORIO, Linha + 1);
}
