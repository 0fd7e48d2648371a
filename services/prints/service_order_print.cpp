/*
 * Prints a service order as a text report with a repeated page heading. ImprimirOrdemServico
 * copies the order from the module, LerDadosImpressaoOS adds what the database holds about it, and
 * Emitir_OS lays all of it out from those values alone. The position on the page is one variable,
 * L, shared with the new-page handler: the handler writes the heading and sets L back to the first
 * body line. Code that starts a page must therefore place its next output by L and not by a line
 * number worked out earlier.
 */
#include "service_order_print.h"

#include "services/data/service_data_module.h"

#include "sales/order_form_records.h"
#include "sales/prints/order_print_frame.h"

#include "core/data/connection.h"
#include "core/data/named_statement.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"

using namespace impressao_pedido;
using namespace sql_nomeado;

namespace {

// Last line on which a body row may start. The page has 66 lines, and the few left over take the
// closing rule and total of a block.
constexpr int kUltimaLinha = 63;
// The heading uses lines up to 15, so the body starts right below it. A line added to the heading
// means moving this too.
constexpr int kPrimeiraLinhaCorpo = 16;

QString regra() { return linhaDe(QLatin1Char('-'), 96); }

// Writes the heading at fixed positions and does not touch L; the handler that calls it does that
// afterwards.
void RELATORIONewPage(TextReport &rel, const DadosImpressaoOS &d, int pagina)
{
    const OrdemCarregada &o = d.ordem;
    const EmpresaImpressao &e = d.empresa;
    const ClienteImpressao &c = d.cliente;
    rel.ImpF(1, 1, o.nomeAtendimento + QLatin1Char(' ') + fmt(QStringLiteral("###,##0"), Decimal(o.numero)), N | E);
    rel.ImpF(1, 50, d.homepage, N);
    rel.Imp(2, 1, regra());
    rel.Imp(3, 1, l(e.fantasia, 65));
    rel.Imp(3, 78, QStringLiteral("Emissao: ") + l(data(d.agora.date()), 10));
    rel.Imp(4, 1, QStringLiteral("CNPJ :") + e.cnpj);
    // The label takes columns 78 to 86, so ten characters of the user name end exactly at the
    // page's last column, 96.
    rel.Imp(4, 78, QStringLiteral("Usuario: ") + d.usuario.left(10));
    rel.Imp(5, 1, l(e.endereco, 40) + QLatin1Char(' ') + e.bairro + QLatin1Char(',') + e.numero);
    rel.Imp(5, 78, QStringLiteral("   Hora: ") + r(d.agora.time().toString(QStringLiteral("hh:mm:ss")), 8));
    rel.Imp(6, 1, l(e.nomeCidade, 40) + QStringLiteral(" FONE...:(") + e.ddd + QLatin1Char(')') + e.fone);
    rel.Imp(6, 78, QStringLiteral(" Pagina: ") + z(pagina, 3));
    rel.Imp(7, 1, regra());
    rel.Imp(8, 1, QStringLiteral("Cliente..: ") + z(o.cliente, 5) + QLatin1Char('-') + l(o.nomeCliente, 40));
    // As on the HTML page, anything but "F" prints the CNPJ.
    if (c.pessoa.toUpper() == QLatin1String("F"))
        rel.Imp(8, 65, QStringLiteral("CPF......: ") + l(c.cpf, 18));
    else
        rel.Imp(8, 65, QStringLiteral("CNPJ.....: ") + l(c.cnpj, 18));
    rel.Imp(9, 1, QStringLiteral("Contato..: ") + l(d.contato, 40));
    rel.Imp(9, 65, QStringLiteral("Fone.....: ") + l(c.fonei, 25));
    rel.Imp(10, 1, QStringLiteral("Endereco.: ") + c.endereco + QLatin1Char(',') + c.numero);
    rel.Imp(10, 65, QStringLiteral("Bairro...: ") + l(c.bairro, 25));
    rel.Imp(11, 1, QStringLiteral("Cidade...: ") + l(c.nomeCidade + QLatin1Char('-') + c.uf, 30).left(30));
    rel.Imp(11, 65, QStringLiteral("CEP......: ") + l(d.cep, 12));
    rel.ImpF(12, 1, QStringLiteral("Consultor: ") + o.nomeTecnico, N);
    rel.ImpF(12, 65, o.nomeSituacao, N | E);
    // Zero stands for an order without a task, and the label is then left out as well.
    if (d.tarefa != 0)
        rel.ImpF(12, 84, QStringLiteral("Tarefa:") + QString::number(d.tarefa), N);
    rel.Imp(13, 1, regra());
    rel.ImpF(15, 1, QStringLiteral("ID:") + l(o.identificacao, 30), N);
    rel.ImpF(15, 32, l(o.nomeObjeto, 25) + QStringLiteral(" MARCA:") + l(d.marcaObjeto, 10) + QStringLiteral(" MODELO:") +
                         l(d.modeloObjeto, 10),
             N);
}

} // namespace

