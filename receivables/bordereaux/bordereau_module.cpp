/*
 * Data side of the bordereau: loading, calculating, saving, deleting and printing it. A stored
 * item is little more than a bordereau number and a bill number; calcularItem looks up the rest
 * whenever a row is calculated, and CalcularItemBordero works out the amounts for both the grid
 * and the printout. AbrirBordero must load the datasets before they are edited and passed to
 * Grava. Grava and Excluir keep three tables in step within one transaction: the header, its items
 * and the BORDERO mark on the instalments. Printing takes a separate path, from LerDadosBordero to
 * ImprimirBordero, without using the datasets.
 */
#include "bordereau_module.h"

#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/forms/register_form.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/report/text_report.h"
#include "titles/settlement_common.h"

#include <QDateTime>

namespace
{

// Pads with zeros on the left: 37 in a width of 5 gives "00037".
QString zeros(long long n, int largura) { return PadL(QString::number(n), largura, QLatin1Char('0')); }

// These three read a database NULL as zero or empty text. The queries here use LEFT JOINs, so a
// title without a customer, species or payment plan brings NULLs in those columns.
Decimal decimal(const QVariant &v) { return dbvalue::isNull(v) ? Decimal() : dbvalue::toDecimal(v); }
int inteiro(const QVariant &v) { return dbvalue::isNull(v) ? 0 : int(dbvalue::toInt(v)); }
QString texto(const QVariant &v) { return dbvalue::isNull(v) ? QString() : dbvalue::toString(v).trimmed(); }

// the instalment of the working company with its title, customer, species and plan
const QString kFatura = QStringLiteral(
    "SELECT R.EMPRESA, R.CLIENTE, C.RAZAO, R.EMISSAO, P.PARCELA, F.PARCELAS, E.DESCRICAO AS ESPECIE, F.JURO_MORA, "
    "P.VALOR, P.VALOR_RECEBIDO, P.VENCIMENTO, P.VALOR_DESCONTO FROM RECEBER_PARCELA P "
    "JOIN RECEBER R ON R.RECEBER = P.RECEBER LEFT JOIN CLIENTE C ON C.CLIENTE = R.CLIENTE "
    "LEFT JOIN ESPECIE E ON E.ESPECIE = R.ESPECIE LEFT JOIN FORMAPGTO F ON F.FORMAPGTO = R.PLANO "
    "WHERE R.EMPRESA = :EMPRESA AND P.FATURA = :FATURA");

} // namespace

ValoresItemBordero CalcularItemBordero(const Decimal &valor, const Decimal &recebido, const Decimal &desconto,
                                       const Decimal &juroMora, const QDate &vencimento, const QDate &hoje)
{
    ValoresItemBordero v;
    // Interest is charged on what is still open, so the amount received comes off before
    // JurosAtraso is called.
    v.valor = valor - recebido;
    v.atraso = DiasAtraso(vencimento, hoje);
    // The discount is granted up to the due date; from the first day of delay it is zero.
    v.desconto = v.atraso > 0 ? Decimal() : desconto;
    v.juros = JurosAtraso(v.valor, juroMora, v.atraso);
    v.total = v.valor + v.juros - v.desconto;
    return v;
}

