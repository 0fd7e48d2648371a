/*
 * Turns database rows into the printed sheets of one technician's commission bases. A run starts
 * in preparar, which fixes the technician and clears the totals; the queries and page headers then
 * read that state. Each row goes through detalhe, which prints it at Linha, adds it to the totals
 * and moves Linha down. The closing lines print those totals under a rule, so they depend on every
 * row having passed through detalhe first.
 */
#include "technician_commission_reports.h"

#include "core/korvat/korvat.h"

namespace {

using relvendas::zeros;

} // namespace

// Must run before consultas and cabecalhoPagina, which use tecnico_ and nome_. An empty code
// throws in codigoExigido, so neither the name nor the total is touched then.
void RelatorioDoTecnico::preparar()
{
    RelatorioOficina::preparar();
    tecnico_ = codigoExigido(QStringLiteral("TECNICO"), QStringLiteral("técnico"));
    nome_ = nomeDoCodigo(reloficina::SqlNomeTecnico(), tecnico_);
    // Cleared on each run; otherwise a second run of the same object would add to the first one's
    // total.
    total_ = Decimal();
}

// The keys must match the placeholders :TECNICO, :EMPRESA, :INICIO and :FINAL of the queries
// below.
QVariantMap RelatorioDoTecnico::parametrosTecnico() const
{
    QVariantMap p = parametrosPeriodo();
    p.insert(QStringLiteral("TECNICO"), tecnico_);
    return p;
}

// ------------------------------------------------------------ receipts and instalments

QStringList RelComissaoOS::cabecalhoColunas() const
{
    // Both modes print the date in the same column, so only its heading changes with baixa_.
    return {QStringLiteral("NUMERO                                                          DATA                            "),
            baixa_ ? QStringLiteral("OS     CLIENTE - RAZAO SOCIAL                                   RECEBIMENTO               TOTAL ")
                   : QStringLiteral("OS     CLIENTE - RAZAO SOCIAL                                   VENCIMENTO                TOTAL ")};
}

// The shared joins expect the instalment under the alias P, which each mode supplies in its own
// FROM. They are inner joins: a receivable without a matching order of the same company is left
// out.
QList<ConsultaRelatorio> RelComissaoOS::consultas() const
{
    // the receivable, its order and the order's technician of one company
    const QString origem = QStringLiteral(
        "JOIN RECEBER R ON R.RECEBER = P.RECEBER JOIN OS ON OS.EMPRESA = R.EMPRESA AND OS.NUMERO = R.OS "
        "JOIN CLIENTE C ON C.CLIENTE = R.CLIENTE "
        "WHERE R.EMPRESA = :EMPRESA AND OS.TECNICO = :TECNICO ");
    // One row per settlement, not per instalment: one paid in two parts inside the period gives
    // two rows. The amount is net of discounts, so 100.00 received with 5.00 of discounts counts
    // as 95.00.
    if (baixa_)
        return {{QStringLiteral("SELECT OS.NUMERO, R.CLIENTE, C.RAZAO, B.DATA_RECEBIMENTO AS DATA, "
                                "COALESCE(B.VALOR_RECEBIDO, 0) - COALESCE(B.DESCONTOS, 0) AS TOTAL "
                                "FROM RECEBER_BAIXA B JOIN RECEBER_PARCELA P ON P.FATURA = B.FATURA ")
                     + origem
                     + QStringLiteral("AND B.EMPRESA = :EMPRESA AND B.DATA_RECEBIMENTO BETWEEN :INICIO AND :FINAL "
                                      "ORDER BY B.DATA_RECEBIMENTO, B.NUMERO"),
                 parametrosTecnico()}};
    // The amount is what is still owed: an instalment of 100.00 with 30.00 received counts as
    // 70.00. There is no filter on the balance, so one paid in full still prints, with 0.00.
    return {{QStringLiteral("SELECT OS.NUMERO, R.CLIENTE, C.RAZAO, P.VENCIMENTO AS DATA, "
                            "P.VALOR - COALESCE(P.VALOR_RECEBIDO, 0) AS TOTAL FROM RECEBER_PARCELA P ")
                 + origem
                 + QStringLiteral("AND P.VENCIMENTO BETWEEN :INICIO AND :FINAL ORDER BY P.VENCIMENTO, P.FATURA"),
             parametrosTecnico()}};
}

