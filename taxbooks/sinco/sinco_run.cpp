/*
 * Reads a company's invoices, products and participants for a date range and writes them as the
 * fixed-width audit files, with totals per CFOP for the summary, and separately compares invoice
 * items with the booked values. GerarArquivos drives the run: each step reads its rows through a
 * Selecao, positions it with ir(), and fills one line per row or group inside Arquivos::gravar.
 * The SQL fragments are joined as text, so they share fixed table aliases and trailing separators.
 * Steps write to whichever file was opened last, and Arquivos::concluir must come after all of
 * them. The validation functions write no file and use only Selecao.
 */
#include "taxbooks/sinco/sinco_run.h"

#include "taxbooks/sinco/sinco_records.h"

#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/utils/fixed_record.h"
#include "core/utils/text_routines.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>

namespace Sinco {

using RegistroFixo::CampoInvalido;
using RegistroFixo::Linha;
using RegistroFixo::Registro;

namespace {

// The scaled form of 0.01, one unit at two places, which turns a rate given in percent into a
// factor without a division.
const Decimal kCentesimo = Decimal::fromScaled(1, 2);

// base × rate / 100
Decimal Percentual(const Decimal &base, const Decimal &aliquota) { return base * aliquota * kCentesimo; }

// The rows of one selection of the run, read whole, with their columns by
// name. Every selection takes the company and the range.
class Selecao
{
public:
    // Copies the whole result out of a local query, so the rows outlive it and can be walked more
    // than once. That is how saida_item.txt and saida_compl.txt come from a single read.
    Selecao(Connection &conexao, const QString &sql, const Opcoes &o)
    {
        ::Query q(&conexao);
        q.setSQL(sql);
        // Parameters are bound only when the SQL names them, because some selections use none: the
        // CFOP table read in GerarArquivos has neither company nor dates.
        if (q.FindParam(QStringLiteral("EMPRESA")))
            q.setParam(QStringLiteral("EMPRESA"), o.empresa);
        if (q.FindParam(QStringLiteral("INICIO")))
            q.setParam(QStringLiteral("INICIO"), o.inicio);
        if (q.FindParam(QStringLiteral("FINAL")))
            q.setParam(QStringLiteral("FINAL"), o.fim);
        q.Open();
        // Column names are stored in upper case while v() looks them up exactly as given, so
        // callers must pass upper-case names. Two columns with the same name would leave only the
        // later one reachable, hence the AS aliases in the joins.
        for (int i = 0; i < int(q.fieldDefs().size()); ++i)
            nomes_.insert(q.fieldDefs()[size_t(i)].name.toUpper(), i);
        linhas_ = q.takeRows();
    }
    size_t tamanho() const { return linhas_.size(); }
    // Must be called before any column is read, since atual_ starts null and v() dereferences it.
    // There is no range check; callers loop below tamanho().
    void ir(size_t i) { atual_ = &linhas_[i]; }

    // Finds the column of the current row, asking the name table only the first time a given
    // pointer is seen. A name the SQL does not select raises std::logic_error, which gravar does
    // not catch, so it stops the run without the file and document prefix.
    const QVariant &v(const char *coluna)
    {
        auto it = cache_.find(coluna);
        if (it == cache_.end()) {
            const int i = nomes_.value(QString::fromLatin1(coluna), -1);
            if (i < 0)
                throw std::logic_error(std::string("the SINCO selection has no column ") + coluna);
            it = cache_.emplace(coluna, i).first;
        }
        return (*atual_)[size_t(it->second)];
    }
    // Trimming drops the padding of fixed-length columns, so comparisons and isEmpty() work on the
    // bare text and the record layer does its own filling.
    QString s(const char *c) { return dbvalue::toString(v(c)).trimmed(); }
    long long i(const char *c) { return dbvalue::toInt(v(c)); }
    Decimal d(const char *c) { return dbvalue::toDecimal(v(c)); }
    QDate data(const char *c) { return dbvalue::toDate(v(c)); }
    bool nulo(const char *c) { return dbvalue::isNull(v(c)); }

private:
    QHash<QString, int> nomes_;
    // Keyed by the address of the name, not by its characters. Pass string literals or pointers
    // that stay valid and unchanged: a reused buffer holding another name would return the earlier
    // column. The same literal at two addresses only costs a second entry.
    std::unordered_map<const char *, int> cache_;
    std::vector<Row> linhas_;
    // Points into linhas_, so the rows must not be changed after ir().
    const Row *atual_ = nullptr;
};

// The files of one run: each written whole under a temporary name, all
// taking their names together at the end.
class Arquivos
{
public:
    explicit Arquivos(const QString &pasta) : pasta_(pasta) {}