// Sets up the queries and the calculated fields. WhereAll on the header makes an update look for
// the row by its old column values, so a row changed meanwhile by another user is not matched, and
// Grava has a message for that case.
TDMFinanceiro::TDMFinanceiro(Connection &c)
    : SQL_BORDERO(&c), DSP_BORDERO(&SQL_BORDERO, UpdateMode::WhereAll), BORDERO(&DSP_BORDERO), SQL_ITEM(&c),
      DSP_ITEM(&SQL_ITEM), ITEM(&DSP_ITEM), SQL_FATURA(&c), SQL_COBRADOR(&c), conn_(c)
{
    SQL_BORDERO.setSQL(QStringLiteral("SELECT * FROM BORDERO WHERE EMPRESA = :EMPRESA AND BORDERO = :BORDERO"));
    DSP_BORDERO.tableName = QStringLiteral("BORDERO");
    BORDERO.Name = QStringLiteral("BORDERO");
    BORDERO.AddCalculatedField(QStringLiteral("NOME_COBRADOR"), FieldType::String, 50);
    BORDERO.OnCalcFields = [this](ClientDataSet &ds) { calcularBordero(ds); };
    // BORDERO_ITEM is read by number alone, so the company is checked through the header. If the
    // working company has no such header, the subquery yields NULL and no item matches.
    SQL_ITEM.setSQL(QStringLiteral("SELECT * FROM BORDERO_ITEM WHERE BORDERO = (SELECT B.BORDERO FROM BORDERO B "
                                   "WHERE B.EMPRESA = :EMPRESA AND B.BORDERO = :BORDERO)"));
    DSP_ITEM.tableName = QStringLiteral("BORDERO_ITEM");
    ITEM.Name = QStringLiteral("ITEM");
    // Name, type and size of the fields that calcularItem fills. The sizes of the text fields are
    // the lengths it cuts the values to, so change both together.
    struct Calculado {
        const char *nome;
        FieldType tipo;
        int tamanho;
    };
    const Calculado calculados[] = {{"EMPRESA", FieldType::Integer, 0},   {"CLIENTE", FieldType::String, 5},
                                    {"RAZAO", FieldType::String, 50},     {"EMISSAO", FieldType::Date, 0},
                                    {"ESPECIE", FieldType::String, 30},   {"PARCELA", FieldType::String, 5},
                                    {"VENCIMENTO", FieldType::Date, 0},   {"VALOR", FieldType::Decimal, 18},
                                    {"JUROS", FieldType::Decimal, 18},    {"DESCONTO_ATE_VENCIMENTO", FieldType::Decimal, 18},
                                    {"TOTAL", FieldType::Decimal, 18},    {"ATRASO", FieldType::Integer, 0}};
    for (const Calculado &k : calculados)
        ITEM.AddCalculatedField(QString::fromLatin1(k.nome), k.tipo, k.tamanho, k.tipo == FieldType::Decimal ? 2 : 0);
    ITEM.OnCalcFields = [this](ClientDataSet &ds) { calcularItem(ds); };
    SQL_FATURA.setSQL(kFatura);
    SQL_COBRADOR.setSQL(QStringLiteral("SELECT NOME FROM COBRADOR WHERE COBRADOR = :COBRADOR"));
}

// Fills the collector's name for the header. No code, code 0 and an unknown code all give an empty
// name.
void TDMFinanceiro::calcularBordero(ClientDataSet &ds)
{
    const Field &cobrador = ds.FieldByName(QStringLiteral("COBRADOR"));
    QString nome;
    if (!cobrador.IsNull() && cobrador.AsInteger() != 0 && AbrirConsultaSQL(SQL_COBRADOR, {cobrador.AsInteger()}))
        nome = texto(SQL_COBRADOR.value(QStringLiteral("NOME")));
    ds.FieldByName(QStringLiteral("NOME_COBRADOR")).setAsString(nome.left(50));
}