void RelComissaoOS::cabecalhoPagina(int pagina)
{
    cabecalhoOficina(pagina, false, {{QStringLiteral("TECNICO : ") + zeros(tecnico_, 3) + QStringLiteral("-") + nome_}},
                     FormaEmpresa::NegritoAzul);
}

void RelComissaoOS::detalhe(const ReportRow &row)
{
    // Rounded before printing and adding, so the final total equals the sum of the printed lines:
    // two rows of 10.004 give 10.00 + 10.00 = 20.00, where adding first would give 20.01.
    const Decimal total = ArredondarDinheiro(row.numero(QStringLiteral("TOTAL")));
    RELATORIO.Imp(Linha, 1, row.texto(QStringLiteral("NUMERO")).trimmed());
    RELATORIO.Imp(Linha, 10, zeros(dbvalue::toInt(row.valor(QStringLiteral("CLIENTE"))), 5) + QStringLiteral("-"));
    // Padded or cut to exactly 35 characters, columns 17 to 51, so a long name cannot reach the
    // date at 65.
    RELATORIO.Imp(Linha, 17, row.texto(QStringLiteral("RAZAO")).leftJustified(35, u' ', true));
    RELATORIO.Imp(Linha, 65, row.data(QStringLiteral("DATA")).toString(QStringLiteral("dd/MM/yyyy")));
    RELATORIO.ImpVal(Linha, 86, total, reloficina::MascaraValor());
    total_ += total;
    ++Registros;
    ++Linha;
}

// Takes two lines, the rule and the count with the total, and leaves Linha after both.
void RelComissaoOS::linhasFinais()
{
    regua(Linha);
    RELATORIO.Imp(Linha + 1, 1, textoContagem(Registros));
    RELATORIO.ImpVal(Linha + 1, 86, total_, reloficina::MascaraValor());
    Linha += 2;
}

// ------------------------------------------------------------ services performed

QStringList RelComissaoTecnico::cabecalhoColunas() const
{
    return {QStringLiteral("SAIDA      DIA          O.S      SERVICO                              QTD      VALOR      TOTAL ")};
}

// The filter is on the technician of the service line, so an order shared by two technicians gives
// each of them only their own lines. The customer join supplies no column but still leaves out
// orders whose customer has no row.
QList<ConsultaRelatorio> RelComissaoTecnico::consultas() const
{
    return {{QStringLiteral("SELECT OS.SAIDA, OS.NUMERO, S.SERVICO AS CODIGO, SV.DESCRICAO AS SERVICO, S.QTD, S.VALOR, "
                            "S.DESCONTO FROM OS_SERVICO S JOIN OS ON OS.EMPRESA = S.EMPRESA AND OS.NUMERO = S.NUMERO "
                            "JOIN SERVICO SV ON SV.SERVICO = S.SERVICO JOIN CLIENTE C ON C.CLIENTE = OS.CLIENTE "
                            "WHERE OS.EMPRESA = :EMPRESA AND S.TECNICO = :TECNICO AND OS.SAIDA BETWEEN :INICIO AND :FINAL "
                            "AND OS.SITUACAO = 'S' ORDER BY OS.SAIDA, OS.NUMERO, S.ITEM"),
             parametrosTecnico()}};
}

void RelComissaoTecnico::cabecalhoPagina(int pagina)
{
    CabecalhoPadrao c = cabecalho();
    c.digitosPagina = 0;
    c.linhasExtras = {{QStringLiteral("TECNICO: ") + QString::number(tecnico_) + QStringLiteral("-") + nome_, Estilo::Negrito}};
    // A copy, so the replaced company name stays in this header and contexto keeps the real one.
    ReportContext ctx = contexto;
    ctx.EmpresaFantasia = QStringLiteral("EMPRESA"); // this sheet names no company
    Linha = ImprimirCabecalhoPadrao(RELATORIO, pagina, c, ctx);
}