// The discount as a percentage of the subtotal. With 15 off 200 it is 1500 / 200 = 7.5. No
// discount, or a subtotal of zero, gives zero, which also keeps the division from a zero divisor.
Decimal SomasImpressaoOS::percentual() const
{
    if (desconto() <= Decimal() || subtotal() == Decimal())
        return Decimal();
    return (desconto() * Decimal(100)).divide(subtotal(), 6);
}

// Adds gross amounts and discounts separately, taking the discount as an amount per unit. A
// quantity of 3 at 10.00 with a discount of 1.00 adds 30.00 and 3.00, and the block's net total
// prints 27.00. The lines' own total fields are not used here.
SomasImpressaoOS SomarImpressaoOS(const OrdemCarregada &o)
{
    SomasImpressaoOS s;
    for (const LinhaOSCarregada &l : o.servicos) {
        s.servicos += l.qtd * l.valor;
        s.descontoServicos += l.qtd * l.desconto;
    }
    for (const LinhaOSCarregada &l : o.produtos) {
        s.produtos += l.qtd * l.valor;
        s.descontoProdutos += l.qtd * l.desconto;
    }
    return s;
}

int TarefaDaOS(Connection &c, int os) { return ConsultarTarefaDaOS(c, EmpresaAtual, os); }

// Lists the instalments of the order's receivables with what is still open on each. COALESCE is
// needed because a null received amount would make the difference null: 100 with nothing received
// stays 100, with 30 received it is 70. An instalment paid in full is still listed, with zero. The
// LEFT JOINs keep instalments that have no bank or whose order has no payment form.
std::vector<ParcelaOS> ParcelasDaOS(Connection &c, int empresa, int os)
{
    auto q = abrir(c,
                   QStringLiteral("SELECT R.TITULO, RP.FATURA, RP.DIAS, RP.VALOR - COALESCE(RP.VALOR_RECEBIDO, 0) AS ABERTO, "
                                  "RP.VENCIMENTO, RP.PARCELA, FP.PARCELAS, B.NOME AS NOME_BANCO FROM RECEBER R "
                                  "JOIN RECEBER_PARCELA RP ON RP.RECEBER = R.RECEBER "
                                  "LEFT JOIN OS O ON O.EMPRESA = R.EMPRESA AND O.NUMERO = R.OS "
                                  "LEFT JOIN FORMAPGTO FP ON FP.FORMAPGTO = O.FORMAPGTO "
                                  "LEFT JOIN BANCO B ON B.BANCO = RP.BANCO "
                                  "WHERE R.EMPRESA = :EMPRESA AND R.OS = :OS ORDER BY RP.FATURA"),
                   {{"EMPRESA", empresa}, {"OS", os}});
    std::vector<ParcelaOS> v;
    v.reserve(size_t(q->RecordCount()));
    // Rows of this result are counted from 0, unlike the record numbers of the form's datasets,
    // which start at 1.
    for (int r = 0; r < q->RecordCount(); ++r) {
        ParcelaOS p;
        p.titulo = texto(*q, "TITULO", r);
        p.fatura = inteiro(*q, "FATURA", r);
        p.dias = inteiro(*q, "DIAS", r);
        p.valor = decimal(*q, "ABERTO", r);
        p.vencimento = dbvalue::toDate(q->value(QStringLiteral("VENCIMENTO"), r));
        p.parcela = inteiro(*q, "PARCELA", r);
        // The number after the slash comes from the order's payment form; it is not a count of the
        // rows found.
        p.parcelas = inteiro(*q, "PARCELAS", r);
        p.nomeBanco = texto(*q, "NOME_BANCO", r);
        v.push_back(p);
    }
    return v;
}