// Completes an item from its bill number and records in faturaEncontrada_ whether the bill exists
// in the working company. The flag is overwritten for each row calculated, so it speaks for the
// latest one only.
void TDMFinanceiro::calcularItem(ClientDataSet &ds)
{
    const Field &fatura = ds.FieldByName(QStringLiteral("FATURA"));
    faturaEncontrada_ = false;
    // Without a bill the calculated fields are left unfilled, and CalcularTotal skips such a row's
    // null total.
    if (fatura.IsNull() || fatura.AsInteger() == 0 || !AbrirConsultaSQL(SQL_FATURA, {EmpresaAtual, fatura.AsInteger()}))
        return;
    faturaEncontrada_ = true;
    auto v = [&](const char *c) { return SQL_FATURA.value(QString::fromLatin1(c)); };
    const ValoresItemBordero k =
        CalcularItemBordero(decimal(v("VALOR")), decimal(v("VALOR_RECEBIDO")), decimal(v("VALOR_DESCONTO")),
                            decimal(v("JURO_MORA")), dbvalue::toDate(v("VENCIMENTO")), QDate::currentDate());
    // A field name mistyped here is not noticed by the compiler; it must be one of the calculated
    // fields set up in the constructor.
    auto put = [&](const char *c, const QVariant &x) { ds.FieldByName(QString::fromLatin1(c)).setValue(x); };
    put("EMPRESA", inteiro(v("EMPRESA")));
    put("CLIENTE", QString::number(inteiro(v("CLIENTE"))));
    put("RAZAO", texto(v("RAZAO")).left(50));
    put("EMISSAO", dbvalue::toDate(v("EMISSAO")));
    put("ESPECIE", texto(v("ESPECIE")).left(30));
    put("PARCELA", ParcelaDeParcelas(inteiro(v("PARCELA")), inteiro(v("PARCELAS"))).left(5));
    put("VENCIMENTO", dbvalue::toDate(v("VENCIMENTO")));
    put("VALOR", QVariant::fromValue(k.valor));
    // Interest and total are each rounded to the two decimals of their fields, half up. For 100.00
    // open and interest of 0.125, the grid shows 0.13 and 100.13.
    put("JUROS", QVariant::fromValue(k.juros.roundHalfUp(2)));
    put("DESCONTO_ATE_VENCIMENTO", QVariant::fromValue(k.desconto));
    put("TOTAL", QVariant::fromValue(k.total.roundHalfUp(2)));
    put("ATRASO", k.atraso);
}

// Loads header and items of the working company and answers whether the header exists. If it does
// not, the items are opened with number 0, so ITEM is open and cleared of the previous list either
// way.
bool TDMFinanceiro::AbrirBordero(int bordero)
{
    const bool achou = AbrirConsulta(SQL_BORDERO, BORDERO, {EmpresaAtual, bordero});
    AbrirConsulta(SQL_ITEM, ITEM, {EmpresaAtual, achou ? bordero : 0});
    return achou;
}

// Despite its name this takes the next number, and each call uses one up. To show the last number
// use MostraUltimo, which only reads.
int TDMFinanceiro::Ultimo() { return int(ProximoValorGerador(conn_, QStringLiteral("GEN_BORDERO"))); }

// The highest saved number of the working company. MAX over no rows still returns one row holding
// NULL, which inteiro turns into 0.
int TDMFinanceiro::MostraUltimo()
{
    ::Query q(&conn_);
    q.setSQL(QStringLiteral("SELECT MAX(BORDERO) AS ULTIMO FROM BORDERO WHERE EMPRESA = :EMPRESA"));
    return AbrirConsultaSQL(q, {EmpresaAtual}) ? inteiro(q.value(QStringLiteral("ULTIMO"))) : 0;
}

// Saves the datasets and marks the instalments, all or nothing. Errors leave as exceptions; the
// form catches DbError and shows it.
void TDMFinanceiro::Grava()
{
    // Rows still being edited are posted first, and outside the retry, because posting belongs to
    // memory and must happen once.
    if (BORDERO.State() == DataSetState::Edit || BORDERO.State() == DataSetState::Insert)
        BORDERO.Post();
    if (ITEM.State() == DataSetState::Edit || ITEM.State() == DataSetState::Insert)
        ITEM.Post();
    const int bordero = int(BORDERO.FieldByName(QStringLiteral("BORDERO")).AsInteger());
    // The block may run again after a conflict, so it opens its own transaction on each run and
    // holds just the steps that have to be repeated together.
    RepetirEmConflito(conn_, [&] {
        TransactionScope tx(conn_);
        AplicarNaTransacao(BORDERO, QStringLiteral("Borderô alterado por outro usuário !"));
        // The items go in before the UPDATE below, which finds the bills to mark by reading
        // BORDERO_ITEM from the database.
        AplicarNaTransacao(ITEM, QStringLiteral("Fatura já incluída no borderô !"));
        // every listed instalment of the working company takes the number
        Query &marca = conn_.prepared(QStringLiteral(
            "UPDATE RECEBER_PARCELA P SET P.BORDERO = :BORDERO WHERE P.FATURA IN (SELECT I.FATURA FROM BORDERO_ITEM I "
            "WHERE I.BORDERO = :ITEM_BORDERO) AND EXISTS (SELECT 1 FROM RECEBER R WHERE R.RECEBER = P.RECEBER AND "
            "R.EMPRESA = :EMPRESA)"));
        // The same number goes to two parameters: one is the mark to write, the other selects the
        // items.
        marca.setParam(QStringLiteral("BORDERO"), bordero);
        marca.setParam(QStringLiteral("ITEM_BORDERO"), bordero);
        marca.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
        ExecutarAguardando(marca);
        tx.commit();
    });
}