    // Makes this file the target of each later gravar until the next abrir. Files opened earlier
    // stay in prontos_ and are closed only by concluir, so there is no way back to one of them for
    // more lines.
    void abrir(const char *nome)
    {
        nome_ = QString::fromLatin1(nome);
        // The record is kept by address, so RegistroDoArquivo has to return an object that lives
        // as long as the writing does.
        registro_ = &RegistroDoArquivo(nome_);
        prontos_.push_back(
            std::make_unique<RegistroFixo::ArquivoSaida>(QDir(pasta_).filePath(nome_), registro_->comprimento()));
        nomes_ << nome_;
    }
    // a line of the file just opened; `preencher` sets its fields, and a
    // value that cannot be written is told with the file and the document
    template <typename F>
    void gravar(const QString &documento, F &&preencher)
    {
        // The try block covers the filling as well as the write, so a format function such as
        // ZerosEsquerda or Montante that throws inside `preencher` is reported with its document
        // too.
        try {
            // A fresh line for each record means that a field `preencher` does not set carries
            // nothing over from the line before.
            Linha l = registro_->nova();
            preencher(l);
            prontos_.back()->gravar(registro_->escrever(l));
        } catch (const CampoInvalido &e) {
            // The three-argument arg() replaces all places in one pass, so a percent sign in the
            // document or the reason is not taken for another placeholder. The text reads like
            // "Arquivo saidas.txt, NF 123 (lançamento 45): " and then the reason.
            throw CampoInvalido(QStringLiteral("Arquivo %1, %2: %3").arg(nome_, documento, e.motivo()));
        } catch (const RegistroFixo::ArquivoInvalido &e) { // the write itself failed
            throw RegistroFixo::ArquivoInvalido(QStringLiteral("Arquivo %1, %2: %3").arg(nome_, documento, e.motivo()));
        }
    }
    // every file under its name, then the other names of the sixteen gone
    void concluir()
    {
        // All files are closed before anything is deleted, so an exception while closing leaves
        // the older files of the folder untouched by the loop below.
        for (auto &a : prontos_)
            a->fechar();
        for (const ArquivoSinco &a : ArquivosSinco()) {
            const QString nome = QString::fromLatin1(a.nome);
            // Removes what an earlier run left in the folder for a part not chosen now. A run
            // without the fiscal printer deletes an old ecf.txt and ecf_compl.txt, so the folder
            // does not mix two periods.
            if (!nomes_.contains(nome))
                QFile::remove(QDir(pasta_).filePath(nome));
        }
    }
    const QStringList &nomes() const { return nomes_; }

private:
    QString pasta_;
    QString nome_;
    const Registro *registro_ = nullptr;
    // Held through pointers, so growth of the vector does not move the writers themselves.
    std::vector<std::unique_ptr<RegistroFixo::ArquivoSaida>> prontos_;
    // In the order of opening. It decides what concluir keeps and is the list the caller gets back
    // in Resultado.
    QStringList nomes_;
};

// Names the document in error messages, so every selection passed here must include NF and NUMERO.
QString Documento(Selecao &s)
{
    return QStringLiteral("NF %1 (lançamento %2)").arg(s.i("NF")).arg(s.i("NUMERO"));
}

// the carrier's code, blank when the invoice names none that is registered
QString CodigoTransportador(Selecao &s)
{
    // The code is tested after a left join to the carrier table, so a carrier number on the
    // invoice without a register entry also gives blanks. The 14 blanks match the length of a real
    // code, 3 letters and 11 digits.
    return s.nulo("CADASTRO_TRANSPORTADOR") ? QString(14, QLatin1Char(' '))
                                            : CodigoParticipante("TRA", s.i("CADASTRO_TRANSPORTADOR"));
}

// the fields the files of invoices and items open with
void Cabecalho(Linha &l, Selecao &s)
{
    // Every selection that uses this header must supply MODELO_DOC, SERIE, NF and EMISSAO.
    // MODELO_DOC is the model text from the MODELO table, not the numeric key stored on the
    // invoice.
    l.set("MODELO", ZerosEsquerda(s.s("MODELO_DOC"), 2));
    l.set("SERIE", s.s("SERIE"));
    l.set("NF", s.i("NF"));
    l.set("EMISSAO", s.data("EMISSAO"));
}

// Model 4 is left out here because GerarEcf takes those sales for its own files. A null CANCELADA
// counts as not cancelled, but a null MODELO fails the comparison and drops the invoice. The text
// expects NF_SAIDA under the alias N.
const QString kSaidaFiltro = QStringLiteral(
    "N.EMPRESA = :EMPRESA AND N.MODELO <> 4 AND COALESCE(N.CANCELADA, 'N') <> 'S' AND N.EMISSAO BETWEEN :INICIO AND :FINAL");

// inbound invoices marked for the digital-audit files, regular (their fiscal
// situation: not cancelled, denied or unused), by entry date, of own issue
// or of third parties
QString FiltroEntrada(bool propria)
{
    // The two forms of the last condition exclude each other: a null CONTRA_NOTA falls on the
    // third-party side, so an invoice appears in one set of files only. A null AUDITORIA_DIGITAL
    // counts as marked. The query must name NF_ENTRADA as E.
    return QStringLiteral("E.EMPRESA = :EMPRESA AND COALESCE(E.AUDITORIA_DIGITAL, 'S') = 'S' AND E.SITUACAO_DOCUMENTO IN (0, 1, 6, 7, 8) "
                          "AND E.ENTRADA BETWEEN :INICIO AND :FINAL AND ") +
           (propria ? QStringLiteral("E.CONTRA_NOTA = 'S'") : QStringLiteral("COALESCE(E.CONTRA_NOTA, 'N') <> 'S'"));
}

// Ends in a comma, so the query has to add at least one more column after it. It uses the aliases
// I, P, U and M, of which kProdutoJoin supplies P and U.
const QString kItemColunas = QStringLiteral(
    "I.NUMERO, I.ITEM, I.PRODUTO, I.CFOP, I.QTD, I.VALOR, I.DESCONTO, I.CST_IPI, I.CST_PIS, I.BC_PIS, I.ALIQUOTA_PIS, "
    "I.CST_COFINS, I.BC_COFINS, I.ALIQUOTA_COFINS, P.DESCRICAO, P.CODIGO_NCM, U.DESCRICAO AS MEDIDA, "
    "M.MODELO AS MODELO_DOC, ");
// Left joins keep an item in the file even when its product or unit is not registered; an inner
// join would silently drop the line.
const QString kProdutoJoin = QStringLiteral(
    "LEFT JOIN PRODUTO P ON P.EMPRESA = I.EMPRESA AND P.PRODUTO = I.PRODUTO LEFT JOIN MEDIDA U ON U.MEDIDA = P.MEDIDA ");

// the item's columns the item files share
void ColunasItem(Linha &l, Selecao &s, const Decimal &total, const Decimal &desconto)
{
    // The total and the discount come from the caller because each file computes them differently,
    // while the unit value is written as stored. The selection must be built with kItemColunas for
    // these names to exist.
    l.set("PRODUTO", s.i("PRODUTO"));
    l.set("DESCRICAO", s.s("DESCRICAO"));
    l.set("CFOP", s.i("CFOP"));
    l.set("NCM", BrancosEsquerda(s.s("CODIGO_NCM"), 8));
    l.set("QTD", s.d("QTD"));
    l.set("UNIDADE", s.s("MEDIDA"));
    l.set("VALOR_UNITARIO", s.d("VALOR"));
    l.set("VALOR_ITEM", total);
    l.set("DESCONTO", desconto);
    l.set("CST_IPI", s.i("CST_IPI"));
}

// Opens saidas.txt, saida_item.txt and saida_compl.txt in turn. Both selections use kSaidaFiltro,
// so the item files can only refer to invoices that saidas.txt also selected.
void GerarSaida(Connection &c, const Opcoes &o, Arquivos &arq)
{
    Selecao nf(c,
               QStringLiteral("SELECT N.NUMERO, N.NF, N.SERIE, N.EMISSAO, N.CLIENTE, N.CANCELADA, N.FRETE, N.TOTAL_PRODUTO, "
                              "N.DESCONTO, N.ICMS_SUBSTITUICAO, N.IPI, N.SEGURO, N.DESPESAS, N.PESOBRUTO, N.PESOLIQUIDO, "
                              "M.MODELO AS MODELO_DOC, T.TRANSPORTADOR AS CADASTRO_TRANSPORTADOR FROM NF_SAIDA N "
                              "LEFT JOIN MODELO M ON M.CODIGO = N.MODELO "
                              "LEFT JOIN TRANSPORTADOR T ON T.TRANSPORTADOR = N.TRANSPORTADOR WHERE ") +
                   kSaidaFiltro + QStringLiteral(" ORDER BY N.EMISSAO, N.NUMERO"),
               o);
    arq.abrir("saidas.txt");
    for (size_t i = 0; i < nf.tamanho(); ++i) {
        nf.ir(i);
        arq.gravar(Documento(nf), [&](Linha &l) {
            const Decimal produtos = nf.d("TOTAL_PRODUTO"), desconto = nf.d("DESCONTO"), frete = nf.d("FRETE"),
                          seguro = nf.d("SEGURO"), despesas = nf.d("DESPESAS"), ipi = nf.d("IPI"),
                          st = nf.d("ICMS_SUBSTITUICAO");
            Cabecalho(l, nf);
            l.set("PARTICIPANTE", CodigoParticipante("CLI", nf.i("CLIENTE")));
            l.set("DATA_MOVIMENTO", nf.data("EMISSAO"));
            l.set("VALOR_PRODUTOS", produtos).set("DESCONTO", desconto).set("FRETE", frete).set("SEGURO", seguro);
            l.set("DESPESAS", despesas).set("IPI", ipi).set("ST", st);
            // The total is computed from the parts written on the same line rather than read from
            // the invoice: products 100, freight 10, IPI 5 and a discount of 3 give 112.
            l.set("TOTAL", produtos + frete + seguro + despesas + ipi + st - desconto);
            l.set("TRANSPORTADOR", CodigoTransportador(nf));
            l.set("PESO_BRUTO", nf.d("PESOBRUTO")).set("PESO_LIQUIDO", nf.d("PESOLIQUIDO"));
            l.set("PLACA", QString());
            const QString cancelada = nf.s("CANCELADA");
            // Cancelled invoices were already removed by the filter, so this mainly turns a null
            // or blank mark into an explicit "N".
            l.set("CANCELADA", cancelada.isEmpty() ? QStringLiteral("N") : cancelada);
        });
    }

    Selecao it(c,
               QStringLiteral("SELECT ") + kItemColunas +
                   QStringLiteral("N.NF, N.SERIE, N.EMISSAO FROM NF_SAIDA_ITEM I "
                                  "JOIN NF_SAIDA N ON N.EMPRESA = I.EMPRESA AND N.NUMERO = I.NUMERO "
                                  "LEFT JOIN MODELO M ON M.CODIGO = N.MODELO ") +
                   kProdutoJoin + QStringLiteral("WHERE ") + kSaidaFiltro +
                   QStringLiteral(" ORDER BY I.NUMERO, I.ITEM, I.PRODUTO"),
               o);
    arq.abrir("saida_item.txt");
    for (size_t i = 0; i < it.tamanho(); ++i) {
        it.ir(i);
        arq.gravar(Documento(it), [&](Linha &l) {
            Cabecalho(l, it);
            // This layout takes the item number as text aligned right with blanks, so item 7
            // becomes two blanks and a 7. The complement file below passes the same number as an
            // integer.
            l.set("ITEM", BrancosEsquerda(QString::number(it.i("ITEM")), 3));
            // Value and discount are per unit on this side, so both are multiplied by the
            // quantity: 3 units at 10.00 with 1.00 off give 30.00 and 3.00.
            ColunasItem(l, it, it.d("VALOR") * it.d("QTD"), it.d("DESCONTO") * it.d("QTD"));
        });
    }
    arq.abrir("saida_compl.txt");
    // Walks the rows already read for saida_item.txt, so the two files have the same lines in the
    // same order.
    for (size_t i = 0; i < it.tamanho(); ++i) {
        it.ir(i);
        arq.gravar(Documento(it), [&](Linha &l) {
            const Decimal total = it.d("VALOR") * it.d("QTD");
            const long long cst = it.i("CST_PIS");
            // For these two codes the base fields show the item's full value, while the tax values
            // still come from the stored bases. An item of 30.00 with code 4 and a stored base of
            // 0 is written with base 30.00 and value 0.
            const bool totalComoBase = cst == 4 || cst == 6;
            Cabecalho(l, it);
            l.set("ITEM", it.i("ITEM"));
            l.set("CST_PIS", cst).set("ALIQUOTA_PIS", it.d("ALIQUOTA_PIS"));
            l.set("BC_PIS", totalComoBase ? total : it.d("BC_PIS"));
            l.set("VLR_PIS", Percentual(it.d("BC_PIS"), it.d("ALIQUOTA_PIS")));
            l.set("CST_COFINS", it.i("CST_COFINS")).set("ALIQUOTA_COFINS", it.d("ALIQUOTA_COFINS"));
            l.set("BC_COFINS", totalComoBase ? total : it.d("BC_COFINS"));
            l.set("VLR_COFINS", Percentual(it.d("BC_COFINS"), it.d("ALIQUOTA_COFINS")));
            l.set("DATA", it.data("EMISSAO"));
        });
    }
}

// The items of the inbound invoices, own issue or third parties: the amounts
// of the third parties' items are rounded as their files take them.
Selecao ItensEntrada(Connection &c, const Opcoes &o, bool propria)
{
    // The rows come back with the amounts as stored; rounding is done by the functions that write
    // them. The choice of side changes the filter and the sort: own-issue items go by product
    // before item number, third-party items by item number first.
    return Selecao(c,
                   QStringLiteral("SELECT ") + kItemColunas +
                       QStringLiteral("I.BC_CREDITO_TRIBUTADO, I.BC_CREDITO_NT, I.BC_CREDITO_EXPORTACAO, I.ALIQUOTA_IPI, "
                                      "I.BC_IPI, I.BASE_CALCULO, I.BC_SUBSTITUICAO, I.ALIQUOTA_SUBSTITUICAO, "
                                      "A.ICMS AS ALIQUOTA_ICMS, E.NF, E.SERIE, E.EMISSAO, E.ENTRADA, E.FORNECEDOR "
                                      "FROM NF_ENTRADA_ITEM I "
                                      "JOIN NF_ENTRADA E ON E.EMPRESA = I.EMPRESA AND E.NUMERO = I.NUMERO "
                                      "LEFT JOIN MODELO M ON M.CODIGO = E.MODELO "
                                      "LEFT JOIN ALIQUOTA A ON A.ALIQUOTA = I.ALIQUOTA ") +
                       kProdutoJoin + QStringLiteral("WHERE ") + FiltroEntrada(propria) +
                       (propria ? QStringLiteral(" ORDER BY I.NUMERO, I.PRODUTO, I.ITEM")
                                : QStringLiteral(" ORDER BY I.NUMERO, I.ITEM, I.PRODUTO")),
                   o);
}

// the PIS/COFINS complement of inbound items (entrada_compl.txt, propria_compl.txt)
void GravarComplementoEntrada(Arquivos &arq, Selecao &it, bool arredondar)
{
    // With `arredondar` false every amount passes through unchanged, so the same code serves both
    // files. The caller must have opened the right file first.
    const auto r2 = [&](const Decimal &v) { return arredondar ? v.round(2) : v; };
    for (size_t i = 0; i < it.tamanho(); ++i) {
        it.ir(i);
        arq.gravar(Documento(it), [&](Linha &l) {
            Cabecalho(l, it);
            l.set("PARTICIPANTE", CodigoParticipante("FOR", it.i("FORNECEDOR")));
            l.set("ITEM", it.i("ITEM"));
            // One row per tax, so PIS and COFINS go through identical steps. The first seven names
            // are fields of the record, the last three are columns of the selection; a name in the
            // wrong group still compiles and fails only when the run reaches it.
            struct {
                const char *cst, *aliquota, *base, *exportacao, *tributado, *nt, *valor;
                const char *colCst, *colAliquota, *colBase;
            } const tributos[] = {
                {"CST_PIS", "ALIQUOTA_PIS", "BC_PIS", "PIS_EXPORTACAO", "PIS_TRIBUTADO", "PIS_NT", "VLR_PIS", "CST_PIS",
                 "ALIQUOTA_PIS", "BC_PIS"},
                {"CST_COFINS", "ALIQUOTA_COFINS", "BC_COFINS", "COFINS_EXPORTACAO", "COFINS_TRIBUTADO", "COFINS_NT",
                 "VLR_COFINS", "CST_COFINS", "ALIQUOTA_COFINS", "BC_COFINS"},
            };
            for (const auto &t : tributos) {
                // The base is rounded before the tax is taken and the tax is rounded again, so the
                // written value agrees with the written base. A base of 2.697 at 7.6 becomes 2.70
                // and gives 0.2052, written as 0.21; from the unrounded base it would be 0.204972,
                // or 0.20.
                const Decimal aliquota = it.d(t.colAliquota), base = r2(it.d(t.colBase));
                l.set(t.cst, it.i(t.colCst)).set(t.aliquota, aliquota).set(t.base, base);
                // The three credit amounts each have a base of their own but share the tax's rate;
                // only the field set under `valor` below uses the general base.
                l.set(t.exportacao, r2(Percentual(r2(it.d("BC_CREDITO_EXPORTACAO")), aliquota)));
                l.set(t.tributado, r2(Percentual(r2(it.d("BC_CREDITO_TRIBUTADO")), aliquota)));
                l.set(t.nt, r2(Percentual(r2(it.d("BC_CREDITO_NT")), aliquota)));
                l.set(t.valor, r2(Percentual(base, aliquota)));
            }
            l.set("ENTRADA", it.data("ENTRADA"));
        });
    }
}

// Ends in WHERE, so a FiltroEntrada text must follow directly. Both inbound header files are read
// through it, which keeps their column names equal.
const QString kEntradaColunas = QStringLiteral(
    "SELECT E.NUMERO, E.NF, E.SERIE, E.EMISSAO, E.ENTRADA, E.FORNECEDOR, E.DESCONTO, E.FRETE, E.OUTRAS_DESPESAS, E.IPI, "
    "E.ICMS_SUBSTITUICAO, E.TOTAL_PRODUTOS, E.PESOBRUTO, E.PESOLIQUIDO, M.MODELO AS MODELO_DOC, "
    "T.TRANSPORTADOR AS CADASTRO_TRANSPORTADOR, T.PLACA1 FROM NF_ENTRADA E LEFT JOIN MODELO M ON M.CODIGO = E.MODELO "
    "LEFT JOIN TRANSPORTADOR T ON T.TRANSPORTADOR = E.TRANSPORTADOR WHERE ");

// Reads the items before the invoices, because the goods value in entradas.txt is a sum over them.
// The same item rows then feed entrada_item.txt and entrada_compl.txt.
void GerarEntrada(Connection &c, const Opcoes &o, Arquivos &arq)
{
    Selecao it = ItensEntrada(c, o, false);
    // the goods value of each invoice: its items at the unit value of 4 places, less their discounts
    QHash<long long, Decimal> mercadorias;
    // Summed by NUMERO, the internal entry number, since NF repeats across suppliers. Two units at
    // 10.12346 with a discount of 0.1235 count as (10.1235 - 0.1235) × 2 = 20.
    for (size_t i = 0; i < it.tamanho(); ++i) {
        it.ir(i);
        mercadorias[it.i("NUMERO")] += (it.d("VALOR").round(4) - it.d("DESCONTO")) * it.d("QTD");
    }
    Selecao nf(c, kEntradaColunas + FiltroEntrada(false) + QStringLiteral(" ORDER BY E.NUMERO"), o);
    arq.abrir("entradas.txt");
    for (size_t i = 0; i < nf.tamanho(); ++i) {
        nf.ir(i);
        arq.gravar(Documento(nf), [&](Linha &l) {
            // An invoice without items has no entry in the map and gets a default Decimal, which
            // this code uses as zero.
            const Decimal produtos = mercadorias.value(nf.i("NUMERO")), desconto = nf.d("DESCONTO"),
                          frete = nf.d("FRETE"), despesas = nf.d("OUTRAS_DESPESAS"), ipi = nf.d("IPI"),
                          st = nf.d("ICMS_SUBSTITUICAO");
            Cabecalho(l, nf);
            l.set("PARTICIPANTE", CodigoParticipante("FOR", nf.i("FORNECEDOR")));
            l.set("ENTRADA", nf.data("ENTRADA"));
            l.set("VALOR_MERCADORIAS", produtos).set("DESCONTO", desconto).set("FRETE", frete);
            l.set("DESPESAS", despesas).set("IPI", ipi).set("ST", st);
            l.set("TOTAL", produtos + frete + despesas + ipi + st - desconto);
        });
    }
    arq.abrir("entrada_item.txt");
    for (size_t i = 0; i < it.tamanho(); ++i) {
        it.ir(i);
        arq.gravar(Documento(it), [&](Linha &l) {
            Cabecalho(l, it);
            l.set("PARTICIPANTE", CodigoParticipante("FOR", it.i("FORNECEDOR")));
            l.set("ITEM", it.i("ITEM"));
            ColunasItem(l, it, it.d("VALOR").round(4) * it.d("QTD"), it.d("DESCONTO"));
            // The operation code is the CFOP itself, the same number by which natureza.txt is
            // keyed.
            l.set("NATUREZA", it.i("CFOP"));
        });
    }
    arq.abrir("entrada_compl.txt");
    // Third-party amounts are rounded to cents here; GerarPropria passes false and leaves its own
    // unrounded.
    GravarComplementoEntrada(arq, it, true);
}

// Writes the own-issue inbound invoices in the layouts shared with the outbound files, so the
// dates and the supplier go into the general fields DATA_MOVIMENTO and PARTICIPANTE. Unlike
// GerarEntrada, the product value comes from the invoice header, so the items can be read
// afterwards.
void GerarPropria(Connection &c, const Opcoes &o, Arquivos &arq)
{
    Selecao nf(c, kEntradaColunas + FiltroEntrada(true) + QStringLiteral(" ORDER BY E.NUMERO"), o);
    arq.abrir("propria.txt");
    for (size_t i = 0; i < nf.tamanho(); ++i) {
        nf.ir(i);
        arq.gravar(Documento(nf), [&](Linha &l) {
            const Decimal produtos = nf.d("TOTAL_PRODUTOS"), desconto = nf.d("DESCONTO"), frete = nf.d("FRETE"),
                          despesas = nf.d("OUTRAS_DESPESAS"), ipi = nf.d("IPI"), st = nf.d("ICMS_SUBSTITUICAO");
            Cabecalho(l, nf);
            // saidas.txt uses the same record but does not set this field; here it marks the
            // movement as inbound, and propria_item.txt repeats the mark.
            l.set("MOVIMENTO", QStringLiteral("E"));
            l.set("PARTICIPANTE", CodigoParticipante("FOR", nf.i("FORNECEDOR")));
            l.set("DATA_MOVIMENTO", nf.data("ENTRADA"));
            l.set("VALOR_PRODUTOS", produtos).set("DESCONTO", desconto).set("FRETE", frete);
            l.set("DESPESAS", despesas).set("IPI", ipi).set("ST", st);
            l.set("TOTAL", produtos + frete + despesas + ipi + st - desconto);
            l.set("TRANSPORTADOR", CodigoTransportador(nf));
            l.set("PESO_BRUTO", nf.d("PESOBRUTO")).set("PESO_LIQUIDO", nf.d("PESOLIQUIDO"));
            l.set("PLACA", SomenteNumeros(nf.s("PLACA1")));
        });
    }
    Selecao it = ItensEntrada(c, o, true);
    arq.abrir("propria_item.txt");
    for (size_t i = 0; i < it.tamanho(); ++i) {
        it.ir(i);
        arq.gravar(Documento(it), [&](Linha &l) {
            Cabecalho(l, it);
            l.set("MOVIMENTO", QStringLiteral("E"));
            l.set("ITEM", BrancosEsquerda(QString::number(it.i("ITEM")), 3));
            ColunasItem(l, it, it.d("VALOR").round(4) * it.d("QTD"), it.d("DESCONTO"));
            const Decimal bcIpi = it.d("BC_IPI"), bcIcms = it.d("BASE_CALCULO"), bcSt = it.d("BC_SUBSTITUICAO");
            l.set("ALIQUOTA_IPI", it.d("ALIQUOTA_IPI")).set("BC_IPI", bcIpi);
            // The taxes are worked out from base and rate and not read from the item: a base of
            // 200 at 5 gives 10. VLR_ST below takes only its own base and rate, with no deduction
            // of the ICMS.
            l.set("VLR_IPI", Percentual(bcIpi, it.d("ALIQUOTA_IPI")));
            l.set("ALIQUOTA_ICMS", it.d("ALIQUOTA_ICMS")).set("BC_ICMS", bcIcms);
            l.set("VLR_ICMS", Percentual(bcIcms, it.d("ALIQUOTA_ICMS")));
            l.set("BC_ST", bcSt).set("VLR_ST", Percentual(bcSt, it.d("ALIQUOTA_SUBSTITUICAO")));
        });
    }
    arq.abrir("propria_compl.txt");
    GravarComplementoEntrada(arq, it, false);
}

// Writes the reference files that the invoice files point to by code. The participant and product
// selections are deliberately no narrower than the invoice filters; tightening one could leave a
// code in an invoice file without its entry here.
void GerarRegistros(Connection &c, const Opcoes &o, Arquivos &arq, const QHash<int, QString> &cfops,
                    const std::vector<int> &ordemCfop)
{
    arq.abrir("natureza.txt");
    // Follows the vector because a QHash has no useful order; the hash only supplies the
    // description.
    for (int cfop : ordemCfop)
        arq.gravar(QStringLiteral("CFOP %1").arg(cfop), [&](Linha &l) {
            l.set("VALIDADE", o.inicio).set("NATUREZA", cfop).set("DESCRICAO", cfops.value(cfop));
        });

    // UNION removes duplicates, so a product both bought and sold appears once. Neither half looks
    // at the model or the cancellation mark, so the products of the fiscal-printer files are
    // covered as well.
    Selecao pr(c,
               QStringLiteral(
                   "SELECT P.PRODUTO, P.DESCRICAO FROM PRODUTO P JOIN ("
                   "SELECT I.PRODUTO FROM NF_ENTRADA_ITEM I JOIN NF_ENTRADA E ON E.EMPRESA = I.EMPRESA AND "
                   "E.NUMERO = I.NUMERO WHERE E.EMPRESA = :EMPRESA AND E.ENTRADA BETWEEN :INICIO AND :FINAL UNION "
                   "SELECT I.PRODUTO FROM NF_SAIDA_ITEM I JOIN NF_SAIDA N ON N.EMPRESA = I.EMPRESA AND "
                   "N.NUMERO = I.NUMERO WHERE N.EMPRESA = :EMPRESA AND N.EMISSAO BETWEEN :INICIO AND :FINAL) X "
                   "ON X.PRODUTO = P.PRODUTO WHERE P.EMPRESA = :EMPRESA ORDER BY P.PRODUTO"),
               o);
    arq.abrir("produto.txt");
    for (size_t i = 0; i < pr.tamanho(); ++i) {
        pr.ir(i);
        arq.gravar(QStringLiteral("produto %1").arg(pr.i("PRODUTO")), [&](Linha &l) {
            l.set("VALIDADE", o.inicio).set("PRODUTO", pr.i("PRODUTO")).set("DESCRICAO", pr.s("DESCRICAO"));
        });
    }

    // Both fragments assume that the group's main table is aliased X, and their trailing blanks
    // separate them from the text that follows. Left joins keep a participant that has no city or
    // country.
    const QString cidade = QStringLiteral(
        "CI.DESCRICAO AS NOME_CIDADE, CI.UF AS UF_CIDADE, PA.DESCRICAO AS PAIS ");
    const QString lugar = QStringLiteral(
        "LEFT JOIN CIDADE CI ON CI.CIDADE = X.CIDADE LEFT JOIN PAISES PA ON PA.CODIGO = CI.PAIS ");
    // One entry per kind of participant, holding the prefix, the column with the name, the column
    // with the code and the full selection. Carriers select a constant '0' as IM because the
    // shared loop reads that column for all three groups.
    struct Participantes {
        const char *prefixo, *nome, *codigo;
        QString sql;
    } const grupos[] = {
        {"TRA", "NOME", "TRANSPORTADOR",
         QStringLiteral("SELECT X.TRANSPORTADOR, X.PESSOA, X.NOME, X.ENDERECO, X.BAIRRO, X.CEP, X.CNPJ, X.CPF, "
                        "X.INSCRICAO, '0' AS IM, ") +
             cidade +
             QStringLiteral("FROM TRANSPORTADOR X JOIN (SELECT E.TRANSPORTADOR FROM NF_ENTRADA E WHERE "
                            "E.EMPRESA = :EMPRESA AND E.SITUACAO_DOCUMENTO IN (0, 1, 6, 7, 8) AND E.ENTRADA BETWEEN :INICIO AND :FINAL UNION "
                            "SELECT N.TRANSPORTADOR FROM NF_SAIDA N WHERE N.EMPRESA = :EMPRESA AND "
                            "COALESCE(N.CANCELADA, 'N') <> 'S' AND N.EMISSAO BETWEEN :INICIO AND :FINAL) S "
                            "ON S.TRANSPORTADOR = X.TRANSPORTADOR ") +
             lugar + QStringLiteral("ORDER BY X.TRANSPORTADOR")},
        {"CLI", "RAZAO", "CLIENTE",
         QStringLiteral("SELECT X.CLIENTE, X.PESSOA, X.RAZAO, X.ENDERECO, X.BAIRRO, X.CEP, X.CNPJ, X.CPF, X.INSCRICAO, "
                        "X.INSCRICAO_MUNICIPAL AS IM, ") +
             cidade +
             QStringLiteral("FROM CLIENTE X JOIN (SELECT DISTINCT N.CLIENTE FROM NF_SAIDA N WHERE "
                            "N.EMPRESA = :EMPRESA AND N.EMISSAO BETWEEN :INICIO AND :FINAL) S ON S.CLIENTE = X.CLIENTE ") +
             lugar + QStringLiteral("ORDER BY X.CLIENTE")},
        {"FOR", "RAZAO", "FORNECEDOR",
         QStringLiteral("SELECT X.FORNECEDOR, X.PESSOA, X.RAZAO, X.ENDERECO, X.BAIRRO, X.CEP, X.CNPJ, X.CPF, "
                        "X.INSCRICAO, X.INSCRICAO_MUNICIPAL AS IM, ") +
             cidade +
             QStringLiteral("FROM FORNECEDOR X JOIN (SELECT DISTINCT E.FORNECEDOR FROM NF_ENTRADA E WHERE "
                            "E.EMPRESA = :EMPRESA AND E.SITUACAO_DOCUMENTO IN (0, 1, 6, 7, 8) AND E.ENTRADA BETWEEN :INICIO AND :FINAL) S "
                            "ON S.FORNECEDOR = X.FORNECEDOR ") +
             lugar + QStringLiteral("ORDER BY X.FORNECEDOR")},
    };
    // Opened once, outside the loop, so the groups follow each other in one file. Opening it again
    // per group would start another output under the same name.
    arq.abrir("participante.txt");
    for (const Participantes &g : grupos) {
        Selecao p(c, g.sql, o);
        const bool transportador = QLatin1String(g.prefixo) == QLatin1String("TRA");
        for (size_t i = 0; i < p.tamanho(); ++i) {
            p.ir(i);
            const long long codigo = p.i(g.codigo);
            arq.gravar(QStringLiteral("%1 %2").arg(QLatin1String(g.prefixo)).arg(codigo), [&](Linha &l) {
                // Only customers and suppliers can be treated as foreign, which blanks the
                // document and the state. A carrier keeps its document and UF whatever its
                // country.
                const bool exterior = !transportador && Exterior(p.s("PAIS"));
                // Built by the same function as the PARTICIPANTE and TRANSPORTADOR fields of the
                // invoices, so the codes match: customer 42 is CLI00000000042 in both places.
                l.set("VALIDADE", o.inicio).set("CODIGO", CodigoParticipante(g.prefixo, codigo));
                l.set("DOCUMENTO", DocumentoParticipante(p.s("PESSOA"), p.s("CNPJ"), p.s("CPF"), exterior));
                l.set("IE", SomenteNumeros(p.s("INSCRICAO"))).set("IM", p.s("IM"));
                l.set("NOME", p.s(g.nome)).set("ENDERECO", p.s("ENDERECO")).set("BAIRRO", p.s("BAIRRO"));
                l.set("CIDADE", p.s("NOME_CIDADE")).set("UF", exterior ? QString() : p.s("UF_CIDADE"));
                l.set("PAIS", p.s("PAIS")).set("CEP", SomenteNumeros(p.s("CEP")));
            });
        }
    }
}

void GerarDeclaracoes(Connection &c, const Opcoes &o, Arquivos &arq)
{
    // Shared by both declaration files. The selection has to supply the columns that Documento and
    // Cabecalho read, plus the declaration column named in `coluna`.
    const auto gravar = [&](const char *arquivo, const QString &sql, const char *coluna) {
        Selecao s(c, sql, o);
        arq.abrir(arquivo);
        for (size_t i = 0; i < s.tamanho(); ++i) {
            s.ir(i);
            arq.gravar(Documento(s), [&](Linha &l) {
                Cabecalho(l, s);
                l.set("DECLARACAO", SomenteNumeros(s.s(coluna)));
            });
        }
    };
    // Importation takes own-issue inbound invoices only, through FiltroEntrada(true). The inner
    // joins to supplier and city are needed for the 'EX' test, so an invoice whose supplier has no
    // city is not listed.
    if (o.importacao)
        gravar("importacao.txt",
               QStringLiteral("SELECT E.NUMERO, E.NF, E.SERIE, E.EMISSAO, E.DECLARACAO_IMPORTACAO, M.MODELO AS MODELO_DOC "
                              "FROM NF_ENTRADA E LEFT JOIN MODELO M ON M.CODIGO = E.MODELO "
                              "JOIN FORNECEDOR F ON F.FORNECEDOR = E.FORNECEDOR JOIN CIDADE CI ON CI.CIDADE = F.CIDADE "
                              "WHERE CI.UF = 'EX' AND ") +
                   FiltroEntrada(true) + QStringLiteral(" ORDER BY E.NF, E.NUMERO"),
               "DECLARACAO_IMPORTACAO");
    if (o.exportacao)
        gravar("exportacao.txt",
               QStringLiteral("SELECT N.NUMERO, N.NF, N.SERIE, N.EMISSAO, N.DECLARACAO_EXPORTACAO, M.MODELO AS MODELO_DOC "
                              "FROM NF_SAIDA N LEFT JOIN MODELO M ON M.CODIGO = N.MODELO "
                              "JOIN CLIENTE C ON C.CLIENTE = N.CLIENTE JOIN CIDADE CI ON CI.CIDADE = C.CIDADE "
                              "WHERE CI.UF = 'EX' AND N.EMPRESA = :EMPRESA AND COALESCE(N.CANCELADA, 'N') <> 'S' AND "
                              "N.EMISSAO BETWEEN :INICIO AND :FINAL ORDER BY N.NF, N.NUMERO"),
               "DECLARACAO_EXPORTACAO");
}

// the fiscal-printer sales of a day, product, NCM, rates and tax situations
struct GrupoEcf {
    // All sums start at the zero of a default Decimal when the map creates the group.
    Decimal quantidade, produto, bcIcms, vlrIcms, bcPis, bcCofins, vlrPis, vlrCofins;
};
using ChaveEcf = std::tuple<QDate, long long, QString, Decimal, Decimal, Decimal, long long, long long>;

void GerarEcf(Connection &c, const Opcoes &o, Arquivos &arq)
{
    Selecao it(c,
               QStringLiteral("SELECT N.EMISSAO, I.PRODUTO, P.CODIGO_NCM, I.ALIQUOTA_ICMS, I.ALIQUOTA_PIS, "
                              "I.ALIQUOTA_COFINS, I.CST_PIS, I.CST_COFINS, I.QTD, I.VALOR, I.DESCONTO, I.BC_ICMS, "
                              "I.BC_PIS, I.BC_COFINS FROM NF_SAIDA_ITEM I "
                              "JOIN NF_SAIDA N ON N.EMPRESA = I.EMPRESA AND N.NUMERO = I.NUMERO "
                              "LEFT JOIN PRODUTO P ON P.EMPRESA = I.EMPRESA AND P.PRODUTO = I.PRODUTO "
                              "WHERE N.EMPRESA = :EMPRESA AND N.MODELO = 4 AND N.EMISSAO BETWEEN :INICIO AND :FINAL"),
               o);
    // The selection has no ORDER BY; this sorted map gives the files a stable order.
    std::map<ChaveEcf, GrupoEcf> grupos;
    for (size_t i = 0; i < it.tamanho(); ++i) {
        it.ir(i);
        const Decimal qtd = it.d("QTD"), aIcms = it.d("ALIQUOTA_ICMS"), aPis = it.d("ALIQUOTA_PIS"),
                      aCofins = it.d("ALIQUOTA_COFINS"), bcIcms = it.d("BC_ICMS"), bcPis = it.d("BC_PIS"),
                      bcCofins = it.d("BC_COFINS");
        // Any difference in a rate, code or NCM opens a separate group, so each written line has
        // exactly one rate per tax even if the product was sold under two on the same day.
        GrupoEcf &g = grupos[ChaveEcf{it.data("EMISSAO"), it.i("PRODUTO"), it.s("CODIGO_NCM"), aIcms, aPis, aCofins,
                                      it.i("CST_PIS"), it.i("CST_COFINS")}];
        g.quantidade += qtd;
        // The discount is taken off the unit value before multiplying: 3 units at 10.00 less 1.00
        // add 27.00.
        g.produto += (it.d("VALOR") - it.d("DESCONTO")) * qtd;
        g.bcIcms += bcIcms * qtd;
        g.vlrIcms += Percentual(bcIcms, aIcms);
        g.bcPis += bcPis;
        g.bcCofins += bcCofins;
        g.vlrPis += Percentual(bcPis, aPis);
        g.vlrCofins += Percentual(bcCofins, aCofins);
    }
    const auto documento = [](const ChaveEcf &k) {
        return QStringLiteral("dia %1, produto %2").arg(std::get<0>(k).toString(QStringLiteral("dd/MM/yyyy"))).arg(std::get<1>(k));
    };
    arq.abrir("ecf.txt");
    // Both files walk the same map, so line n of ecf.txt and line n of ecf_compl.txt describe the
    // same group.
    for (const auto &[k, g] : grupos)
        arq.gravar(documento(k), [&](Linha &l) {
            l.set("DIA", std::get<0>(k)).set("PRODUTO", std::get<1>(k)).set("NCM", BrancosEsquerda(std::get<2>(k), 8));
            l.set("QTD", g.quantidade).set("BC_ICMS", g.bcIcms).set("ALIQUOTA_ICMS", std::get<3>(k));
            l.set("VLR_ICMS", g.vlrIcms).set("VLR_PRODUTO", g.produto);
        });
    arq.abrir("ecf_compl.txt");
    for (const auto &[k, g] : grupos)
        arq.gravar(documento(k), [&](Linha &l) {
            const long long cst = std::get<6>(k);
            // As in saida_compl.txt, these codes replace the base shown but not the tax value,
            // which stays the sum taken from the stored bases.
            const bool totalComoBase = cst == 4 || cst == 6;
            l.set("DIA", std::get<0>(k)).set("PRODUTO", std::get<1>(k));
            l.set("CST_PIS", cst).set("ALIQUOTA_PIS", std::get<4>(k));
            // the product value as the base is written with two places
            if (totalComoBase)
                l.setComoEsta("BC_PIS", Montante(g.produto, 2, 17)).setComoEsta("BC_COFINS", Montante(g.produto, 2, 17));
            else
                l.set("BC_PIS", g.bcPis).set("BC_COFINS", g.bcCofins);
            l.set("VLR_PIS", g.vlrPis);
            l.set("CST_COFINS", std::get<7>(k)).set("ALIQUOTA_COFINS", std::get<5>(k));
            l.set("VLR_COFINS", g.vlrCofins).set("DIA2", std::get<0>(k));
        });
}

// the totals per CFOP of the items the selection reads (CFOP, VALOR,
// DESCONTO, QTD), each item's value rounded to cents when `arredondar`
SecaoResumo Totais(Connection &c, const Opcoes &o, const QString &sql, bool arredondar,
                   const QHash<int, QString> &cfops)
{
    Selecao s(c, sql, o);
    std::map<int, Decimal> porCfop;
    for (size_t i = 0; i < s.tamanho(); ++i) {
        s.ir(i);
        // Rounding is per item, before adding: two items of 1.004 give 2.00 with `arredondar` and
        // 2.008 without, so moving the rounding to the sum would change the summary.
        const Decimal v = (s.d("VALOR") - s.d("DESCONTO")) * s.d("QTD");
        porCfop[int(s.i("CFOP"))] += arredondar ? v.round(2) : v;
    }
    SecaoResumo r;
    for (const auto &[cfop, total] : porCfop)
        r.linhas.push_back({cfop, cfops.value(cfop), total});
    return r;
}

} // namespace

Decimal SecaoResumo::total() const
{
    // A section without lines gives zero.
    Decimal t;
    for (const TotalCfop &l : linhas)
        t += l.total;
    return t;
}

// Returns the message of the first problem found, or an empty string when the range can be used.
// Validity comes before the comparison so that a missing date is reported as such, and a period of
// a single day is accepted.
QString ConferirPeriodo(const QDate &inicio, const QDate &fim)
{
    if (!inicio.isValid())
        return QStringLiteral("Data Inicial inválida !");
    if (!fim.isValid())
        return QStringLiteral("Data Final inválida !");
    if (fim < inicio)
        return QStringLiteral("A Data Final é anterior à Data Inicial !");
    return QString();
}

// Checks the period before touching the database or the folder, then runs the chosen parts and
// closes all files at the end. The totals in the result come from selections of their own, not
// from the lines written, so a change to a file's filter does not reach them by itself.
Resultado GerarArquivos(Connection &conexao, const Opcoes &o, const std::function<void(const QString &)> &progresso)
{
    const QString erro = ConferirPeriodo(o.inicio, o.fim);
    if (!erro.isEmpty())
        throw CampoInvalido(erro);
    // The callback is optional; calling an empty std::function would throw.
    const auto passo = [&](const QString &t) {
        if (progresso)
            progresso(t);
    };
    // Descriptions by code and, beside them, the codes in the order of the query. GerarRegistros
    // needs both, Totais only the descriptions.
    QHash<int, QString> cfops;
    std::vector<int> ordemCfop;
    {
        Selecao s(conexao,
                  QStringLiteral("SELECT CFOP, DESCRICAO FROM CFOP WHERE CFOP > 1000 AND CFOP NOT IN "
                                 "(2000, 3000, 5000, 6000, 7000) ORDER BY CFOP"),
                  o);
        for (size_t i = 0; i < s.tamanho(); ++i) {
            s.ir(i);
            cfops.insert(int(s.i("CFOP")), s.s("DESCRICAO"));
            ordemCfop.push_back(int(s.i("CFOP")));
        }
    }
    // Stops at an open AND, so each use must add its own condition on the kind of inbound invoice.
    const QString itensEntrada = QStringLiteral(
        "SELECT I.CFOP, I.VALOR, I.DESCONTO, I.QTD FROM NF_ENTRADA_ITEM I JOIN NF_ENTRADA E ON E.EMPRESA = I.EMPRESA "
        "AND E.NUMERO = I.NUMERO WHERE E.EMPRESA = :EMPRESA AND E.ENTRADA BETWEEN :INICIO AND :FINAL AND ");
    Resultado r;
    Arquivos arq(o.pasta);
    if (o.propria)
        r.contra = Totais(conexao, o, itensEntrada + QStringLiteral("E.CONTRA_NOTA = 'S'"), false, cfops);
    if (o.entrada) {
        passo(QStringLiteral("Entradas"));
        GerarEntrada(conexao, o, arq);
        r.entrada = Totais(conexao, o,
                           itensEntrada + QStringLiteral("COALESCE(E.CONTRA_NOTA, 'N') <> 'S' AND E.SITUACAO_DOCUMENTO IN (0, 1, 6, 7, 8)"),
                           false, cfops);
    }
    if (o.saida) {
        passo(QStringLiteral("Saídas"));
        GerarSaida(conexao, o, arq);
        r.saida = Totais(conexao, o,
                         QStringLiteral("SELECT I.CFOP, I.VALOR, I.DESCONTO, I.QTD FROM NF_SAIDA_ITEM I JOIN NF_SAIDA N "
                                        "ON N.EMPRESA = I.EMPRESA AND N.NUMERO = I.NUMERO WHERE N.EMPRESA = :EMPRESA AND "
                                        "COALESCE(N.CANCELADA, 'N') <> 'S' AND N.EMISSAO BETWEEN :INICIO AND :FINAL"),
                         true, cfops);
    }
    if (o.propria) {
        passo(QStringLiteral("Entradas - Emissão Própria"));
        GerarPropria(conexao, o, arq);
    }
    // The reference files are written whatever parts were chosen; only the declarations and the
    // ECF files depend on options.
    passo(QStringLiteral("Cadastros"));
    GerarRegistros(conexao, o, arq, cfops, ordemCfop);
    GerarDeclaracoes(conexao, o, arq);
    if (o.ecf) {
        passo(QStringLiteral("ECF"));
        GerarEcf(conexao, o, arq);
    }
    // Has to stay after the last step that writes. An exception earlier in the run skips it, so
    // older files of the sixteen are not deleted by a failed run.
    arq.concluir();
    r.arquivos = arq.nomes();
    return r;
}

// Pads the number to 7 digits and leaves a longer one whole. Number 42, CFOP 5102 and a difference
// of 1.5 with the prefix "SAIDA :" start as "SAIDA :0000042 CFOP:5102" and end in "1.50".
QString LinhaDiferenca(const QString &prefixo, int numero, int cfop, const Decimal &diferenca)
{
    return prefixo + QString::number(numero).rightJustified(7, QLatin1Char('0')) + QStringLiteral(" CFOP:") +
           QString::number(cfop) + QStringLiteral(" diferente da escrituração !!!  ") +
           diferenca.toString(2, QLatin1Char('.'));
}

namespace {

// What differs between the two validations. `itens` must select NUMERO, CFOP, VALOR, DESCONTO,
// QTD, DESCONTO_ICMS and DESCONTO_IMPOSTO; `livro` must select NUMERO, CFOP and TOTAL with one row
// per pair.
struct LadoValidacao {
    const char *prefixo;
    QString itens, livro;
};

QStringList Validar(Connection &conexao, const LadoValidacao &lado, int empresa, const QDate &inicio, const QDate &fim,
                    const std::function<void(int numero)> &aCada)
{
    // Filled only to hand the company and the range to Selecao; the options that choose files play
    // no part here.
    Opcoes o;
    o.empresa = empresa;
    o.inicio = inicio;
    o.fim = fim;
    std::map<std::pair<long long, long long>, Decimal> itens, livro;
    Selecao s(conexao, lado.itens, o);
    for (size_t i = 0; i < s.tamanho(); ++i) {
        s.ir(i);
        // Items are added up per invoice and CFOP, the level at which the book holds its values.
        // Two units at 10.00 less 1.00, with 0.50 of ICMS discount, count as 17.50.
        itens[{s.i("NUMERO"), s.i("CFOP")}] +=
            (s.d("VALOR") - s.d("DESCONTO")) * s.d("QTD") - s.d("DESCONTO_ICMS") - s.d("DESCONTO_IMPOSTO");
    }
    Selecao e(conexao, lado.livro, o);
    for (size_t i = 0; i < e.tamanho(); ++i) {
        e.ir(i);
        // Assigned and not added, which relies on the GROUP BY in the `livro` query giving each
        // pair once.
        livro[{e.i("NUMERO"), e.i("CFOP")}] = e.d("TOTAL");
    }
    QStringList r;
    // Goes through the pairs found in the items, so a book entry without a matching item is not
    // compared. The callback runs once per pair: an invoice with two CFOPs is announced twice.
    for (const auto &[chave, total] : itens) {
        if (aCada)
            aCada(int(chave.first));
        const auto l = livro.find(chave);
        // A pair absent from the book counts as zero, so its whole value is reported. Rounding
        // comes after the subtraction, which hides differences below half a cent; items of 17.50
        // against a booked 18.00 give -0.50.
        const Decimal diferenca = (total - (l == livro.end() ? Decimal() : l->second)).round(2);
        if (!diferenca.isZero())
            r << LinhaDiferenca(QString::fromLatin1(lado.prefixo), int(chave.first), int(chave.second), diferenca);
    }
    return r;
}

} // namespace

QStringList ValidarEntrada(Connection &conexao, int empresa, const QDate &inicio, const QDate &fim,
                           const std::function<void(int numero)> &aCada)
{
    // Built once on the first call, as nothing in it depends on the arguments. The two zero
    // columns are there because Validar reads those names for both sides and v() would throw
    // without them.
    static const LadoValidacao lado{
        "ENTRADA :",
        QStringLiteral("SELECT I.NUMERO, I.CFOP, I.VALOR, I.DESCONTO, I.QTD, 0 AS DESCONTO_ICMS, 0 AS DESCONTO_IMPOSTO "
                       "FROM NF_ENTRADA_ITEM I JOIN NF_ENTRADA E ON E.EMPRESA = I.EMPRESA AND E.NUMERO = I.NUMERO "
                       "WHERE E.EMPRESA = :EMPRESA AND E.ENTRADA BETWEEN :INICIO AND :FINAL"),
        QStringLiteral("SELECT W.NUMERO, W.CFOP, SUM(W.VALOR_CONTABIL) AS TOTAL FROM NF_ENTRADA_ESCRITURA W "
                       "JOIN NF_ENTRADA E ON E.EMPRESA = W.EMPRESA AND E.NUMERO = W.NUMERO WHERE E.EMPRESA = :EMPRESA "
                       "AND E.ENTRADA BETWEEN :INICIO AND :FINAL GROUP BY W.NUMERO, W.CFOP")};
    return Validar(conexao, lado, empresa, inicio, fim, aCada);
}

QStringList ValidarSaida(Connection &conexao, int empresa, const QDate &inicio, const QDate &fim,
                         const std::function<void(int numero)> &aCada)
{
    // On this side the two extra discounts are real item columns. Validar subtracts them once per
    // item, without multiplying by the quantity.
    static const LadoValidacao lado{
        "SAIDA :",
        QStringLiteral("SELECT I.NUMERO, I.CFOP, I.VALOR, I.DESCONTO, I.QTD, I.DESCONTO_ICMS, I.DESCONTO_IMPOSTO "
                       "FROM NF_SAIDA_ITEM I JOIN NF_SAIDA N ON N.EMPRESA = I.EMPRESA AND N.NUMERO = I.NUMERO "
                       "WHERE N.EMPRESA = :EMPRESA AND N.EMISSAO BETWEEN :INICIO AND :FINAL"),
        QStringLiteral("SELECT W.NUMERO, W.CFOP, SUM(W.VALOR_CONTABIL) AS TOTAL FROM NF_SAIDA_ESCRITURA W "
                       "JOIN NF_SAIDA N ON N.EMPRESA = W.EMPRESA AND N.NUMERO = W.NUMERO WHERE N.EMPRESA = :EMPRESA "
                       "AND N.EMISSAO BETWEEN :INICIO AND :FINAL GROUP BY W.NUMERO, W.CFOP")};
    return Validar(conexao, lado, empresa, inicio, fim, aCada);
}

} // namespace Sinco