void RelComissaoTecnico::detalhe(const ReportRow &row)
{
    const QDate saida = row.data(QStringLiteral("SAIDA"));
    const Decimal qtd = row.numero(QStringLiteral("QTD"));
    // The discount is per unit, taken off before the multiplication: 50.00 less 5.00, times 3,
    // gives 135.00 and not 145.00.
    const Decimal liquido = row.numero(QStringLiteral("VALOR")) - row.numero(QStringLiteral("DESCONTO"));
    const Decimal total = ArredondarDinheiro(liquido * qtd);
    RELATORIO.Imp(Linha, 1, saida.toString(QStringLiteral("dd/MM/yyyy")));
    RELATORIO.Imp(Linha, 12, DiaSemana(saida));
    RELATORIO.Imp(Linha, 25, zeros(dbvalue::toInt(row.valor(QStringLiteral("NUMERO"))), 7));
    RELATORIO.Imp(Linha, 34,
                  zeros(dbvalue::toInt(row.valor(QStringLiteral("CODIGO"))), 3) + QStringLiteral("-")
                      + row.texto(QStringLiteral("SERVICO")).leftJustified(30, u' ', true));
    // Only the printed quantity is rounded to a whole number; the total above uses the full one,
    // so 2.5 prints as 2 but multiplies as 2.5.
    RELATORIO.ImpVal(Linha, 68, qtd.roundHalfEven(0), QStringLiteral("#####0"));
    RELATORIO.ImpVal(Linha, 77, ArredondarDinheiro(liquido), QStringLiteral("#,##0.00"));
    RELATORIO.ImpVal(Linha, 87, total, QStringLiteral("##,##0.00"));
    total_ += total;
    ++Registros;
    ++Linha;
}

void RelComissaoTecnico::linhasFinais()
{
    regua(Linha);
    RELATORIO.ImpVal(Linha + 1, 86, total_, reloficina::MascaraValor());
    Linha += 2;
}

// ------------------------------------------------------------ invoiced orders

void RelComissaoSaida::preparar()
{
    RelatorioDoTecnico::preparar();
    // This report keeps its amounts and its count in totais_; total_ of the base stays at zero
    // here.
    totais_ = {};
}

// The payment form, species and object joins supply no columns, but they decide which orders
// appear: one without a matching row in any of them is left out. Removing a join can therefore
// change the totals.
QList<ConsultaRelatorio> RelComissaoSaida::consultas() const
{
    return {{QStringLiteral(
                 "SELECT OS.NUMERO, OS.SAIDA, C.RAZAO, A.DESCRICAO AS NOME_ATENDIMENTO, OS.TOTAL_SERVICO, "
                 "OS.TOTAL_PRODUTO, OS.TOTAL_DESCONTO FROM OS JOIN CLIENTE C ON C.CLIENTE = OS.CLIENTE "
                 "JOIN FORMAPGTO F ON F.FORMAPGTO = OS.FORMAPGTO JOIN ESPECIE E ON E.ESPECIE = OS.ESPECIE "
                 "JOIN ATENDIMENTO A ON A.ATENDIMENTO = OS.ATENDIMENTO JOIN OBJETO O ON O.OBJETO = OS.OBJETO "
                 "WHERE OS.EMPRESA = :EMPRESA AND OS.TECNICO = :TECNICO AND OS.SITUACAO = 'S' "
                 "AND OS.SAIDA BETWEEN :INICIO AND :FINAL ORDER BY OS.SAIDA, OS.NUMERO"),
             parametrosTecnico()}};
}

void RelComissaoSaida::cabecalhoPagina(int pagina)
{
    // The billing headings are wider than the 96-column rule, hence the condensed style.
    cabecalhoOficina(pagina, true, {{QStringLiteral("CONSULTOR : ") + nome_, Estilo::Negrito}});
}

void RelComissaoSaida::detalhe(const ReportRow &row)
{
    // Building the line also adds the order to totais_, so it must be called exactly once per row.
    imprimir(LinhaFaturamentoOS(row, totais_), Linha);
    ++Registros;
    ++Linha;
}

void RelComissaoSaida::linhasFinais()
{
    regua(Linha);
    FimFaturamentoOS(RELATORIO, Linha + 1, totais_);
    Linha += 2;
}