// Deletes a bordereau of the working company and frees its instalments. Answers false if there is
// no such bordereau, and then the open datasets are left alone.
bool TDMFinanceiro::Excluir(int bordero)
{
    const bool feito = RepetirEmConflito(conn_, [&] {
        TransactionScope tx(conn_);
        Query &cab = conn_.prepared(
            QStringLiteral("DELETE FROM BORDERO WHERE EMPRESA = :EMPRESA AND BORDERO = :BORDERO"));
        cab.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
        cab.setParam(QStringLiteral("BORDERO"), bordero);
        // Deleting the header first doubles as the check of the company. The DELETE on
        // BORDERO_ITEM below filters by number alone and relies on this test having passed.
        if (cab.ExecSQL() == 0)
            return false;
        // The mark is set to NULL rather than 0, so the instalments again belong to no bordereau.
        Query &marcas = conn_.prepared(QStringLiteral(
            "UPDATE RECEBER_PARCELA P SET P.BORDERO = NULL WHERE P.BORDERO = :BORDERO AND EXISTS (SELECT 1 FROM "
            "RECEBER R WHERE R.RECEBER = P.RECEBER AND R.EMPRESA = :EMPRESA)"));
        marcas.setParam(QStringLiteral("BORDERO"), bordero);
        marcas.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
        ExecutarAguardando(marcas);
        Query &itens = conn_.prepared(QStringLiteral("DELETE FROM BORDERO_ITEM WHERE BORDERO = :BORDERO"));
        itens.setParam(QStringLiteral("BORDERO"), bordero);
        itens.ExecSQL();
        tx.commit();
        return true;
    });
    // The datasets are cleared only after the commit; they would otherwise still show the deleted
    // rows.
    if (feito)
        AbrirBordero(0);
    return feito;
}

// Counts the rows and adds up their totals by walking the dataset. A row whose bill was not found
// is counted but adds nothing: totals of 100.00, null and 50.50 give 3 and 150.50. A closed
// dataset gives 0 and zero.
std::pair<int, Decimal> TDMFinanceiro::CalcularTotal()
{
    int quantidade = 0;
    Decimal total;
    if (!ITEM.Active())
        return {0, total};
    // The walk moves the current row, which the grid also uses, so its position is kept and
    // restored. Record numbers run from 1; in an empty list there is no position to go back to.
    const int atual = ITEM.RecNo();
    for (int r = 1; r <= ITEM.RecordCount(); ++r) {
        ITEM.setRecNo(r);
        ++quantidade;
        const Field &t = ITEM.FieldByName(QStringLiteral("TOTAL"));
        if (!t.IsNull())
            total += t.AsDecimal();
    }
    if (atual > 0 && atual <= ITEM.RecordCount())
        ITEM.setRecNo(atual);
    return {quantidade, total};
}