// Gathers everything the print needs before a line is written. A lookup that finds no row leaves
// its fields empty and the print goes on.
DadosImpressaoOS LerDadosImpressaoOS(Connection &c, const OrdemCarregada &ordem)
{
    DadosImpressaoOS d;
    d.ordem = ordem;
    // The lookups from here to the commit share one read transaction.
    TransactionScope tx(c, TransactionScope::Modo::Leitura);
    d.empresa = LerEmpresaImpressao(c);
    LinhaLida e(c, QStringLiteral("SELECT HOMEPAGE FROM EMPRESA WHERE EMPRESA = :EMPRESA"));
    if (e.p("EMPRESA", EmpresaAtual).abrir())
        d.homepage = e.t("HOMEPAGE");
    d.cliente = LerClienteImpressao(c, ordem.cliente);
    LinhaLida k(c, QStringLiteral("SELECT CONTATO, CEP FROM CLIENTE WHERE CLIENTE = :CLIENTE"));
    if (k.p("CLIENTE", ordem.cliente).abrir()) {
        d.contato = k.t("CONTATO");
        d.cep = k.t("CEP");
    }
    LinhaLida ob(c, QStringLiteral("SELECT MARCA, MODELO FROM OBJETO WHERE OBJETO = :OBJETO"));
    if (ob.p("OBJETO", ordem.objeto).abrir()) {
        d.marcaObjeto = ob.t("MARCA");
        d.modeloObjeto = ob.t("MODELO");
    }
    d.tarefa = TarefaDaOS(c, ordem.numero);
    d.parcelas = ParcelasDaOS(c, EmpresaAtual, ordem.numero);
    tx.commit();
    d.usuario = UsuarioAtual;
    // Taken once, so every page of the print shows the same date and time.
    d.agora = QDateTime::currentDateTime();
    return d;
}

void ConfigurarRelatorioOS(TextReport &rel)
{
    rel.TamanhoQteLinhas = 66;
    rel.TamanhoQteColunas = 96;
    rel.OpcoesPreview.CaptionPreview = QStringLiteral("Ordem de Serviços");
    rel.TitulodoRelatorio = QStringLiteral("Ordem de Serviços");
}

void Emitir_OS(TextReport &rel, const DadosImpressaoOS &d)
{
    const OrdemCarregada &o = d.ordem;
    int L = kPrimeiraLinhaCorpo;
    // Set before the report is opened, so that a page started by the opening gets its heading too.
    // L is captured by reference because the reset has to reach the code that is printing.
    rel.OnNewPage = [&rel, &d, &L](int pagina) {
        RELATORIONewPage(rel, d, pagina);
        L = kPrimeiraLinhaCorpo;
    };
    ConfigurarRelatorioOS(rel);
    AbrirImpressaoPedido(rel);
    auto pagina = [&] {
        if (L > kUltimaLinha)
            rel.Novapagina();
    };
    const SomasImpressaoOS s = SomarImpressaoOS(o);
    const QString din = QStringLiteral("###,##0.00");

    // Prints one table of lines, services or products, and nothing at all for an empty list. The
    // heading needs three lines and a first row below it: at L = 60 it takes 60 to 62 and the row
    // gets 63, while at 61 the whole block moves to a new page.
    auto bloco = [&](const std::vector<LinhaOSCarregada> &linhas, const char *titulo, const Decimal &liquido) {
        if (linhas.empty())
            return;
        // the block's heading stays with its first line
        if (L + 3 > kUltimaLinha)
            rel.Novapagina();
        rel.Imp(L, 1, regra());
        rel.ImpF(L + 1, 1, QString::fromLatin1(titulo), N);
        rel.Imp(L + 2, 1, regra());
        L += 3;
        for (const LinhaOSCarregada &x : linhas) {
            pagina();
            rel.Imp(L, 1, z(x.codigo, 5));
            // the condensed description keeps to its cells, up to the quantity's column
            rel.ImpF(L, 7, impressao_pedido::d(x.descricao, 41).left(41), C17);
            rel.Imp(L, 48, r(fmt(QStringLiteral("##0.000"), x.qtd), 7));
            rel.Imp(L, 57, r(fmt(QStringLiteral("##,##0.00"), x.valor), 9));
            rel.Imp(L, 68, r(fmt(QStringLiteral("##0.00"), x.percentualDesconto), 6) + QLatin1Char('%'));
            rel.Imp(L, 77, r(fmt(QStringLiteral("##,##0.00"), x.valorComDesconto), 9));
            rel.Imp(L, 87, r(fmt(din, x.total), 10));
            ++L;
        }
        rel.Imp(L, 1, regra());
        rel.ImpVal(L + 1, 87, liquido, din, N);
        L += 2;
    };
    // The net total is the gross sum less the discounts of the same kind of line.
    bloco(o.servicos, "Cod.  Servico                                      QTD      Valor Desconto  V.Liquido      Total",
          s.servicos - s.descontoServicos);
    bloco(o.produtos, "Cod.  Produto                                      QTD      Valor Desconto  V.Liquido      Total",
          s.produtos - s.descontoProdutos);

    const QString borda = QStringLiteral("+---------+-------+-------+--------+-----------+-----------+-----------+----------------+");
    rel.Imp(L + 1, 5, borda);
    rel.Imp(L + 2, 5, QStringLiteral("|Titulo   |Fatura |Parcela|Prazo   |Valor      |Vencimento | Dia       |Cobranca        |"));
    rel.Imp(L + 3, 5, borda);
    L += 4;
    for (const ParcelaOS &p : d.parcelas) {
        pagina();
        // The empty frame is printed first and the values are then placed between its bars. The
        // widths match the gaps: the title's nine digits fill columns 6 to 14, and the days with
        // their word fill 32 to 39. Changing a column means changing the border, this frame and
        // the positions together.
        rel.Imp(L, 5, QStringLiteral("|         |       |       |        |           |           |           |                |"));
        rel.Imp(L, 6, z(p.titulo, 9));
        rel.Imp(L, 16, z(p.fatura, 7));
        // Instalment number and count, such as "02/03".
        rel.Imp(L, 26, z(p.parcela, 2) + QLatin1Char('/') + z(p.parcelas, 2));
        rel.Imp(L, 32, r(QString::number(p.dias), 3) + QStringLiteral(" dias"));
        rel.ImpVal(L, 41, p.valor, QStringLiteral("###,###0.00"));
        rel.Imp(L, 54, data(p.vencimento));
        // The weekday is cut to the 11 columns between its bars.
        rel.Imp(L, 65, DiaSemana(p.vencimento).left(11));
        if (!p.nomeBanco.isEmpty())
            rel.Imp(L, 77, p.nomeBanco.left(15));
        ++L;
    }
    pagina();
    rel.Imp(L, 5, borda);

    if (L + 9 > kUltimaLinha) {
        rel.Imp(kUltimaLinha, 1, regra());
        rel.Novapagina();
    }
    auto valor = [&](const Decimal &v) { return r(fmt(din, v), 12); };
    rel.ImpF(L + 1, 1, o.nomeFormaPgto, N | E);
    rel.ImpF(L + 2, 1, o.nomeEspecie, N | E);
    rel.Imp(L + 4, 1, QStringLiteral("Total de Servicos.: ") + valor(s.servicos));
    rel.Imp(L + 4, 54, QStringLiteral("Data/Hora Entrega ____/____/______ ___:___"));
    rel.Imp(L + 5, 1, QStringLiteral("Total de Produtos.: ") + valor(s.produtos));
    rel.ImpF(L + 6, 1, QStringLiteral("Substotal.........: ") + valor(s.subtotal()), N);
    rel.Imp(L + 7, 1, QStringLiteral("Desconto..........: ") + valor(s.desconto()));
    // The same discount as the amount beside it, as a share of the subtotal.
    rel.ImpF(L + 7, 34, QStringLiteral(" =>") + r(fmt(QStringLiteral("##0.00"), s.percentual()), 6) + QLatin1Char('%'), N);
    rel.Imp(L + 7, 54, linhaDe(QLatin1Char('_'), 42));
    // From here the amounts are the order's own fields, while those above were summed from the
    // lines.
    rel.Imp(L + 8, 1, QStringLiteral("Entrada...........: ") + valor(o.totalEntrada));
    rel.Imp(L + 8, 54, QStringLiteral("       Assinatura do cliente.          "));
    rel.Imp(L + 9, 1, QStringLiteral("Total.............: "));
    rel.ImpVal(L + 9, 23, o.totalCalculado, din, N);
    L += 10;

    // Each note line takes one printed line. It starts in column 3 and is cut at 94 characters to
    // end at column 96; the rest is not carried over to another line.
    for (const QString &linha : o.anotacoes()) {
        pagina();
        rel.Imp(L, 3, linha.left(94));
        ++L;
    }
    // the control block stays whole on one page
    if (L + 5 > kUltimaLinha)
        rel.Novapagina();
    rel.Imp(L + 2, 1, QStringLiteral("----------------------------------------[CONTROLE INMETRO]--------------------------------------"));
    rel.ImpF(L + 3, 1, QStringLiteral("NUMERO CONTROLE INMETRO..:") + o.numeroInmetro, N);
    rel.ImpF(L + 4, 1, QStringLiteral("NUMERO SELO REPARADO.....:") + o.seloReparado, N);
    rel.ImpF(L + 5, 1, QStringLiteral("NUMERO DO LACRE DE SAIDA.:") + o.lacreSaida, N);
    // The handler refers to L and d, and the report lives on in the caller, which still has to
    // close it. Removing the handler here keeps a later page event from using a variable that is
    // gone.
    rel.OnNewPage = nullptr;
}

void ImprimirOrdemServico(Connection &c, TDMServico &m)
{
    // Declared outside the block so that the report can be closed after AguardeProcessando has
    // ended.
    TextReport RELATORIO;
    {
        AguardeProcessando aguarde;
        // The data is read completely before Emitir_OS starts, so a database error leaves the
        // report unopened. The exception goes up to mostrandoErro, which shows it.
        Emitir_OS(RELATORIO, LerDadosImpressaoOS(c, OrdemDoModulo(m)));
    }
    RELATORIO.Fechar();
}