// Reads a saved bordereau for printing, its lines sorted by customer name and due date. An unknown
// number gives a result with the number alone and no lines. `hoje` is passed in, so the delay and
// interest depend on that day and not on the clock.
DadosBordero LerDadosBordero(Connection &c, int empresa, int bordero, const QDate &hoje)
{
    DadosBordero d;
    d.bordero = bordero;
    ::Query cab(&c);
    cab.setSQL(QStringLiteral("SELECT B.HISTORICO, B.ANOTACAO, C.NOME FROM BORDERO B LEFT JOIN COBRADOR C ON "
                              "C.COBRADOR = B.COBRADOR WHERE B.EMPRESA = :EMPRESA AND B.BORDERO = :BORDERO"));
    if (!AbrirConsultaSQL(cab, {empresa, bordero}))
        return d;
    d.historico = texto(cab.value(QStringLiteral("HISTORICO")));
    // Unlike the other texts the note is not trimmed, so its indentation and blank lines reach the
    // printout.
    d.anotacao = dbvalue::isNull(cab.value(QStringLiteral("ANOTACAO"))) ? QString()
                                                                         : dbvalue::toString(cab.value(QStringLiteral("ANOTACAO")));
    d.cobrador = texto(cab.value(QStringLiteral("NOME")));
    ::Query q(&c);
    q.setSQL(QStringLiteral(
        "SELECT R.CLIENTE, R.EMPRESA, C.RAZAO, I.FATURA, F.JURO_MORA, E.DESCRICAO AS ESPECIE, P.PARCELA, F.PARCELAS, "
        "P.VALOR_DESCONTO, P.VALOR, P.VALOR_RECEBIDO, P.VENCIMENTO FROM BORDERO_ITEM I "
        "JOIN RECEBER_PARCELA P ON P.FATURA = I.FATURA JOIN RECEBER R ON R.RECEBER = P.RECEBER "
        "LEFT JOIN ESPECIE E ON E.ESPECIE = R.ESPECIE LEFT JOIN CLIENTE C ON C.CLIENTE = R.CLIENTE "
        "LEFT JOIN FORMAPGTO F ON F.FORMAPGTO = R.PLANO WHERE I.BORDERO = :BORDERO AND R.EMPRESA = :EMPRESA "
        "ORDER BY C.RAZAO, P.VENCIMENTO"));
    q.setParam(QStringLiteral("BORDERO"), bordero);
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.Open();
    // The values are taken by position, so these indexes must follow the SELECT list: 4 is
    // JURO_MORA, 8 the discount, 9 the amount, 10 the amount received and 11 the due date. A
    // column inserted in the middle shifts the ones after it.
    for (const Row &r : q.rows()) {
        LinhaBordero l;
        l.cliente = inteiro(r[0]);
        l.empresa = inteiro(r[1]);
        l.razao = texto(r[2]);
        l.fatura = inteiro(r[3]);
        l.especie = texto(r[5]);
        l.parcela = inteiro(r[6]);
        l.parcelas = inteiro(r[7]);
        l.vencimento = dbvalue::toDate(r[11]);
        // Same calculation as in the grid, but here the results stay unrounded; the print formats
        // set the decimals.
        l.valores = CalcularItemBordero(decimal(r[9]), decimal(r[10]), decimal(r[8]), decimal(r[4]), l.vencimento, hoje);
        d.linhas.push_back(std::move(l));
    }
    return d;
}

void ImprimirBordero(TextReport &rel, const DadosBordero &d, const QString &empresaFantasia, const QString &usuario,
                     const QDateTime &agora)
{
    rel.TamanhoQteLinhas = 66;
    rel.TamanhoQteColunas = 96;
    rel.TitulodoRelatorio = QStringLiteral("Bordero de Cobrança");
    rel.OpcoesPreview.Preview = true;
    rel.OpcoesPreview.PreviewZoom = 159;
    const int C = Estilo::Cpi17;
    // Next line to print. The page handler shares it by reference and sets it back to 9, so the
    // loops below carry on under the new headings.
    int linha = 9;
    // Set before Abrir, so that the first page gets its headings as well.
    rel.OnNewPage = [&](int pagina) {
        rel.Imp(1, 1, QString(95, QLatin1Char('-')));
        rel.Imp(2, 1, empresaFantasia);
        rel.Imp(2, 77, QStringLiteral("PAGINA.:") + zeros(pagina, 3));
        rel.Imp(2, 90, agora.time().toString(QStringLiteral("hh:mm")));
        rel.ImpF(3, 1, QStringLiteral("Bordero de Cobrança : ") + zeros(d.bordero, 5), Estilo::Negrito);
        rel.Imp(3, 77, QStringLiteral("EMISSÃO:") + agora.date().toString(QStringLiteral("dd/MM/yyyy")));
        rel.ImpF(4, 1, QStringLiteral("Cobrador :") + d.cobrador, Estilo::Negrito);
        rel.Imp(4, 77, QStringLiteral("USUARIO: ") + usuario);
        rel.ImpF(5, 1, d.historico, Estilo::Negrito);
        rel.Imp(6, 1, QString(96, QLatin1Char('-')));
        rel.ImpF(7, 1,
                 QStringLiteral("CODIGO RAZAO SOCIAL                   EMPRESA   FATURA    ESPECIE        PARCELA     "
                                "VALOR   VENCIMENTO  DESCONTO  ATR    JUROS    TOTAL"),
                 C);
        rel.Imp(8, 1, QString(96, QLatin1Char('-')));
        linha = 9;
    };
    rel.Abrir();
    Decimal somaValor, somaJuros, somaTotal;
    for (const LinhaBordero &l : d.linhas) {
        if (linha > 61)
            rel.Novapagina();
        const ValoresItemBordero &v = l.valores;
        rel.ImpF(linha, 1, zeros(l.cliente, 5) + QLatin1Char('-'), C);
        // The positions count columns of normal width while Cpi17 prints narrower characters, so
        // 35 characters of name fit between columns 5 and 31. The dots lead the eye to the next
        // column.
        rel.ImpF(linha, 5, PadL(l.razao.left(35), 35, QLatin1Char('.'), PadDireita), C);
        rel.ImpF(linha, 31, zeros(l.empresa, 2), C);
        rel.ImpF(linha, 35, zeros(l.fatura, 7), C);
        rel.ImpF(linha, 42, PadL(l.especie.left(15), 15, QLatin1Char(' '), PadDireita), C);
        rel.ImpF(linha, 54, ParcelaDeParcelas(l.parcela, l.parcelas), C);
        rel.ImpVal(linha, 58, v.valor, QStringLiteral("##,##0.00"), C);
        rel.ImpF(linha, 66, l.vencimento.toString(QStringLiteral("dd/MM/yyyy")), C);
        rel.ImpVal(linha, 74, v.desconto, QStringLiteral("#,##0.00"), C);
        rel.ImpF(linha, 80, QString::number(v.atraso), C);
        rel.ImpVal(linha, 83, v.juros, QStringLiteral("#,##0.00"), C);
        rel.ImpVal(linha, 90, v.total, QStringLiteral("##,##0.00"), C);
        // The sums are taken from the unrounded values. Discounts get no sum of their own but are
        // already off the totals: 400.00 less 10.00, and 100.00 plus 2.00 interest, print as
        // 500.00, 2.00 and 492.00.
        somaValor += v.valor;
        somaJuros += v.juros;
        somaTotal += v.total;
        ++linha;
    }
    rel.Imp(linha, 1, QString(96, QLatin1Char('-')));
    ++linha;
    rel.Imp(linha, 1, QStringLiteral("(%1) REGISTROS LISTADOS").arg(d.linhas.size()));
    rel.Imp(linha, 44, QStringLiteral("TOTAL "));
    rel.ImpVal(linha, 58, somaValor, QStringLiteral("##,##0.00"), C);
    rel.ImpVal(linha, 83, somaJuros, QStringLiteral("#,##0.00"), C);
    // the lines' own totals summed: what the collector is to bring back
    rel.ImpVal(linha, 90, somaTotal, QStringLiteral("##,##0.00"), C);
    linha += 3;
    // Splits at the line feed; a carriage return left at the end of a line is removed before
    // printing. Blank lines inside the note are kept, while a note of nothing but blanks prints
    // nothing.
    const QStringList notas = d.anotacao.split(QLatin1Char('\n'));
    if (!d.anotacao.trimmed().isEmpty())
        for (const QString &nota : notas) {
            if (linha > 63) {
                rel.Novapagina();
            }
            rel.ImpF(linha, 1, QString(nota).remove(QLatin1Char('\r')), Estilo::Negrito);
            ++linha;
        }
    // The report is closed while the page handler is still in place, and the handler is removed
    // only afterwards.
    rel.Fechar();
    rel.OnNewPage = nullptr; // it refers to this call's values
}
